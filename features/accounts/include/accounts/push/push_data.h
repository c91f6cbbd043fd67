#pragma once
// What a notification's additional data asks of the client: its kind is the text under "md";
// "invite" carries an invitation to a friend's room (nine keys, all required), "auth" a one-time
// sign-in code. Any thread (pure).
//
// Strings take a value's text (null gives ""); integers take a number of any width that fits in
// 32 bits or a decimal string (null gives 0). A missing key or a value that does not convert
// gives PushDataError with the reason.

#include <string>
#include <variant>

#include "accounts/api/invitation_signals.h"
#include "accounts/push/push_service.h"

namespace accounts {

inline constexpr const char* kPushKindKey = "md";
inline constexpr const char* kInvitePushKind = "invite";
inline constexpr const char* kAuthPushKind = "auth";

struct InvitePush {
  std::string room_name;        // "r"
  std::string sender_username;  // "a"
  std::string sender_avatar;    // "ava"
  int bet = 0;                  // "bet"
  int recipient_id = 0;         // "pl"
  int bet_currency = 0;         // "reward": 0 coins, 1 tickets
  int final_score = 0;          // "points"
  std::string game_mode;        // "mode"
  int actor_number = 0;         // "actor_nr"

  InvitationToPlayReceivedSignal ToSignal(bool clicked_native_push) const;
};

struct AuthPush {
  std::string code;
};

// A kind the client does not handle (or no "md" at all).
struct OtherPush {};

struct PushDataError {
  std::string reason;
};

using PushMeaning = std::variant<InvitePush, AuthPush, OtherPush, PushDataError>;

// "md" absent gives PushDataError, as the client treats an opened notification without a kind.
PushMeaning ReadPushData(const PushData& data);

}  // namespace accounts
