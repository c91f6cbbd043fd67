/*
 * Runs the popup that unlocks four-player private games through a rewarded ad. The presenter turns
 * presses into signals and mirrors the model's waiting flag in the view, while separate commands
 * request the ad and wait for its effect. The wait does not listen to the ad itself: it ends when
 * the permission arrives, when the popup closes or when it is cancelled.
 */
#include "matchmaking/private_game/unlock_private_game.h"

#include <string>

#include "core/feature_signals/advert_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"
#include "matchmaking/private_game/private_game_signals.h"

namespace matchmaking {

using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;

UnlockPrivateGamePresenter::UnlockPrivateGamePresenter(
    std::shared_ptr<IUnlockPrivateGameReactive> model,
    std::shared_ptr<views::IUnlockPrivateGameView> view,
    std::shared_ptr<engine::SignalBus> signal_bus)
    : DisposablePresenter(std::move(signal_bus)),
      model_(std::move(model)),
      view_(std::move(view)) {}

UnlockPrivateGamePresenter::~UnlockPrivateGamePresenter() {
  view_->SetDelegate(nullptr);
}

void UnlockPrivateGamePresenter::Initialize() {
  const auto t = [](std::string_view term) {
    return core::LocalizationManager::GetTranslation(term);
  };
  view_->SetTexts(
      {t("private/unlock_title"), t("private/unlock_text"), t("private/unlock"), t("private/vip")});
  view_->SetDelegate(this);
  disposables_.Add(model_->IsWaitingForUnlock().Value().Subscribe(
      [this](const bool& waiting) { view_->SetUnlockWaitingState(waiting); }));
}

void UnlockPrivateGamePresenter::OnClose() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

void UnlockPrivateGamePresenter::OnUnlock() {
  signal_bus_->Fire(UnlockSignal{});
}

void UnlockPrivateGamePresenter::OnVip() {
  signal_bus_->Fire(core::PromoVipSignal{});
}

ExecutionResult CloseUnlockFourPlayerModePopup::Execute() {
  // Mirrors ShowUnlockOptionsCommand by going back to the popup that led here.
  scenes_->MakeTransition(SceneNames::ChoosePlayerCount_Popup,
                          SceneNames::PrivateGamePassPurchase_Popup);
  return ExecutionResult::Success();
}

ExecutionResult ShowUnlockingAdCommand::Execute() {
  // Success means only that the ad was requested; its result is left to
  // WaitForAdValidationCommand.
  signal_bus_->Fire(core::ShowRewardedAdType2Signal{kFourPlayersPlacement});
  return ExecutionResult::Success();
}

// Ends a wait still in flight, since the coroutine reads members when it resumes normally. The
// cancelled branch must stay free of member access.
WaitForAdValidationCommand::~WaitForAdValidationCommand() {
  if (operation_cancellation_) operation_cancellation_->Cancel();
}

engine::Task<ExecutionResult> WaitForAdValidationCommand::Execute() {
  model_->SetIsWaitingForUnlock(true);
  // One wait runs at a time: a second run cancels the first and stores its own source. The local
  // copy of the source later tells the run whether the member is still its own.
  if (operation_cancellation_) operation_cancellation_->Cancel();
  auto source = std::make_shared<engine::CancellationSource>();
  operation_cancellation_ = source;

  // Flags set by the listeners and read once per frame, so the wait never resumes inside a
  // listener it is about to end.
  struct Outcome {
    bool closed = false;
    bool allowed = false;
  };
  auto outcome = std::make_shared<Outcome>();
  engine::CompositeDisposable listening;
  const std::string popup(SceneNames::PrivateGamePassPurchase_Popup);
  listening.Add(signal_bus_->Subscribe<core::SceneDeactivatedSignal>(
      [outcome, popup](core::SceneDeactivatedSignal& s) {
        if (s.SceneName() == popup) outcome->closed = true;
      }));
  listening.Add(player_->HasPermissionToCreateFourPlayerRoomReactive().Value().Subscribe(
      [outcome](const bool& allowed) {
        // Both flags are only ever raised, so a change that is undone before the next check still
        // counts.
        if (allowed) outcome->allowed = true;
      }));
  try {
    auto decided = engine::WaitUntil(
        *loop_, [outcome] { return outcome->allowed || outcome->closed; }, source->Token());
    co_await std::move(decided);
  } catch (const engine::TaskCancelled&) {
    // The waiting flag is left alone here, because a newer run that cancelled this one has already
    // set it for itself.
    co_return ExecutionResult::Failure(FailureReason::CommandCancelled);
  }
  // The permission wins when both flags are up, for example when the popup closes in the same
  // frame as the grant.
  const bool allowed = outcome->allowed;
  // A newer run may have replaced the source; clearing it then would leave that run beyond the
  // reach of a cancel.
  if (operation_cancellation_ == source) operation_cancellation_.reset();
  if (allowed) co_return ExecutionResult::Success();
  // The popup went away without the permission: the button shows no request any more.
  model_->SetIsWaitingForUnlock(false);
  co_return ExecutionResult::Failure(FailureReason::Unspecified);
}

}  // namespace matchmaking
