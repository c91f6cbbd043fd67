#pragma once
// The commands, handlers and chains of the system-message popup. Frame loop only; every
// command runs in any context except the leave-game prompt's closer (SystemMessage only).
//
// Routing of the coloured buttons: the command acts by the type on show and reports Success,
// then the handler of the same colour closes the popup (ClosePopupCommand), whatever the
// command returned:
//   green: InstantBuyCoins, InstantBuyTickets, PurchasesAvailableAgain → ShopSignal;
//          ForceUpdate → OpenURLSignal with the store page, and the popup stays open;
//          RemoveFriend → RemoveFriendSignal.
//   red:   AccountDeletion → AccountDeletionConfirmedSignal; VipCancelConfirmation → the
//          handler fires ConfirmVipCancellationClickedSignal before closing.
//   white: LeaveMatch → LeaveGameSignal; NoInternetConnection → TryReconnectingAgain.
// A route's signal that no container has declared (its feature is not part of this build) is
// logged and skipped.

#include <memory>
#include <string>
#include <string_view>

#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_model.h"

namespace core::system_message {

// Fires the signal when some container declares it; logs and skips it otherwise.
template <class T>
void FireIfDeclared(engine::SignalBus& bus, T& signal);

// Copies a request into the model (the message formatted with the insertion as {0} when there
// is one; a string or a number), then shows the popup (LoadAndActivate).
class SystemMessageConfigurationCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<ISystemMessage, SceneTransitionController>;
  SystemMessageConfigurationCommand(std::shared_ptr<ISystemMessage> model,
                                    std::shared_ptr<SceneTransitionController> scene_transition)
      : model_(std::move(model)), scene_transition_(std::move(scene_transition)) {}

  using IRunnable::Run;
  void Run(const SystemMessageConfigurationSignal& request);

  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<SceneTransitionController> scene_transition_;
};

// Fires the free-reward request (see FreeRewardRequest) as SystemMessageConfigurationSignal.
class FreeRewardConfigurationCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit FreeRewardConfigurationCommand(std::shared_ptr<engine::SignalBus> bus)
      : bus_(std::move(bus)) {}
  using IRunnable::Run;
  void Run(RewardType reward_type, int reward_value);
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  RewardType reward_type_ = RewardType::Coins;
  int reward_value_ = 0;
};

// Fires the remove-friend question (see RemoveFriendRequest) for the stored name.
class RemoveFriendConfigurationCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit RemoveFriendConfigurationCommand(std::shared_ptr<engine::SignalBus> bus)
      : bus_(std::move(bus)) {}
  using IRunnable::Run;
  void Run(std::string username);
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::string username_;
};

// What a press of the red or the white button announces for a message of this type.
void FireSideButtonSignal(SystemMsgButtonType button, MessageType type, engine::SignalBus& bus);

class GreenButtonClickedCommand final : public RunnableCommand {
 public:
  // The platform store's page of the application.
  static constexpr std::string_view kApplicationStoreUrl =
      "market://details?id=net.tarnwick.tessoria";

  using Inject = engine::Inject<ISystemMessage, engine::SignalBus>;
  GreenButtonClickedCommand(std::shared_ptr<ISystemMessage> model,
                            std::shared_ptr<engine::SignalBus> bus);
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<engine::SignalBus> bus_;
  ShopSignal shop_signal_;
  OpenURLSignal open_url_signal_;
  RemoveFriendSignal remove_friend_signal_;
};

// The red or the white button: fires the signal the shown message's type gives that button
// (red: the account deletion's confirmation; white: leaving the match, reconnecting), if any.
// Always Success.
template <SystemMsgButtonType kButton>
class SideButtonClickedCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<ISystemMessage, engine::SignalBus>;
  SideButtonClickedCommand(std::shared_ptr<ISystemMessage> model,
                           std::shared_ptr<engine::SignalBus> bus)
      : model_(std::move(model)), bus_(std::move(bus)) {}
  ExecutionResult Execute() override {
    FireSideButtonSignal(kButton, model_->SystemMessageType(), *bus_);
    return ExecutionResult::Success();
  }
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<engine::SignalBus> bus_;
};
using RedButtonClickedCommand = SideButtonClickedCommand<SystemMsgButtonType::RedButton>;
using WhiteButtonClickedCommand = SideButtonClickedCommand<SystemMsgButtonType::WhiteButton>;

