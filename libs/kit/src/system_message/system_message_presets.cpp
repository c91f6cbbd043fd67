/*
 * Builds the requests that describe system messages from localisation terms, flags and runtime
 * values. Make fills in the common fields, and the other builders wrap it with their own type,
 * terms, insertion or reward. The thirteen fixed messages are created once and shared as const
 * references, while those with runtime data are built on each call. Text is translated when a
 * request is built, so the fixed messages keep the language that was active at their first use.
 */
#include "kit/system_message/system_message_presets.h"

#include <algorithm>
#include <utility>

#include "core/localization/localization_manager.h"

namespace core::system_message {
namespace {

using Type = Request::Type;

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

enum Button { kNone = 0, kRed = 1, kGreen = 2, kWhite = 4 };

// An empty term means that the button is absent, so callers name only the buttons they want.
struct ButtonTerms {
  std::string_view red;
  std::string_view green;
  std::string_view white;
};

// The title is a term to translate, but the message is finished text, which lets callers compose
// it first.
Request Make(Type type, std::string_view title, std::string message, ButtonTerms buttons, bool back,
             bool blur) {
  Request request;
  request.system_message_type = type;
  request.title_text = T(title);
  request.is_icon_active = true;
  request.message_text = std::move(message);
  // Visibility follows from the term: {.green = ...} alone turns green on and leaves red and white
  // off with their default text.
  request.is_red_button_active = !buttons.red.empty();
  if (request.is_red_button_active) request.red_button_text = T(buttons.red);
  request.is_green_button_active = !buttons.green.empty();
  if (request.is_green_button_active) request.green_button_text = T(buttons.green);
  request.is_white_button_active = !buttons.white.empty();
  if (request.is_white_button_active) request.white_button_text = T(buttons.white);
  // -1 marks a request without a reward; FreeRewardRequest overwrites it afterwards.
  request.reward_type = -1;
  request.reward_value = 0;
  request.is_back_button_active = back;
  request.use_blur = blur;
  return request;
}

// Translates the message term as well. Blur is on unless refused, and leave_match is the one
// preset that refuses it.
Request Preset(Type type, std::string_view title, std::string_view message, ButtonTerms buttons,
               bool back, bool blur = true) {
  return Make(type, title, T(message), buttons, back, blur);
}

// All thirteen, made together (in the table's order) on first use.
struct Presets {
  // With no back button, green is the only control, and its handler does not close this type.
  Request force_update = Preset(Type::ForceUpdate, "system/update_title", "system/update_msg",
                                {.green = "system/update_button_g"}, false);
  Request leave_match = Preset(Type::LeaveMatch, "system/leave_title", "system/leave_msg",
                               {.white = "system/leave_button_w"}, true, false);
  Request warning = GetWarning("system/error_title", "system/error_msg");
  Request room_closed = GetWarning("system/room_closed_title", "system/room_closed_msg");
  Request pack_warning = GetWarning("system/pack_warning_title", "system/pack_warning_msg");
  Request room_disconnected =
      GetWarning("system/room_disconnected_title", "system/room_disconnected_msg");
  Request congratulations =
      Preset(Type::Congratulations, "system/congrats_title", "system/congrats_msg",
             {.white = "system/congrats_ok_btn"}, false);
  Request no_internet = Preset(Type::NoInternetConnection, "system/nonet_title", "system/nonet_msg",
                               {.white = "system/nonet_button_w"}, false);
  Request coming_soon = Preset(Type::ComingSoon, "system/soon_title", "system/soon_msg",
                               {.white = "system/soon_button_w"}, false);
  Request purchases_again = Preset(Type::PurchasesAvailableAgain, "system/xsolla_title",
                                   "system/xsolla_msg", {.green = "system/xsolla_button_g"}, true);
  Request vip_cancel =
      Preset(Type::VipCancelConfirmation, "system/vipcancel_title", "system/vipcancel_msg",
             {.red = "system/vipcancel_button_r", .green = "system/vipcancel_button_g"}, true);
  // Red confirms and green cancels here. FireSideButtonSignal depends on that, so swapping the
  // terms would make the cancel label delete the account.
  Request account_deletion =
      Preset(Type::AccountDeletion, "system/account_deletion_title", "system/account_deletion_msg",
             {.red = "system/auth_code_confirm_btn", .green = "system/auth_code_cancel_btn"}, true);
  Request web_shop = Preset(Type::WebShop, "system/web_shop_title", "system/web_shop_msg",
                            {.green = "system/web_shop_go_btn"}, true);
};

const Presets& All() {
  // A function-local static is built on the first call, and only once even with several threads.
  // Asking for one message translates them all, and this does not happen during static
  // initialisation.
  static const Presets presets;
  return presets;
}

}  // namespace

// This and the accessors below return the shared object itself; copy it before changing a field
// for a single use.
const Request& SystemMessagePresets::ForceUpdate() {
  return All().force_update;
}
const Request& SystemMessagePresets::LeaveMatch() {
  return All().leave_match;
}
const Request& SystemMessagePresets::Warning() {
  return All().warning;
}
const Request& SystemMessagePresets::RoomClosed() {
  return All().room_closed;
}
const Request& SystemMessagePresets::PackWarning() {
  return All().pack_warning;
}
const Request& SystemMessagePresets::RoomDisconnected() {
  return All().room_disconnected;
}
const Request& SystemMessagePresets::Congratulations() {
  return All().congratulations;
}
const Request& SystemMessagePresets::NoInternetConnection() {
  return All().no_internet;
}
const Request& SystemMessagePresets::ComingSoon() {
  return All().coming_soon;
}
const Request& SystemMessagePresets::PurchasesAvailableAgain() {
  return All().purchases_again;
}
const Request& SystemMessagePresets::VipCancelConfirmation() {
  return All().vip_cancel;
}
const Request& SystemMessagePresets::AccountDeletionConfirmation() {
  return All().account_deletion;
}
const Request& SystemMessagePresets::WebShop() {
  return All().web_shop;
}

// The type must be one of the two purchase types for the green button to lead to the shop and for
// the currency mark to appear.
Request GetInstantBuy(Request::Type type, std::string message) {
  return Make(type, "system/insolve_title", std::move(message),
              {.green = "system/insolve_button_g"}, true, true);
}

Request AuthCode(std::string_view code) {
  std::string text(code);
  // Brackets are removed before the code joins the size tag, so nothing in it can be read as
  // markup: "12<b>34" becomes "12b34".
  std::erase_if(text, [](char c) { return c == '<' || c == '>'; });
  return Make(Type::AuthCode, "system/auth_code_title", "<SIZE=92>" + text,
              {.green = "system/auth_code_ok_btn"}, true, true);
}

Request GetWarning(std::string_view title_term, std::string_view message_term, Request::Type type) {
  return Make(type, title_term, T(message_term), {.white = "system/error_button_w"}, true, true);
}

Request FreeRewardRequest(RewardType reward_type, int reward_value) {
  // Any type other than Tickets is presented as a coin message, while the field set below still
  // carries the exact type.
  Request request = Make(
      reward_type == RewardType::Tickets ? Type::FreeRewardTickets : Type::FreeRewardCoins,
      "system/free_title", T("system/free_msg"), {.green = "system/free_button_g"}, false, true);
  // Stored as an int because the field also holds -1; the configuration command casts it back.
  request.reward_type = static_cast<int>(reward_type);
  request.reward_value = reward_value;
  return request;
}

Request RemoveFriendRequest(std::string username) {
  Request request =
      Make(Type::RemoveFriend, "system/unfriend_title", T("system/unfriend_msg"),
           {.red = "system/unfriend_button_r", .green = "system/unfriend_button_g"}, true, true);
  // The name is not merged here. It travels as a std::string, a type InsertionText recognises, and
  // enters the translated text when the message is configured. Green confirms the removal, unlike
  // in account deletion.
  request.message_insertion = std::move(username);
  return request;
}

}  // namespace core::system_message
