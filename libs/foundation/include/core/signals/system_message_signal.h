#pragma once
// The request record of the shared system-message popup: fired on the signal bus to show the
// popup, or handed to the system-message sequence to await the pressed button. Frame loop
// only (plain data).
//
// The ready-made requests and the builders that fill a request belong to the popup's own
// code, next to the popup.

#include <any>
#include <cstdint>
#include <string>

namespace core {

// The button that closed a system message.
enum class SystemMsgButtonType : std::int32_t {
  Undefined = 0,
  BackButton = 1,
  GreenButton = 2,
  RedButton = 3,
  WhiteButton = 4,
};

struct SystemMessageConfigurationSignal {
  // What the message is about: the popup picks the icon and the buttons' actions by it.
  enum class Type : std::int32_t {
    LeaveMatch = 0,
    InstantBuyCoins = 1,
    InstantBuyTickets = 2,
    Warning = 3,
    ForceUpdate = 4,
    FreeRewardCoins = 5,
    FreeRewardTickets = 6,
    NoInternetConnection = 7,
    Congratulations = 8,
    RemoveFriend = 9,
    ChallengeNotAccepted = 10,
    TournamentHasEnded = 11,
    ComingSoon = 12,
    PurchasesAvailableAgain = 13,
    VipCancelConfirmation = 14,
    SkipMissionConfirmation = 15,
    AuthCode = 16,
    AccountDeletion = 17,
    WebShop = 18,
  };

  Type system_message_type = Type::Warning;
  std::string title_text;  // translated already
  bool is_icon_active = false;
  std::string message_text;  // translated already; may hold the placeholder {0}
  // An inactive button carries the empty string as its text.
  std::string red_button_text;
  bool is_red_button_active = false;
  std::string green_button_text;
  bool is_green_button_active = false;
  std::string white_button_text;
  bool is_white_button_active = false;
  int reward_type = -1;  // a RewardType value; -1: no reward line
  int reward_value = 0;
  bool is_back_button_active = false;
  bool use_blur = false;
  // When set, the popup formats message_text with it as argument {0}.
  std::any message_insertion;
};

}  // namespace core