// On the end of a match: hides a shown leave-match prompt with its closing animation. Runs only
// while the SystemMessage context is active; always Success.
class CloseLeaveGamePromptCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<ISystemMessage, SceneTransitionController>;
  CloseLeaveGamePromptCommand(std::shared_ptr<ISystemMessage> model,
                              std::shared_ptr<SceneTransitionController> scene_transition)
      : model_(std::move(model)), scene_transition_(std::move(scene_transition)) {}
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::SystemMessage; }

 private:
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<SceneTransitionController> scene_transition_;
};

// Closes the popup after a coloured press, whatever the command's result.
class ButtonClickedHandler : public ICommandContinuation {
 public:
  ButtonClickedHandler(std::shared_ptr<ISystemMessage> model,
                       std::shared_ptr<ClosePopupCommand> close_popup)
      : model_(std::move(model)), close_popup_(std::move(close_popup)) {}
  void HandleResult(ExecutionResult result) override;

 protected:
  void Close() { close_popup_->Run(); }
  std::shared_ptr<ISystemMessage> model_;
  std::shared_ptr<ClosePopupCommand> close_popup_;
};

// Leaves the force-update popup open; closes any other.
class GreenButtonClickedHandler final : public ButtonClickedHandler {
 public:
  using Inject = engine::Inject<ISystemMessage, ClosePopupCommand>;
  using ButtonClickedHandler::ButtonClickedHandler;
  void HandleResult(ExecutionResult result) override;
};

class RedButtonClickedHandler final : public ButtonClickedHandler {
 public:
  using Inject = engine::Inject<ISystemMessage, ClosePopupCommand, engine::SignalBus>;
  RedButtonClickedHandler(std::shared_ptr<ISystemMessage> model,
                          std::shared_ptr<ClosePopupCommand> close_popup,
                          std::shared_ptr<engine::SignalBus> bus)
      : ButtonClickedHandler(std::move(model), std::move(close_popup)), bus_(std::move(bus)) {}
  void HandleResult(ExecutionResult result) override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
};

class WhiteButtonClickedHandler final : public ButtonClickedHandler {
 public:
  using Inject = engine::Inject<ISystemMessage, ClosePopupCommand>;
  using ButtonClickedHandler::ButtonClickedHandler;
};

// The three chains: the command of a colour, then its handler.
class GreenButtonClickedChain final : public CommandChain {
 public:
  using Inject = engine::Inject<GreenButtonClickedCommand, GreenButtonClickedHandler>;
  GreenButtonClickedChain(std::shared_ptr<GreenButtonClickedCommand> command,
                          std::shared_ptr<GreenButtonClickedHandler> handler)
      : CommandChain(std::move(command), std::move(handler)) {}
};
class RedButtonClickedChain final : public CommandChain {
 public:
  using Inject = engine::Inject<RedButtonClickedCommand, RedButtonClickedHandler>;
  RedButtonClickedChain(std::shared_ptr<RedButtonClickedCommand> command,
                        std::shared_ptr<RedButtonClickedHandler> handler)
      : CommandChain(std::move(command), std::move(handler)) {}
};
class WhiteButtonClickedChain final : public CommandChain {
 public:
  using Inject = engine::Inject<WhiteButtonClickedCommand, WhiteButtonClickedHandler>;
  WhiteButtonClickedChain(std::shared_ptr<WhiteButtonClickedCommand> command,
                          std::shared_ptr<WhiteButtonClickedHandler> handler)
      : CommandChain(std::move(command), std::move(handler)) {}
};

}  // namespace core::system_message
