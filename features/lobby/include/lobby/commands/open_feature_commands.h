#pragma once
// The lobby's commands that open a feature over the lobby or in its place. Frame loop only.
// Each is run through the command executor, which refuses it outside its allowed context.
//
//   command                         allowed  steps
//   MoveToQuickGamePregameCommand   Lobby    not with friends; bars hidden; "Lobby_Main" ->
//                                            "QuickGame"
//   MoveToTournamentsCommand        Lobby    top bar balances only, bottom bar main, no button;
//                                            "Lobby_Main" -> "Tournaments"
//   MoveToPromoVipCommand           any      the top context becomes the previous context and is
//                                            deactivated; "PromoVip" shown
//   ShowFreeRewardsCommand          Lobby    Lobby deactivated; "FreeRewards_Popup" shown
//   ShowPlayerCountPopupCommand     any      Lobby deactivated; "ChoosePlayerCount_Popup" shown
//   ShowProfileCommand              Lobby    Lobby deactivated; "Profile_Popup" shown
//   ShowSettingsCommand (async)     Lobby    Lobby deactivated; "Settings_Popup" shown, and at
//                                            its show request the out-of-game mode is fired; it
//                                            succeeds then, or fails (Unspecified) when no show
//                                            request comes within its time-out

#include <chrono>
#include <memory>

#include "core/commands/async_command.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "lobby/api/neighbour_commands.h"

namespace lobby {

class OpenFeatureCommand : public core::RunnableCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override { return allowed_; }

 protected:
  OpenFeatureCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                     std::shared_ptr<core::IContextManger> contexts,
                     std::shared_ptr<engine::SignalBus> signal_bus, core::ExecutionContext allowed)
      : scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        signal_bus_(std::move(signal_bus)),
        allowed_(allowed) {}

  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<engine::SignalBus> signal_bus_;

 private:
  core::ExecutionContext allowed_;
};

#define TESSORIA_LOBBY_OPENER(name)                                                               \
  class name final : public OpenFeatureCommand {                                                  \
   public:                                                                                        \
    using Inject =                                                                                \
        engine::Inject<core::SceneTransitionController, core::IContextManger, engine::SignalBus>; \
    name(std::shared_ptr<core::SceneTransitionController> scenes,                                 \
         std::shared_ptr<core::IContextManger> contexts,                                          \
         std::shared_ptr<engine::SignalBus> signal_bus);                                          \
    core::ExecutionResult Execute() override;                                                     \
  };
TESSORIA_LOBBY_OPENER(MoveToTournamentsCommand)
TESSORIA_LOBBY_OPENER(MoveToPromoVipCommand)
TESSORIA_LOBBY_OPENER(ShowFreeRewardsCommand)
TESSORIA_LOBBY_OPENER(ShowPlayerCountPopupCommand)
TESSORIA_LOBBY_OPENER(ShowProfileCommand)
#undef TESSORIA_LOBBY_OPENER

class MoveToQuickGamePregameCommand final : public OpenFeatureCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger,
                                engine::SignalBus, IQuickGameVsFriends>;
  MoveToQuickGamePregameCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                                std::shared_ptr<core::IContextManger> contexts,
                                std::shared_ptr<engine::SignalBus> signal_bus,
                                std::shared_ptr<IQuickGameVsFriends> pregame);
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGameVsFriends> pregame_;
};

class ShowSettingsCommand final : public core::RunnableAsyncCommand {
 public:
  static constexpr std::chrono::seconds kShowRequestTimeout{10};

  using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger,
                                engine::SignalBus, engine::FrameLoop>;
  ShowSettingsCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                      std::shared_ptr<core::IContextManger> contexts,
                      std::shared_ptr<engine::SignalBus> signal_bus,
                      std::shared_ptr<engine::FrameLoop> loop)
      : scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        signal_bus_(std::move(signal_bus)),
        loop_(std::move(loop)) {}

  engine::Task<core::ExecutionResult> Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Lobby;
  }
  void Construct(engine::Container& container) {
    RunnableAsyncCommand::Construct(container);
    scope_ = container.ScopeToken();
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::CancellationToken scope_;
};

}  // namespace lobby
