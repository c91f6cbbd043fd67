/*
 * Feeds one player's observable state to that player's seat view. Name, avatar, frame, activity
 * and connection go straight from subscription to view, while the turn timer and the score pass
 * through callbacks on the frame loop. A new total travels from OnTotal to FlushTotal and on to
 * ShowScoreIncrement, with a detour through ShowAfterReveal while bones are being revealed.
 * shown_total_ is the baseline against which the next change is measured.
 */
#include "table/presenters/player_info_presenter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/task_delays.h"
#include "table/model/task_identifiers.h"

namespace game {
namespace {

bool IsKozel(const std::string& mode) {
  return mode == "kozel" || mode == "pair_kozel";
}

}  // namespace

PlayerInfoPresenter::PlayerInfoPresenter(Dependencies deps) : deps_(std::move(deps)) {}

PlayerInfoPresenter::~PlayerInfoPresenter() {
  // ShowAfterReveal runs detached and uses this object after each wait, so its token has to be
  // cancelled before the members go away.
  cancel_.Cancel();
}

void PlayerInfoPresenter::Initialize() {
  auto& player = deps_.player;
  // The total shown at once, then each change paired with the one before it.
  shown_total_ = player.TotalScore().Get();
  deps_.view.SetScore(shown_total_);
  disposables_.Add(
      player.TotalScore().Changes().Subscribe([this](const int& total) { OnTotal(total); }));
  disposables_.Add(player.TurnTimer().Subscribe([this](const int& seconds) { SetTimer(seconds); }));
  disposables_.Add(player.IsActiveReactive().Value().Subscribe(
      [this](const bool& active) { deps_.view.SetActive(active); }));
  disposables_.Add(player.UsernameReactive().Value().Subscribe(
      [this](const std::string& name) { deps_.view.SetUsername(name); }));
  disposables_.Add(player.AvatarUrlReactive().Value().Subscribe(
      [this](const std::string& url) { deps_.view.SetAvatar(url); }));
  disposables_.Add(player.AvatarFrameNameReactive().Value().Subscribe(
      [this](const std::string& frame) { deps_.view.SetFrame(frame); }));
  disposables_.Add(
      player.ConnectionStateReactive().Value().Subscribe([this](const ConnectionState& state) {
        switch (state) {
          case ConnectionState::Connected:
            deps_.view.SetAvatarState(views::AvatarState::Picture);
            // Sets the current URL again, so the picture returns after a reconnect even if the URL
            // did not change meanwhile.
            deps_.view.SetAvatar(deps_.player.AvatarUrlReactive().Get());
            break;
          case ConnectionState::LostConnection:
            deps_.view.SetAvatarState(views::AvatarState::Disconnected);
            break;
          case ConnectionState::LeftRoom:
            deps_.view.SetAvatarState(views::AvatarState::LeftRoom);
            break;
        }
      }));
}

void PlayerInfoPresenter::Dispose() {
  cancel_.Cancel();
  // A cancelled source would stop later reveals at once; a new one lets Initialize be called
  // again.
  cancel_ = engine::CancellationSource();
  timer_tick_.Dispose();
  total_flush_.Dispose();
  core::DisposablePresenter::Dispose();
}

// Each value replaces the running countdown and rearms the warning. Zero or less silences the
// alert and hides the face.
void PlayerInfoPresenter::SetTimer(int seconds) {
  timer_tick_.Dispose();
  warned_ = false;
  if (seconds <= 0) {
    if (deps_.sounds) deps_.sounds->Stop(core::Sounds::TimerAlert);
    deps_.view.StopTimerAlert();
    deps_.view.ShowTimer({});
    return;
  }
  timer_start_ = deps_.loop.Now();
  timer_length_ = seconds;
  // Draws the first face now instead of one frame late.
  TickTimer();
  timer_tick_ = deps_.loop.Add([this](const engine::FrameTime&) { TickTimer(); }, "Turn timer");
}

// With a length of 20 and 12.5 seconds elapsed, 7.5 are left: the face shows 8 and a fraction of
// 0.375.
void PlayerInfoPresenter::TickTimer() {
  const double elapsed = deps_.loop.Now() - timer_start_;
  const double left = std::max(0.0, timer_length_ - elapsed);
  // A timer shorter than the warning warns at once.
  const bool warning = elapsed + 1e-9 >= std::max(0.0, timer_length_ - kWarningSeconds);
  if (warning && !warned_) {
    warned_ = true;
    if (deps_.sounds) deps_.sounds->Play(core::Sounds::TimerAlert);
    deps_.view.PlayTimerAlert();
  }
  views::TimerFace face;
  face.visible = left > 0.0;
  // The small offset keeps rounding noise from showing a second too many: 7.0000000001 gives 7,
  // not 8.
  face.seconds = static_cast<int>(std::ceil(left - 1e-9));
  face.fraction = static_cast<float>(left / timer_length_);
  face.warning = warning && face.visible;
  deps_.view.ShowTimer(face);
  if (left <= 0.0) timer_tick_.Dispose();
}

void PlayerInfoPresenter::OnTotal(int total) {
  pending_total_ = total;
  if (total_flush_.IsActive()) return;
  // Values of one frame are merged: only the last is shown, at the end of the frame.
  total_flush_ = deps_.loop.Add([this](const engine::FrameTime&) { FlushTotal(); }, "Score merge");
}

void PlayerInfoPresenter::FlushTotal() {
  // Makes the callback run once; OnTotal can then schedule a new one.
  total_flush_.Dispose();
  if (!pending_total_) return;
  const std::pair<int, int> pair{shown_total_, *pending_total_};
  // Moved forward before the score is drawn, so changes chain even while an earlier one waits: 10
  // to 25, then 25 to 40.
  shown_total_ = *pending_total_;
  pending_total_.reset();
  if (!deps_.tasks.IsTaskRunning(TaskIdentifiers::BonesRevealingPhase)) {
    ShowScoreIncrement(pair.first, pair.second);
    return;
  }
  engine::FireAndForget(ShowAfterReveal(pair, cancel_.Token()), "Score during reveal");
}

// Takes the pair by value because FlushTotal has returned by the time the waits end. Both waits
// carry the token, so Dispose can end either.
engine::Task<void> PlayerInfoPresenter::ShowAfterReveal(std::pair<int, int> pair,
                                                        engine::CancellationToken token) {
  // The score moves while the bones are turned over, a moment after they start.
  std::function<bool()> revealing = [this] {
    return deps_.tasks.IsTaskRunning(TaskIdentifiers::BonesRevealingAnimation);
  };
  auto reveal_started = engine::WaitUntil(deps_.loop, std::move(revealing), token);
  co_await std::move(reveal_started);
  auto delay = engine::Delay(
      deps_.loop, engine::Seconds(deps_.settings->score_animation_delay_during_bone_reveaing),
      token);
  co_await std::move(delay);
  ShowScoreIncrement(pair.first, pair.second);
}

// A total that stays or falls is set without animation. Otherwise the star's result, scaled by the
// start point, delays the counting: 2.0 times 0.5 starts it after 1.0. The kozel modes have no
// star and count at once.
void PlayerInfoPresenter::ShowScoreIncrement(int previous, int current) {
  if (current - previous <= 0) {
    deps_.view.SetScore(current);
    return;
  }
  float delay = 0.0f;
  if (!IsKozel(deps_.room.GameModeReactive().Get())) {
    delay = deps_.star.AnimateIncrement(current - previous, deps_.view.ScoreAnchor()) *
            deps_.settings->score_incrementing_start_point;
  }
  deps_.view.CountScoreTo(current, delay, deps_.settings->score_incrementing_duration);
}

}  // namespace game
