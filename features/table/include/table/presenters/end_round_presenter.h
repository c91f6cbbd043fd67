#pragma once
// The round-end reveal. When the bones left in the hands are moved into the players' revealed
// lists (all seats in one frame), one reveal starts: it holds "BonesRevealingPhase", waits for
// the last flights and pass notices (at most 10 s), holds "BonesRevealingAnimation" while the
// rows fly in, stay and are swept off, then declares the client ready for the next round while
// the game runs. A game-start event stops the animation at once. Frame loop only;
// subscriptions end with Dispose().
//
// A reveal that a new round overtook still ends its tasks when its time is up, but sends no
// Ready: that round's dealer is already past it, and a Ready then would count for the next one.

#include <cstdint>
#include <functional>

#include "core/presenters/disposable_presenter.h"
#include "core/timers/task_tracker.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "table/model/players.h"
#include "table/views/round_end_view.h"
#include "wire/messaging/response_cache.h"

namespace game {

class EndRoundPresenter final : public core::DisposablePresenter {
 public:
  static constexpr double kMovementWaitCapSeconds = 10.0;

  struct Dependencies {
    IPlayersReactive& players;
    core::INetworkEventsHub& network_events;
    views::IRevealedBonesView& view;
    core::ITaskTracker& tasks;
    engine::FrameLoop& loop;
    std::function<bool()> is_game_running;
    std::function<void()> ready;  // fires ReadySignal
  };
  explicit EndRoundPresenter(Dependencies deps);
  ~EndRoundPresenter() override;
  void Initialize();
  void Dispose() override;

  int RevealsStarted() const { return reveals_started_; }

 private:
  void BindSeat(int seat, IPlayerReactive& player);
  void OnCount(std::size_t count);
  engine::Task<void> Reveal(std::uint64_t round, engine::CancellationToken token);

  Dependencies deps_;
  engine::CancellationSource cancel_;
  engine::Disposable start_next_frame_;
  bool starting_ = false;
  std::uint64_t round_ = 0;  // bumped by every game start
  int reveals_started_ = 0;
};

}  // namespace game
