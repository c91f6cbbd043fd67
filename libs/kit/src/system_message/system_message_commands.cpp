/*
 * Puts system message requests on screen and acts on the buttons pressed there. The configuration
 * command copies a request into the shared model and opens the scene, while the reward and friend
 * commands build a request and fire it on the bus. A press is understood through the message type
 * held in the model, which selects the signal to fire and whether the handler closes the message.
 */
#include "kit/system_message/system_message_commands.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/format/composite_format.h"
#include "core/log/debug.h"
#include "core/scenes/scene_names.h"
#include "engine/type_name.h"
#include "kit/system_message/system_message_presets.h"
#include "wire/connection/connection_signals.h"

namespace core::system_message {
namespace {

using Type = SystemMessageConfigurationSignal::Type;

// The text of an insertion: strings as they are, numbers in decimal; nothing for other kinds.
std::optional<std::string> InsertionText(const std::any& insertion) {
  // any_cast matches the exact stored type and converts nothing, so a float, an unsigned or a
  // string_view ends as nullopt.
  if (const auto* s = std::any_cast<std::string>(&insertion)) return *s;
  if (const auto* s = std::any_cast<const char*>(&insertion)) return FormatArgument(*s);
  if (const auto* i = std::any_cast<int>(&insertion)) return FormatArgument(*i);
  if (const auto* l = std::any_cast<std::int64_t>(&insertion)) return FormatArgument(*l);
  if (const auto* d = std::any_cast<double>(&insertion)) return FormatArgument(*d);
  return std::nullopt;
}

}  // namespace

// Takes the signal by non-const reference, so callers pass a named object, not a temporary.
template <class T>
void FireIfDeclared(engine::SignalBus& bus, T& signal) {
  if (!bus.IsDeclared<T>()) {
    Debug::LogWarning("System message: '" + engine::TypeName<T>() +
                      "' is not declared in this build; the press only closes");
    return;
  }
  bus.Fire(signal);
}

void SystemMessageConfigurationCommand::Run(const SystemMessageConfigurationSignal& r) {
  ISystemMessage& m = *model_;
  // Every value is written, even for hidden buttons, because the model is shared and would
  // otherwise keep parts of the previous message.
  m.SetSystemMessageType(r.system_message_type);
  m.SetTitleText(r.title_text);
  m.SetIconActive(r.is_icon_active);
  std::string message = r.message_text;
  // Text without an insertion skips the formatter, so braces in it stay literal. With one, "Remove
  // {0}?" and "user7" become "Remove user7?"; an unknown kind is filled in as empty text.
  if (r.message_insertion.has_value()) {
    const auto insertion = InsertionText(r.message_insertion);
    const std::string args[] = {insertion.value_or("")};
    if (!insertion) Debug::LogWarning("System message: an insertion of an unknown kind");
    // A malformed format is shown as it stands rather than not at all.
    if (auto formatted = TryFormatComposite(message, args)) message = std::move(*formatted);
  }
  m.SetMessageText(std::move(message));
  m.SetRedButtonText(r.red_button_text);
  m.SetRedButtonActive(r.is_red_button_active);
  m.SetGreenButtonText(r.green_button_text);
  m.SetGreenButtonActive(r.is_green_button_active);
  m.SetWhiteButtonText(r.white_button_text);
  m.SetWhiteButtonActive(r.is_white_button_active);
  m.SetBackButtonActive(r.is_back_button_active);
  // -1 means no reward and becomes nullopt, on which the presenter hides the reward.
  m.SetReward(r.reward_type == -1
                  ? std::nullopt
                  : std::optional<RewardType>(static_cast<RewardType>(r.reward_type)));
  m.SetRewardValue(r.reward_value);
  // Comes last because Execute opens the scene, which shows what the model holds.
  Run();
}

ExecutionResult SystemMessageConfigurationCommand::Execute() {
  scene_transition_->LoadAndActivate(SceneNames::SystemMessage);
  return ExecutionResult::Success();
}

void FreeRewardConfigurationCommand::Run(RewardType reward_type, int reward_value) {
  reward_type_ = reward_type;
  reward_value_ = reward_value;
  Run();
}

ExecutionResult FreeRewardConfigurationCommand::Execute() {
  // The installer routes this request to SystemMessageQueue, so it does not reach the
  // configuration command directly.
  bus_->Fire(FreeRewardRequest(reward_type_, reward_value_));
  return ExecutionResult::Success();
}

void RemoveFriendConfigurationCommand::Run(std::string username) {
  username_ = std::move(username);
  Run();
}

ExecutionResult RemoveFriendConfigurationCommand::Execute() {
  bus_->Fire(RemoveFriendRequest(username_));
  return ExecutionResult::Success();
}

GreenButtonClickedCommand::GreenButtonClickedCommand(std::shared_ptr<ISystemMessage> model,
                                                     std::shared_ptr<engine::SignalBus> bus)
    : model_(std::move(model)), bus_(std::move(bus)) {
  open_url_signal_.url = std::string(kApplicationStoreUrl);
}

ExecutionResult GreenButtonClickedCommand::Execute() {
  switch (model_->SystemMessageType()) {
    case Type::InstantBuyCoins:
    case Type::InstantBuyTickets:
    case Type::PurchasesAvailableAgain:
      FireIfDeclared(*bus_, shop_signal_);
      break;
    case Type::ForceUpdate:
      FireIfDeclared(*bus_, open_url_signal_);
      break;
    case Type::RemoveFriend:
      FireIfDeclared(*bus_, remove_friend_signal_);
      break;
    // Other types fire nothing from here; for AccountDeletion, for instance, green is the cancel
    // button.
    default:
      break;
  }
  return ExecutionResult::Success();
}

// Only these three pairs of button and type have a signal. Any other press passes through without
// effect here.
void FireSideButtonSignal(SystemMsgButtonType button, Type type, engine::SignalBus& bus) {
  if (button == SystemMsgButtonType::RedButton && type == Type::AccountDeletion) {
    AccountDeletionConfirmedSignal signal;
    FireIfDeclared(bus, signal);
  } else if (button == SystemMsgButtonType::WhiteButton && type == Type::LeaveMatch) {
    LeaveGameSignal signal;
    FireIfDeclared(bus, signal);
  } else if (button == SystemMsgButtonType::WhiteButton && type == Type::NoInternetConnection) {
    TryReconnectingAgain signal;
    FireIfDeclared(bus, signal);
  }
}

ExecutionResult CloseLeaveGamePromptCommand::Execute() {
  // Another message may be in the model by now, and it must not be closed in place of the leave
  // prompt.
  if (model_->SystemMessageType() == Type::LeaveMatch) {
    scene_transition_->Deactivate(SceneNames::SystemMessage, false);
  }
  return ExecutionResult::Success();
}

void ButtonClickedHandler::HandleResult(ExecutionResult) {
  Close();
}

void GreenButtonClickedHandler::HandleResult(ExecutionResult) {
  // A forced update stays open after the store signal, so the player cannot get past it by
  // pressing the button.
  if (model_->SystemMessageType() != Type::ForceUpdate) Close();
}

void RedButtonClickedHandler::HandleResult(ExecutionResult) {
  // This confirmation is sent from the handler, not from FireSideButtonSignal, and goes out before
  // the message closes.
  if (model_->SystemMessageType() == Type::VipCancelConfirmation) {
    ConfirmVipCancellationClickedSignal signal;
    FireIfDeclared(*bus_, signal);
  }
  Close();
}

}  // namespace core::system_message
