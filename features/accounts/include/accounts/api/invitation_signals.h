#pragma once
// What other features may use of the invitations that reach the client: an invitation to a
// friend's room, from a push notification ("invite") or a room-code link. Declared by the push
// installer; the private games keep and answer it. Frame loop only.

#include <cstdint>
#include <string>
#include <utility>

#include "core/records/reward.h"

namespace accounts {

// An invitation to a friend's room, from a push message or a room-code link.
struct InvitationToPlayReceivedSignal {
  enum class Source : std::int32_t { OneSignal = 0, DynamicLink = 1 };

  InvitationToPlayReceivedSignal(std::string room_name, std::string sender_username,
                                 std::string sender_avatar, int bet, std::string game_mode,
                                 int final_score, core::RewardType bet_currency, int recipient_id,
                                 bool clicked_native_push, Source invitation_source,
                                 int actor_number)
      : room_name(std::move(room_name)),
        sender_username(std::move(sender_username)),
        sender_avatar(std::move(sender_avatar)),
        bet(bet),
        game_mode(std::move(game_mode)),
        final_score(final_score),
        bet_currency(bet_currency),
        recipient_id(recipient_id),
        clicked_native_push(clicked_native_push),
        invitation_source(invitation_source),
        actor_number(actor_number) {}

  std::string room_name;
  std::string sender_username;
  std::string sender_avatar;
  int bet;
  std::string game_mode;
  int final_score;
  core::RewardType bet_currency;
  int recipient_id;
  bool clicked_native_push;
  Source invitation_source;
  int actor_number;
};

}  // namespace accounts
