/*
 * Fills the slots of the lobby gate with operations that open a window, a popup or a notice.
 * Execute() opens the gate and installs the listeners; when the gate runs one, it locks the
 * command, starts the operation and returns its task, whose end reopens the gate. Screens such as
 * Shop_Main go through OpenWindowAndReturn, popups such as Popup_Settings through
 * OpenWindowAndWaitForDeactivation. The two wait helpers swallow whatever ends their wait, so they
 * complete normally.
 */
#include "lobby/commands/bind_lobby_actions_command.h"

#include <utility>

#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"

namespace lobby {
namespace window_operations {

engine::Task<void> WaitForActivation(BindLobbyActionsCommand::Parts parts, std::string scene,
                                     engine::CancellationToken token, bool time_limited) {
  engine::TimeoutController timeout(*parts.loop);
  // Without a time limit the second token is an empty one, which leaves the caller's token as the
  // one way to cancel the wait. The linked source lives in the coroutine so that it lasts as long
  // as the wait.
  auto linked = engine::CancellationSource::CreateLinked(
      {token, time_limited ? timeout.Timeout(BindLobbyActionsCommand::kWindowTimeout)
                           : engine::CancellationToken{}});
  try {
    // A scene that is already active needs no wait, so the helper then finishes at once.
    if (!parts.scenes->IsActive(scene)) {
      co_await parts.scene_awaiter->WaitForActivateScene(scene, linked.Token());
    }
  } catch (...) {
    // A time-out, a cancellation or a failure all let the gate reopen.
  }
  // Reached however the wait ended, because the catch block lets nothing out.
  timeout.Reset();
}

// Has no time limit: the wait lasts until the scene is hidden, the token is cancelled or the
// awaiter fails.
engine::Task<void> WaitForDeactivation(BindLobbyActionsCommand::Parts parts, std::string scene,
                                       engine::CancellationToken token) {
  try {
    co_await parts.scene_awaiter->WaitForDeactivateScene(std::move(scene), std::move(token));
  } catch (...) {
    // The gate reopens whatever ended the wait.
  }
}

}  // namespace window_operations

namespace {

// Adapts a popup command without a result to the gate's bool slots. True means the popup ran to
// its end; a cancellation or failure leaves as an exception and not as false. The popup parameter
// keeps the command alive meanwhile.
engine::Task<bool> RunPopup(std::shared_ptr<core::next::IActionCommandAsync<>> popup,
                            engine::CancellationToken token) {
  co_await popup->Execute(std::move(token));
  co_return true;
}

engine::Task<void> RateUs(std::shared_ptr<IShowRateUsCommand> rate_us,
                          BindLobbyActionsCommand::Parts parts, engine::CancellationToken token) {
  // Listen before opening: the popup is hidden only after it was shown, but a refused popup is
  // known at once.
  auto closed = parts.scene_awaiter->WaitForDeactivateScene(
      std::string(core::SceneNames::Popup_RateUs), token);
  if (rate_us->Show().IsFailure()) {
    // Not opened: end on the next frame, so a repeated request cannot spin within one frame.
    co_await engine::NextFrame(*parts.loop, token);
    co_return;
  }
  // Unlike the helpers above, this passes a cancellation or failure on to the gate's caller; the
  // gate reopens either way.
  co_await std::move(closed);
}

}  // namespace

BindLobbyActionsCommand::BindLobbyActionsCommand(
    std::shared_ptr<IShowDailyChestPopupCommand> daily_chest,
    std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<LobbyActions> gate,
    std::shared_ptr<IShowRoulettePopupCommand> roulette,
    std::shared_ptr<IShowRateUsCommand> rate_us, std::shared_ptr<core::ISceneAwaiter> scene_awaiter,
    std::shared_ptr<ShowPurchasesAvailableAgainCommand> purchases_notice,
    std::shared_ptr<core::SceneTransitionController> scenes,
    std::shared_ptr<engine::FrameLoop> loop)
    : parts_{std::move(signal_bus), std::move(scene_awaiter), std::move(scenes), std::move(loop)},
      daily_chest_(std::move(daily_chest)),
      gate_(std::move(gate)),
      roulette_(std::move(roulette)),
      rate_us_(std::move(rate_us)),
      purchases_notice_(std::move(purchases_notice)) {}

// Called while Lobby_Main is still active, it completes at once, so the lobby must have been left
// first. It sets no time limit of its own.
engine::Task<void> BindLobbyActionsCommand::WaitForReturn(engine::CancellationToken token) {
  return window_operations::WaitForActivation(parts_, std::string(core::SceneNames::Lobby_Main),
                                              std::move(token), false);
}

// The command must be owned by a shared_ptr when this runs; otherwise the weak pointer is empty
// and the slots that use it cancel. Running it again replaces the listeners.
void BindLobbyActionsCommand::Execute() {
  using core::SceneNames;
  using Token = engine::CancellationToken;
  using Self = BindLobbyActionsCommand;
  // The slots outlive the lobby scene (the gate is a shared model): they hold the command
  // weakly and refuse, cancelled, once it is gone.
  std::weak_ptr<Self> weak = weak_from_this();
  // Wraps an operation on the command as a gate listener. The operation is copied into the
  // listener, since both factory lambdas end with Execute().
  auto slot = [weak](auto operation) {
    return [weak, operation](Token token) -> engine::Task<void> {
      // The lock lasts just for the call that starts the operation, so a coroutine started here
      // must hold its own copies of what it needs.
      if (auto self = weak.lock()) return operation(*self, std::move(token));
      return engine::Task<void>::Cancelled();
    };
  };
  // Takes a pointer to a data member, so the popup command is read from the live object at call
  // time and its shared_ptr is then copied into RunPopup().
  auto popup = [weak](auto member) {
    return [weak, member](Token token) -> engine::Task<bool> {
      if (auto self = weak.lock()) return RunPopup((*self).*member, std::move(token));
      return engine::Task<bool>::Cancelled();
    };
  };
  // Opens the gate even if an action is still running, so a repeated call could admit a second
  // one. The lobby's main chain guards against that with did_bind_actions_.
  gate_->SetAwaiting(true);
  (*gate_)
      .SetListenerForShowDailyChestPopup(popup(&Self::daily_chest_))
      .SetListenerForShowRoulettePopup(popup(&Self::roulette_))
      .SetListenerForQuickGame(slot([](Self& self, Token token) {
        // Passes no scene name, unlike the window slots below: a quick game is over when the lobby
        // is back, not when one given window closes.
        return self.OpenWindowAndWaitForReturn(self.play_1on1_, std::move(token));
      }))
      .SetListenerForTournament(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.tournament_, std::string(SceneNames::TournamentsInfo),
                                        std::move(token));
      }))
      .SetListenerForVip(slot([](Self& self, Token token) {
        return self.OpenWindowAndWaitForDeactivation(
            self.promo_vip_, std::string(SceneNames::PromoVip), std::move(token));
      }))
      .SetListenerForFreeRewards(slot([](Self& self, Token token) {
        return self.OpenWindowAndWaitForDeactivation(
            self.free_rewards_, std::string(SceneNames::Popup_FreeRewards), std::move(token));
      }))
      .SetListenerForDailyMissions(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.daily_missions_,
                                        std::string(SceneNames::DailyMissions), std::move(token));
      }))
      .SetListenerForProfile(slot([](Self& self, Token token) {
        return self.OpenWindowAndWaitForDeactivation(
            self.profile_, std::string(SceneNames::Popup_Profile), std::move(token));
      }))
      .SetListenerForSettings(slot([](Self& self, Token token) {
        return self.OpenWindowAndWaitForDeactivation(
            self.settings_, std::string(SceneNames::Popup_Settings), std::move(token));
      }))
      .SetListenerForFriends(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.friends_, std::string(SceneNames::Friends),
                                        std::move(token));
      }))
      .SetListenerForMail(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.mail_, std::string(SceneNames::Mail),
                                        std::move(token));
      }))
      .SetListenerForShop(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.shop_, std::string(SceneNames::Shop_Main),
                                        std::move(token));
      }))
      .SetListenerForCollections(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.collection_, std::string(SceneNames::Collection),
                                        std::move(token));
      }))
      .SetListenerForInventory(slot([](Self& self, Token token) {
        return self.OpenWindowAndReturn(self.inventory_, std::string(SceneNames::Inventory),
                                        std::move(token));
      }))
      .SetListenerForRateUs(slot([](Self& self, Token token) {
        // RateUs() gets copies of the command pointer and the parts, so it can go on waiting after
        // this object is gone.
        return RateUs(self.rate_us_, self.parts_, std::move(token));
      }))
      .SetListenerForPurchasesAvailableAgain(slot([](Self& self, Token token) {
        // The notice supplies its own task, so the gate stays closed until that task ends, with no
        // scene to wait for here.
        return self.purchases_notice_->Execute(std::move(token));
      }));
}

}  // namespace lobby
