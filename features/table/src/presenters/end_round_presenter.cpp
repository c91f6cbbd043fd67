/*
 * Opens the players' hands when a round ends. Revealed bones go to the view seat by seat, and the
 * first count above zero starts a single Reveal task for all seats. Reveal waits for movements to
 * settle, runs the animation and then calls ready, unless a GameStart has raised round_ in the
 * meantime. It reports its progress to the task tracker through two identifiers, one for the whole
 * phase and one for the animation.
 */
#include "table/presenters/end_round_presenter.h"

#include <functional>
#include <utility>

#include "engine/task_delays.h"
#include "table/model/task_identifiers.h"
#include "wire/messaging/response_key.h"

namespace game {

EndRoundPresenter::EndRoundPresenter(Dependencies deps) : deps_(std::move(deps)) {}

EndRoundPresenter::~EndRoundPresenter() {
  cancel_.Cancel();
}

void EndRoundPresenter::Initialize() {
  // The count includes the local player, who is not an opponent.
  disposables_.Add(deps_.players.PlayerCountReactive().Value().Subscribe(
      [this](const int& count) { deps_.view.SetOpponentsCount(count - 1); }));
  // Seat 0 is the local player; the others follow, so seats[0] is bound as seat 1.
  BindSeat(0, deps_.players.LocalPlayerReactive());
  const auto seats = deps_.players.OtherPlayersReactive();
  for (std::size_t i = 0; i < seats.size(); ++i) BindSeat(static_cast<int>(i) + 1, *seats[i]);
  disposables_.Add(deps_.network_events.Subscribe(core::ResponseKey::GameStart(), [this] {
    // A reveal still under way holds the old number and will therefore not call ready in the new
    // round.
    ++round_;
    deps_.view.StopAnimation();
  }));
}

void EndRoundPresenter::Dispose() {
  cancel_.Cancel();
  cancel_ = engine::CancellationSource();
  start_next_frame_.Dispose();
  core::DisposablePresenter::Dispose();
}

void EndRoundPresenter::BindSeat(int seat, IPlayerReactive& player) {
  const auto& revealed = player.RevealedBonesReactive();
  disposables_.Add(revealed.ObserveAdd().Subscribe(
      [this, seat](const auto& added) { deps_.view.AddBone(seat, added.value.ID()); }));
  disposables_.Add(
      revealed.ObserveReset().Subscribe([this, seat](const auto&) { deps_.view.FreeBones(seat); }));
  disposables_.Add(revealed.ObserveCountChanged().Subscribe(
      [this](const std::size_t& count) { OnCount(count); }));
}

void EndRoundPresenter::OnCount(std::size_t count) {
  // The first seat filled starts the reveal; the others of the same frame join it.
  if (count == 0 || starting_) return;
  starting_ = true;
  start_next_frame_ = deps_.loop.Add(
      [this](const engine::FrameTime&) {
        // Runs once: it removes itself from the loop and clears the flag, without which no later
        // round could start a reveal.
        start_next_frame_.Dispose();
        starting_ = false;
      },
      "Reveal once per frame");
  ++reveals_started_;
  engine::FireAndForget(Reveal(round_, cancel_.Token()), "Bones reveal");
}

engine::Task<void> EndRoundPresenter::Reveal(std::uint64_t round, engine::CancellationToken token) {
  auto& tasks = deps_.tasks;
  tasks.StartTask(TaskIdentifiers::BonesRevealingPhase);
  // The last bone laid or drawn and the last pass notice finish before the hands open.
  const double until = deps_.loop.Now() + kMovementWaitCapSeconds;
  std::function<bool()> settled = [this, &tasks, until] {
    const bool moving = tasks.IsTaskRunning(TaskIdentifiers::BoneToHandMovement) ||
                        tasks.IsTaskRunning(TaskIdentifiers::PassAnimationsPhase) ||
                        tasks.IsTaskRunning(TaskIdentifiers::BoneToDeskMovement);
    // The deadline keeps a movement that is never reported as finished from holding up the reveal
    // for good.
    return !moving || deps_.loop.Now() >= until;
  };
  auto wait = engine::WaitUntil(deps_.loop, std::move(settled), token);
  co_await std::move(wait);
  // Covers the animation alone, whereas the phase has been marked as running since before the
  // wait.
  tasks.StartTask(TaskIdentifiers::BonesRevealingAnimation);
  const float length = deps_.view.AnimateRevealing();
  try {
    auto reveal = engine::Delay(deps_.loop, engine::Seconds(length), token);
    co_await std::move(reveal);
  } catch (...) {
    // If the delay ends in an exception, both identifiers are stopped before it is passed on;
    // otherwise they would stay marked as running.
    tasks.StopTask(TaskIdentifiers::BonesRevealingAnimation);
    tasks.StopTask(TaskIdentifiers::BonesRevealingPhase);
    throw;
  }
  tasks.StopTask(TaskIdentifiers::BonesRevealingAnimation);
  tasks.StopTask(TaskIdentifiers::BonesRevealingPhase);
  // Both callbacks may be empty, and without is_game_running the game counts as not running, so
  // ready is not called.
  if (round == round_ && deps_.is_game_running && deps_.is_game_running() && deps_.ready) {
    deps_.ready();
  }
}

}  // namespace game
