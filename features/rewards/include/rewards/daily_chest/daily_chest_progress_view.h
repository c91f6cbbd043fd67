#pragma once
// The bar contract the lobby widget and the popup share, and its one implementation over a
// passive panel: scores in, fractions and captions out, the animations as tweens on the frame
// loop. Frame loop only.
//
// InterpolateProgress from a score to the same score does nothing; to a lower score it starts
// from 0 (a new bar). It animates for one second and ends on SetProgress(to, max); cancelling
// its token stops it without that last step. The swipe shrinks the logo to half in 0.5 s,
// changes it and grows it back in 0.5 s.

#include <memory>

#include "engine/cancellation.h"
#include "engine/task.h"
#include "engine/tween/tween_manager.h"
#include "rewards/daily_chest/daily_chest_model.h"
#include "rewards/views/daily_chest/chest_progress_panel.h"

namespace rewards::daily_chest {

class IDailyChestProgressView {
 public:
  virtual ~IDailyChestProgressView() = default;
  virtual void SetProgress(int current, int max) = 0;
  virtual engine::Task<void> InterpolateProgress(int from_score, int to_score, int max_score,
                                                 engine::CancellationToken token) = 0;
  virtual void SetCooldown(int seconds) = 0;
  virtual void SetChestLogo(ChestType chest) = 0;
  virtual engine::Task<void> SwipeChest(ChestType target, engine::CancellationToken token) = 0;
  virtual void DisableChest() = 0;
};

// Where the two screens differ.
struct ChestProgressStyle {
  // Any progress above 0 shows at least this share of the bar (0: none).
  double minimum_fraction = 0.0;
  // The lobby shows the cooldown text even at 0; the popup only above 0.
  bool cooldown_at_zero = false;
  // The lobby's chest stays shown and is dimmed; the popup's is hidden.
  bool dim_disabled_chest = false;
};

class ChestProgressView : public IDailyChestProgressView {
 public:
  // The panel and the tween manager outlive this view.
  ChestProgressView(views::IChestProgressPanel& panel, engine::TweenManager& tweens,
                    ChestProgressStyle style)
      : panel_(panel), tweens_(tweens), style_(style) {}
  ~ChestProgressView() override;

  void SetProgress(int current, int max) override;
  engine::Task<void> InterpolateProgress(int from_score, int to_score, int max_score,
                                         engine::CancellationToken token) override;
  void SetCooldown(int seconds) override;
  void SetChestLogo(ChestType chest) override;
  engine::Task<void> SwipeChest(ChestType target, engine::CancellationToken token) override;
  void DisableChest() override;

 private:
  void SetBar(double value, int max);

  views::IChestProgressPanel& panel_;
  engine::TweenManager& tweens_;
  ChestProgressStyle style_;
  engine::Tween bar_;
  engine::Sequence swipe_;
};

// The two screens' views: each a progress view of its own type, so one container can hold both.
class IDailyChestLobbyView : public IDailyChestProgressView {};

class DailyChestLobbyView final : public IDailyChestLobbyView {
 public:
  DailyChestLobbyView(views::IChestProgressPanel& panel, engine::TweenManager& tweens)
      : view_(panel, tweens, {0.0, true, true}) {}
  void SetProgress(int current, int max) override { view_.SetProgress(current, max); }
  engine::Task<void> InterpolateProgress(int from, int to, int max,
                                         engine::CancellationToken token) override {
    return view_.InterpolateProgress(from, to, max, std::move(token));
  }
  void SetCooldown(int seconds) override { view_.SetCooldown(seconds); }
  void SetChestLogo(ChestType chest) override { view_.SetChestLogo(chest); }
  engine::Task<void> SwipeChest(ChestType target, engine::CancellationToken token) override {
    return view_.SwipeChest(target, std::move(token));
  }
  void DisableChest() override { view_.DisableChest(); }

 private:
  ChestProgressView view_;
};

}  // namespace rewards::daily_chest
