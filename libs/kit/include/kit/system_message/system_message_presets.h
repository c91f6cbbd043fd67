#pragma once
// The ready-made system-message requests and the builders that fill one. Frame loop only (the
// localisation table is read there).
//
// Presets are shared objects made, in one go, the first time any of them is asked for: their
// texts are the translations current at that moment and stay as they are after a language
// change. Fire them as they are; they are handed out read-only. In every preset the icon is on,
// an inactive button carries the empty string, there is no reward line (-1, 0) and no
// insertion. LeaveMatch is the only request of the client without blur.
//
// The builders make a new request each time, with the icon, the close button and blur on.

#include <string>
#include <string_view>

#include "core/records/reward.h"
#include "core/signals/system_message_signal.h"

namespace core::system_message {

using Request = SystemMessageConfigurationSignal;

struct SystemMessagePresets {
  static const Request& ForceUpdate();  // green "system/update_button_g"; no close button
  static const Request& LeaveMatch();   // white "system/leave_button_w"; no blur
  static const Request& Warning();      // white "system/error_button_w"
  static const Request& RoomClosed();
  static const Request& PackWarning();
  static const Request& RoomDisconnected();
  static const Request& Congratulations();       // no close button
  static const Request& NoInternetConnection();  // white retries; no close button
  static const Request& ComingSoon();            // no close button
  static const Request& PurchasesAvailableAgain();
  static const Request& VipCancelConfirmation();        // red and green
  static const Request& AccountDeletionConfirmation();  // red confirms, green cancels
  static const Request& WebShop();
};

// The short-funds offer: `type` is InstantBuyCoins or InstantBuyTickets; `message` is shown as
// given (callers translate and format it); only the green button "system/insolve_button_g".
Request GetInstantBuy(Request::Type type, std::string message);

// A sign-in code drawn large: the message is "<SIZE=92>" directly followed by the code, left
// open so the whole code takes the size. The code is text, never markup: '<' and '>' are
// dropped from it, so a code cannot close the size tag or open another one.
Request AuthCode(std::string_view code);

// A warning of `type` whose title and message are these terms, translated now; only the white
// button "system/error_button_w".
Request GetWarning(std::string_view title_term, std::string_view message_term,
                   Request::Type type = Request::Type::Warning);

// The free-reward message: FreeRewardTickets for tickets, FreeRewardCoins for any other type;
// only the green button "system/free_button_g"; no close button; the reward line shows the
// reward.
Request FreeRewardRequest(RewardType reward_type, int reward_value);

// The remove-friend question: "system/unfriend_msg" with the name as its {0} (inserted when
// the popup takes the request, unchanged even when it holds braces); red and green buttons.
Request RemoveFriendRequest(std::string username);

}  // namespace core::system_message
