/*
 * Holds the free-rewards values in one object that writers reach through a plain get/set interface
 * and observers through read-only reactive views of the same fields. The timer adapter keeps no
 * time of its own: it reads and writes the model it shares, so a countdown tick and a direct write
 * take the same path and reach the same observers. The advert command is only an interface here,
 * separate from the model.
 */
#pragma once
// The free-rewards ladder shared by the lobby and the free-rewards popup: the rungs from the
// settings reply, the current rung and the reset countdown from the player-info event. Frame
// loop.
//
// Every write of TimerToReset above 0 raises IsTimerRunning; only the countdown over
// FreeRewardsTimerBind lowers it.

#include <cstdint>
#include <memory>
#include <tuple>

#include "core/records/reactive_reward.h"
#include "core/records/reward.h"
#include "core/timers/countdown.h"
#include "engine/container.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace rewards {

enum class FreeRewardsState : std::int32_t { Unavailable = 0, Reseting = 1, Ready = 2 };

class IFreeRewards {
 public:
  virtual ~IFreeRewards() = default;
  // Hands out the collection itself, not a copy: callers change the ladder in place, and every
  // holder of the model sees the change.
  virtual engine::ReactiveCollection<std::shared_ptr<core::FreeReward>>& Rewards() = 0;
  virtual int TimerToReset() const = 0;
  virtual void SetTimerToReset(int seconds) = 0;
  virtual int CurrentLevel() const = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual int RewardIndex() const = 0;
  virtual void SetRewardIndex(int index) = 0;
  virtual core::RewardType RewardType() const = 0;
  virtual void SetRewardType(core::RewardType type) = 0;
  virtual int RewardAmount() const = 0;
  virtual void SetRewardAmount(int amount) = 0;
  virtual int NewBalance() const = 0;
  virtual void SetNewBalance(int balance) = 0;
};

class FreeRewards final : public IFreeRewards {
 public:
  using Interfaces = std::tuple<IFreeRewards>;

  engine::ReactiveCollection<std::shared_ptr<core::FreeReward>>& Rewards() override {
    return rewards_;
  }
  int TimerToReset() const override { return timer_to_reset_.Get(); }
  // The time is stored before the flag is raised, so code reacting to the flag already reads the
  // new time. Writing 5 stores 5 and raises the flag; writing 0 stores 0 and leaves the flag as it
  // was.
  void SetTimerToReset(int seconds) override {
    timer_to_reset_.Set(seconds);
    if (seconds > 0) is_timer_running_.Set(true);
  }
  int CurrentLevel() const override { return current_level_.Get(); }
  void SetCurrentLevel(int level) override { current_level_.Set(level); }
  int RewardIndex() const override { return reward_index_.Get(); }
  void SetRewardIndex(int index) override { reward_index_.Set(index); }
  core::RewardType RewardType() const override { return reward_type_; }
  void SetRewardType(core::RewardType type) override { reward_type_ = type; }
  int RewardAmount() const override { return reward_amount_; }
  void SetRewardAmount(int amount) override { reward_amount_ = amount; }
  int NewBalance() const override { return new_balance_; }
  void SetNewBalance(int balance) override { new_balance_ = balance; }

  const engine::IReadOnlyReactiveProperty<int>& TimerToResetReactive() const {
    return timer_to_reset_;
  }
  // Writable, unlike the other reactive accessors, because the countdown client has to return a
  // mutable property from IsRunning.
  engine::ReactiveProperty<bool>& IsTimerRunning() { return is_timer_running_; }
  const engine::IReadOnlyReactiveProperty<int>& CurrentLevelReactive() const {
    return current_level_;
  }
  const engine::IReadOnlyReactiveProperty<FreeRewardsState>& StateReactive() const {
    return state_;
  }
  const engine::IReadOnlyReactiveProperty<int>& RewardIndexReactive() const {
    return reward_index_;
  }

 private:
  engine::ReactiveCollection<std::shared_ptr<core::FreeReward>> rewards_;
  engine::ReactiveProperty<int> timer_to_reset_{0};
  engine::ReactiveProperty<bool> is_timer_running_{false};
  // -1 means no level has been set yet, which keeps it distinct from level 0.
  engine::ReactiveProperty<int> current_level_{-1};
  engine::ReactiveProperty<FreeRewardsState> state_{FreeRewardsState::Unavailable};
  engine::ReactiveProperty<int> reward_index_{-1};
  // This field and the two below are plain values, so writing them notifies nobody; a reaction to
  // the reward index reads whatever was last stored here.
  core::RewardType reward_type_ = core::RewardType::Coins;
  int reward_amount_ = 0;
  int new_balance_ = 0;
};

// Tells the free rewards whether a rewarded advert is ready; the lobby runs it on every
// advert-loaded signal.
class IUpdateFreeRewardStateCommand {
 public:
  virtual ~IUpdateFreeRewardStateCommand() = default;
  virtual void Run(bool is_loaded) = 0;
};

// The ladder's reset time as a countdown client.
class FreeRewardsTimerBind final : public core::ICountdownClient {
 public:
  using Inject = engine::Inject<FreeRewards>;
  explicit FreeRewardsTimerBind(std::shared_ptr<FreeRewards> model) : model_(std::move(model)) {}

  int TimeLeft() const override { return model_->TimerToReset(); }
  // Goes through the model's setter, so each positive write also raises the running flag again:
  // lowering it lasts only until the next write above 0.
  void SetTimeLeft(int seconds) override { model_->SetTimerToReset(seconds); }
  engine::ReactiveProperty<bool>& IsRunning() override { return model_->IsTimerRunning(); }

 private:
  std::shared_ptr<FreeRewards> model_;
};

}  // namespace rewards
