#pragma once
// One seat's panel: the profile, the connection state, whose turn it is, the turn timer and
// the running total. It owns the timing: the timer counts down on the frame loop (the bar and
// the whole seconds left, rounded up) and warns three seconds before the end; a rising total
// flies the shared star to the panel and counts up (at once and without the star in the kozel
// variants); during the round-end reveal the count waits for the bones to turn over. Frame
// loop only; subscriptions end with Dispose().

#include <memory>
#include <optional>
#include <utility>

#include "core/presenters/disposable_presenter.h"
#include "core/startup/game_settings.h"
#include "core/timers/task_tracker.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "kit/sound/sound_player.h"
#include "table/model/player.h"
#include "table/model/room_data.h"
#include "table/views/player_panel_view.h"

namespace game {

class PlayerInfoPresenter final : public core::DisposablePresenter {
 public:
  static constexpr double kWarningSeconds = 3.0;

  struct Dependencies {
    IPlayerReactive& player;
    views::IPlayerPanelView& view;
    views::IScoreStarView& star;
    const IRoomDataReactive& room;
    core::ITaskTracker& tasks;
    engine::FrameLoop& loop;
    std::shared_ptr<const core::PlayerInfoSettings> settings;
    std::shared_ptr<core::ISoundPlayer> sounds;  // the timer alert; none: silent
  };
  explicit PlayerInfoPresenter(Dependencies deps);
  ~PlayerInfoPresenter() override;
  void Initialize();
  void Dispose() override;

 private:
  void SetTimer(int seconds);
  void TickTimer();
  void OnTotal(int total);
  void FlushTotal();
  engine::Task<void> ShowAfterReveal(std::pair<int, int> pair, engine::CancellationToken token);
  void ShowScoreIncrement(int previous, int current);

  Dependencies deps_;
  engine::CancellationSource cancel_;
  // The running timer: when it started and for how long.
  engine::Disposable timer_tick_;
  double timer_start_ = 0;
  double timer_length_ = 0;
  bool warned_ = false;
  // Totals are merged per frame; the last one shown opens the next pair.
  engine::Disposable total_flush_;
  int shown_total_ = 0;
  std::optional<int> pending_total_;
};

}  // namespace game
