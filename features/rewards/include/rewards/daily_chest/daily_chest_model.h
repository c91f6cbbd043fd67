#pragma once
// The daily chest as the server reports it: three chests in a fixed order, each unlocked at its
// own score, which of them were claimed this cycle, the current and the bar's maximum score,
// and a cooldown during which no chest is offered. Shared by the lobby widget and the popup.
// Frame loop only.
//
// The chests are empty until the first information reply and are replaced whole by each one.
// The cooldown counts itself down once a second; a negative cooldown is stored as 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/timers/auto_starting_timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "rewards/protocol/daily_chest_records.h"

namespace rewards::daily_chest {

class IDailyChestModelReactive {
 public:
  virtual ~IDailyChestModelReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<int>& CurrentScoreReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& MaxScoreReactive() const = 0;
  // Every tick of the countdown.
  virtual const engine::IReadOnlyReactiveProperty<int>& CooldownReactive() const = 0;
  virtual engine::Observable<engine::Unit> ChestsDataUpdated() const = 0;
  virtual const std::vector<ChestRewardData>& Chests() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsAnimatingReactive() const = 0;
};

class IDailyChestModel {
 public:
  virtual ~IDailyChestModel() = default;
  virtual int CurrentScore() const = 0;
  virtual void SetCurrentScore(int score) = 0;
  virtual int MaxScore() const = 0;
  virtual void SetMaxScore(int score) = 0;
  virtual int Cooldown() const = 0;
  virtual void SetCooldown(int seconds) = 0;
  virtual const std::vector<ChestRewardData>& Chests() const = 0;
  virtual void SetChests(std::vector<ChestRewardData> chests) = 0;
  virtual bool IsAnimating() const = 0;
  virtual void SetIsAnimating(bool animating) = 0;
  virtual void OnChestsDataUpdated() = 0;
};

class DailyChestModel final : public IDailyChestModel, public IDailyChestModelReactive {
 public:
  using Inject = engine::Inject<engine::FrameLoop>;
  explicit DailyChestModel(std::shared_ptr<engine::FrameLoop> loop)
      : loop_(std::move(loop)), cooldown_(*loop_) {}

  int CurrentScore() const override { return current_score_.Get(); }
  void SetCurrentScore(int score) override { current_score_.Set(score); }
  int MaxScore() const override { return max_score_.Get(); }
  void SetMaxScore(int score) override { max_score_.Set(score); }
  int Cooldown() const override { return cooldown_.TimeLeft(); }
  void SetCooldown(int seconds) override { cooldown_.SetTimeLeft(seconds); }
  const std::vector<ChestRewardData>& Chests() const override { return chests_; }
  void SetChests(std::vector<ChestRewardData> chests) override { chests_ = std::move(chests); }
  bool IsAnimating() const override { return is_animating_.Get(); }
  void SetIsAnimating(bool animating) override { is_animating_.Set(animating); }
  void OnChestsDataUpdated() override { updated_.OnNext(engine::Unit{}); }

  const engine::IReadOnlyReactiveProperty<int>& CurrentScoreReactive() const override {
    return current_score_;
  }
  const engine::IReadOnlyReactiveProperty<int>& MaxScoreReactive() const override {
    return max_score_;
  }
  const engine::IReadOnlyReactiveProperty<int>& CooldownReactive() const override {
    return cooldown_.TimeLeftReactive();
  }
  engine::Observable<engine::Unit> ChestsDataUpdated() const override {
    return updated_.AsObservable();
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsAnimatingReactive() const override {
    return is_animating_;
  }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  core::AutoStartingTimer cooldown_;
  engine::ReactiveProperty<int> current_score_{0};
  engine::ReactiveProperty<int> max_score_{0};
  engine::ReactiveProperty<bool> is_animating_{false};
  engine::Subject<engine::Unit> updated_;
  std::vector<ChestRewardData> chests_;
};

}  // namespace rewards::daily_chest
