#pragma once
// Opens the lobby action gate and fills its sixteen slots with the lobby's actions. Frame loop
// only.
//
// The window operations fire a feature's signal (the same signal object every time) and wait:
// - OpenWindowAndReturn (tabs and full-screen features): until the feature's scene is active,
//   at most 3 s of frame time;
// - OpenWindowAndWaitForDeactivation (popups): until the popup's scene is hidden, no limit;
// - OpenWindowAndWaitForReturn (quick game): until "Lobby_Main" is shown again, no limit.
// Every failure, time-out and cancellation of the wait is swallowed: they always complete
// normally, so the gate reopens. The waits hold the command's collaborators, not the command,
// so a wait may outlive it. The rate-us slot waits for "RateUs_Popup" to be hidden only when
// the popup was opened; a refused popup ends the slot on the next frame.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_awaiter.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/commands/show_purchases_available_again_command.h"
#include "lobby/signals/lobby_signals.h"

namespace lobby {

class BindLobbyActionsCommand final : public std::enable_shared_from_this<BindLobbyActionsCommand> {
 public:
  static constexpr std::chrono::seconds kWindowTimeout{3};

  using Inject = engine::Inject<IShowDailyChestPopupCommand, engine::SignalBus, LobbyActions,
                                IShowRoulettePopupCommand, IShowRateUsCommand, core::ISceneAwaiter,
                                ShowPurchasesAvailableAgainCommand, core::SceneTransitionController,
                                engine::FrameLoop>;
  BindLobbyActionsCommand(std::shared_ptr<IShowDailyChestPopupCommand> daily_chest,
                          std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<LobbyActions> gate,
                          std::shared_ptr<IShowRoulettePopupCommand> roulette,
                          std::shared_ptr<IShowRateUsCommand> rate_us,
                          std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
                          std::shared_ptr<ShowPurchasesAvailableAgainCommand> purchases_notice,
                          std::shared_ptr<core::SceneTransitionController> scenes,
                          std::shared_ptr<engine::FrameLoop> loop);

  // Opens the gate and fills every slot. Call it on a command held by a shared_ptr (as the
  // container makes it): the slots refer to it weakly.
  void Execute();

  template <class S>
  engine::Task<void> OpenWindowAndReturn(std::shared_ptr<S> signal, std::string scene,
                                         engine::CancellationToken token);
  template <class S>
  engine::Task<void> OpenWindowAndWaitForDeactivation(std::shared_ptr<S> signal, std::string scene,
                                                      engine::CancellationToken token);
  template <class S>
  engine::Task<void> OpenWindowAndWaitForReturn(std::shared_ptr<S> signal,
                                                engine::CancellationToken token);
  engine::Task<void> WaitForReturn(engine::CancellationToken token);

  // The collaborators a window operation needs, held by the operation while it waits.
  struct Parts {
    std::shared_ptr<engine::SignalBus> signal_bus;
    std::shared_ptr<core::ISceneAwaiter> scene_awaiter;
    std::shared_ptr<core::SceneTransitionController> scenes;
    std::shared_ptr<engine::FrameLoop> loop;
  };

 private:
  Parts parts_;
  std::shared_ptr<IShowDailyChestPopupCommand> daily_chest_;
  std::shared_ptr<LobbyActions> gate_;
  std::shared_ptr<IShowRoulettePopupCommand> roulette_;
  std::shared_ptr<IShowRateUsCommand> rate_us_;
  std::shared_ptr<ShowPurchasesAvailableAgainCommand> purchases_notice_;

  std::shared_ptr<Play1On1Signal> play_1on1_ = std::make_shared<Play1On1Signal>();
  std::shared_ptr<PlayTournamentSignal> tournament_ = std::make_shared<PlayTournamentSignal>();
  std::shared_ptr<core::PromoVipSignal> promo_vip_ = std::make_shared<core::PromoVipSignal>();
  std::shared_ptr<ShowFreeRewardsSignal> free_rewards_ = std::make_shared<ShowFreeRewardsSignal>();
  std::shared_ptr<ShowDailyMissionsSignal> daily_missions_ =
      std::make_shared<ShowDailyMissionsSignal>();
  std::shared_ptr<ShowProfileSignal> profile_ = std::make_shared<ShowProfileSignal>();
  std::shared_ptr<SettingsSignal> settings_ = std::make_shared<SettingsSignal>();
  std::shared_ptr<FriendsSignal> friends_ = std::make_shared<FriendsSignal>();
  std::shared_ptr<MailSignal> mail_ = std::make_shared<MailSignal>();
  std::shared_ptr<core::ShopSignal> shop_ = std::make_shared<core::ShopSignal>();
  std::shared_ptr<core::CollectionSignal> collection_ = std::make_shared<core::CollectionSignal>();
  std::shared_ptr<core::ShowInventorySignal> inventory_ =
      std::make_shared<core::ShowInventorySignal>();
};

namespace window_operations {

engine::Task<void> WaitForActivation(BindLobbyActionsCommand::Parts parts, std::string scene,
                                     engine::CancellationToken token, bool time_limited);
engine::Task<void> WaitForDeactivation(BindLobbyActionsCommand::Parts parts, std::string scene,
                                       engine::CancellationToken token);

}  // namespace window_operations

template <class S>
engine::Task<void> BindLobbyActionsCommand::OpenWindowAndReturn(std::shared_ptr<S> signal,
                                                                std::string scene,
                                                                engine::CancellationToken token) {
  // The wait starts after the fire: a tab move never shows its scene within the fire.
  parts_.signal_bus->Fire(*signal);
  return window_operations::WaitForActivation(parts_, std::move(scene), std::move(token), true);
}

template <class S>
engine::Task<void> BindLobbyActionsCommand::OpenWindowAndWaitForDeactivation(
    std::shared_ptr<S> signal, std::string scene, engine::CancellationToken token) {
  auto closed = window_operations::WaitForDeactivation(parts_, std::move(scene), std::move(token));
  parts_.signal_bus->Fire(*signal);
  return closed;
}

template <class S>
engine::Task<void> BindLobbyActionsCommand::OpenWindowAndWaitForReturn(
    std::shared_ptr<S> signal, engine::CancellationToken token) {
  parts_.signal_bus->Fire(*signal);
  return WaitForReturn(std::move(token));
}

}  // namespace lobby
