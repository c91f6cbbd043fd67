#pragma once
// Unlocking four-player private games for a player without the permission or VIP time: the
// popup "PrivateGamePurchase_Popup", its model and presenter, and the wait for the server's
// permission after the "_4players" advert. Frame loop only.
//
// The unlock button fires UnlockSignal: first the advert is asked for (ShowUnlockingAdCommand),
// then WaitAdValidationAndDispatchOutcomeChain runs: WaitForAdValidationCommand, and on its
// success MoveToVsFriendsPregameCommand. The wait sets IsWaitingForUnlock, cancels a wait of its
// own still running (that one ends CommandCancelled), and then waits for whichever comes first:
// the popup hidden (Failure) or the permission true (Success, at once when it already is).
// A wait that ends without the permission puts the unlock button back to Idle; a cancelled
// wait leaves it to the newer one. The close button and the back key hand back to the
// player-count popup.

#include <memory>
#include <optional>
#include <tuple>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/signal_bus.h"
#include "matchmaking/private_game/player_count_commands.h"
#include "matchmaking/views/private_game_views.h"

namespace matchmaking {

inline constexpr const char* kFourPlayersPlacement = "_4players";

class IUnlockPrivateGameReactive {
 public:
  virtual ~IUnlockPrivateGameReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsWaitingForUnlock() const = 0;
};

class IUnlockPrivateGame {
 public:
  virtual ~IUnlockPrivateGame() = default;
  virtual bool GetIsWaitingForUnlock() const = 0;
  virtual void SetIsWaitingForUnlock(bool waiting) = 0;
};

class UnlockPrivateGame final : public IUnlockPrivateGame, public IUnlockPrivateGameReactive {
 public:
  using Interfaces = std::tuple<IUnlockPrivateGame, IUnlockPrivateGameReactive>;
  const engine::IReadOnlyReactiveProperty<bool>& IsWaitingForUnlock() const override {
    return waiting_;
  }
  bool GetIsWaitingForUnlock() const override { return waiting_.Get(); }
  void SetIsWaitingForUnlock(bool waiting) override { waiting_.Set(waiting); }

 private:
  engine::ReactiveProperty<bool> waiting_{false};
};

class UnlockPrivateGamePresenter final : public core::DisposablePresenter,
                                         public engine::IInitializable,
                                         public views::IUnlockPrivateGameViewDelegate {
 public:
  using Inject =
      engine::Inject<IUnlockPrivateGameReactive, views::IUnlockPrivateGameView, engine::SignalBus>;
  UnlockPrivateGamePresenter(std::shared_ptr<IUnlockPrivateGameReactive> model,
                             std::shared_ptr<views::IUnlockPrivateGameView> view,
                             std::shared_ptr<engine::SignalBus> signal_bus);
  ~UnlockPrivateGamePresenter() override;
  void Initialize() override;

  void OnClose() override;
  void OnUnlock() override;
  void OnVip() override;

 private:
  std::shared_ptr<IUnlockPrivateGameReactive> model_;
  std::shared_ptr<views::IUnlockPrivateGameView> view_;
};

class CloseUnlockFourPlayerModePopup final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit CloseUnlockFourPlayerModePopup(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Popup_UnlockPrivateGame;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class ShowUnlockingAdCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit ShowUnlockingAdCommand(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class WaitForAdValidationCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, core::IReactivePlayerGlobalData,
                                IUnlockPrivateGame, engine::FrameLoop>;
  WaitForAdValidationCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                             std::shared_ptr<core::IReactivePlayerGlobalData> player,
                             std::shared_ptr<IUnlockPrivateGame> model,
                             std::shared_ptr<engine::FrameLoop> loop)
      : signal_bus_(std::move(signal_bus)),
        player_(std::move(player)),
        model_(std::move(model)),
        loop_(std::move(loop)) {}
  ~WaitForAdValidationCommand() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Popup_UnlockPrivateGame;
  }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<IUnlockPrivateGame> model_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::CancellationSource> operation_cancellation_;
};

class WaitAdValidationAndDispatchOutcomeChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<WaitForAdValidationCommand, MoveToVsFriendsPregameCommand>;
  WaitAdValidationAndDispatchOutcomeChain(std::shared_ptr<WaitForAdValidationCommand> wait,
                                          std::shared_ptr<MoveToVsFriendsPregameCommand> move)
      : CommandChain(std::move(wait)) {
    ThenOnSuccess(std::move(move));
  }
};

}  // namespace matchmaking
