/*
 * Keeps the state of two reward rows in one object, DailyBonus, and offers it through two
 * interfaces: IDailyBonus reads and writes plain values, while IDailyBonusReactive hands out the
 * same stored properties read-only for observers. A value written through the first is therefore
 * what the second shows, with no copy to keep in step. Two small adapters present one row's time
 * and running flag to a countdown. Settings code and countdown write time through the same
 * setters, so the rule that raises the flag holds for both. The rows share no state except the
 * reward list.
 */
#pragma once
// The daily bonus shared by the lobby and the free-rewards popup: a normal and a VIP row, each
// with its reward and reset countdown. Frame loop.
//
// Rewards holds the two rewards of the settings reply (normal first, VIP second). A write of
// either timer above 0 raises that row's running flag; only the row's countdown lowers it.

#include <memory>
#include <tuple>
#include <vector>

#include "core/records/reward.h"
#include "core/timers/countdown.h"
#include "engine/container.h"
#include "engine/reactive/reactive_property.h"

namespace rewards {

class IDailyBonus {
 public:
  virtual ~IDailyBonus() = default;
  virtual int TimerToReset() const = 0;
  virtual void SetTimerToReset(int seconds) = 0;
  virtual int VipTimerToReset() const = 0;
  virtual void SetVipTimerToReset(int seconds) = 0;
  // The method hides the enum of the same name inside the class, so the type has to be written
  // core::RewardType here and in the implementation.
  virtual core::RewardType RewardType() const = 0;
  virtual void SetRewardType(core::RewardType type) = 0;
  virtual int RewardValue() const = 0;
  virtual void SetRewardValue(int value) = 0;
  virtual core::RewardType VipRewardType() const = 0;
  virtual void SetVipRewardType(core::RewardType type) = 0;
  virtual int VipRewardValue() const = 0;
  virtual void SetVipRewardValue(int value) = 0;
  // Mutable access to the stored list. Editing it notifies no observer and leaves the reward type
  // and value properties untouched; those are written through their own setters.
  virtual std::vector<core::Reward>& Rewards() = 0;
  virtual bool IsRequesting() const = 0;
  virtual void SetIsRequesting(bool value) = 0;
  virtual bool IsVipRequesting() const = 0;
  virtual void SetIsVipRequesting(bool value) = 0;
};

// Independent of IDailyBonus, so code that just displays the bonus can depend on this interface
// without gaining the setters.
class IDailyBonusReactive {
 public:
  template <class T>
  using Property = engine::IReadOnlyReactiveProperty<T>;
  virtual ~IDailyBonusReactive() = default;
  virtual const Property<int>& TimerToResetReactive() const = 0;
  virtual const Property<int>& VipTimerToResetReactive() const = 0;
  virtual const Property<bool>& IsTimerRunningReactive() const = 0;
  virtual const Property<bool>& IsVipTimerRunningReactive() const = 0;
  virtual const Property<core::RewardType>& RewardTypeReactive() const = 0;
  virtual const Property<core::RewardType>& VipRewardTypeReactive() const = 0;
  virtual const Property<int>& RewardValueReactive() const = 0;
  virtual const Property<int>& VipRewardValueReactive() const = 0;
  virtual const Property<bool>& IsRequestingReactive() const = 0;
  virtual const Property<bool>& IsVipRequestingReactive() const = 0;
};

class DailyBonus final : public IDailyBonus, public IDailyBonusReactive {
 public:
  using Interfaces = std::tuple<IDailyBonus, IDailyBonusReactive>;

  int TimerToReset() const override { return timer_.Get(); }
  // The time is stored before the flag is raised, so once the flag turns true the timer already
  // holds the new seconds. Writing 30 gives timer 30 and flag true; writing 0 afterwards gives
  // timer 0 and leaves the flag true until the countdown lowers it. Negative values are stored as
  // they come.
  void SetTimerToReset(int seconds) override {
    timer_.Set(seconds);
    if (seconds > 0) timer_running_.Set(true);
  }
  int VipTimerToReset() const override { return vip_timer_.Get(); }
  // Follows the same order as SetTimerToReset, on the VIP timer and flag alone.
  void SetVipTimerToReset(int seconds) override {
    vip_timer_.Set(seconds);
    if (seconds > 0) vip_timer_running_.Set(true);
  }
  core::RewardType RewardType() const override { return reward_type_.Get(); }
  void SetRewardType(core::RewardType type) override { reward_type_.Set(type); }
  int RewardValue() const override { return reward_value_.Get(); }
  void SetRewardValue(int value) override { reward_value_.Set(value); }
  core::RewardType VipRewardType() const override { return vip_reward_type_.Get(); }
  void SetVipRewardType(core::RewardType type) override { vip_reward_type_.Set(type); }
  int VipRewardValue() const override { return vip_reward_value_.Get(); }
  void SetVipRewardValue(int value) override { vip_reward_value_.Set(value); }
  std::vector<core::Reward>& Rewards() override { return rewards_; }
  bool IsRequesting() const override { return requesting_.Get(); }
  void SetIsRequesting(bool value) override { requesting_.Set(value); }
  bool IsVipRequesting() const override { return vip_requesting_.Get(); }
  void SetIsVipRequesting(bool value) override { vip_requesting_.Set(value); }

  // These getters return references to the members, so an observer must not use them after the
  // model is gone.
  const Property<int>& TimerToResetReactive() const override { return timer_; }
  const Property<int>& VipTimerToResetReactive() const override { return vip_timer_; }
  const Property<bool>& IsTimerRunningReactive() const override { return timer_running_; }
  const Property<bool>& IsVipTimerRunningReactive() const override { return vip_timer_running_; }
  const Property<core::RewardType>& RewardTypeReactive() const override { return reward_type_; }
  const Property<core::RewardType>& VipRewardTypeReactive() const override {
    return vip_reward_type_;
  }
  const Property<int>& RewardValueReactive() const override { return reward_value_; }
  const Property<int>& VipRewardValueReactive() const override { return vip_reward_value_; }
  const Property<bool>& IsRequestingReactive() const override { return requesting_; }
  const Property<bool>& IsVipRequestingReactive() const override { return vip_requesting_; }

  // The running flags, writable for the countdowns.
  engine::ReactiveProperty<bool>& IsTimerRunning() { return timer_running_; }
  // Like its counterpart above, this is absent from both interfaces: lowering a flag takes the
  // concrete DailyBonus.
  engine::ReactiveProperty<bool>& IsVipTimerRunning() { return vip_timer_running_; }

 private:
  engine::ReactiveProperty<int> timer_{0};
  engine::ReactiveProperty<int> vip_timer_{0};
  // False matches the initial time of 0: neither row runs until a positive time is written.
  engine::ReactiveProperty<bool> timer_running_{false};
  engine::ReactiveProperty<bool> vip_timer_running_{false};
  // Coins with a value of 0 is what both rows report until the setters are called.
  engine::ReactiveProperty<core::RewardType> reward_type_{core::RewardType::Coins};
  engine::ReactiveProperty<core::RewardType> vip_reward_type_{core::RewardType::Coins};
  engine::ReactiveProperty<int> reward_value_{0};
  engine::ReactiveProperty<int> vip_reward_value_{0};
  // Set and cleared by callers; no setter of a timer or reward touches the request flags.
  engine::ReactiveProperty<bool> requesting_{false};
  engine::ReactiveProperty<bool> vip_requesting_{false};
  std::vector<core::Reward> rewards_;
};

// Lets a countdown drive the normal row without knowing the model. SetTimeLeft goes through the
// model's setter, so a positive write raises the flag again: stopping with 5 seconds left means
// writing 5 first and then lowering the flag, as the reverse order would leave it true.
class DailyBonusTimerBind final : public core::ICountdownClient {
 public:
  using Inject = engine::Inject<DailyBonus>;
  explicit DailyBonusTimerBind(std::shared_ptr<DailyBonus> model) : model_(std::move(model)) {}
  int TimeLeft() const override { return model_->TimerToReset(); }
  void SetTimeLeft(int seconds) override { model_->SetTimerToReset(seconds); }
  engine::ReactiveProperty<bool>& IsRunning() override { return model_->IsTimerRunning(); }

 private:
  // Shared ownership keeps the model, and the flag reference returned by IsRunning, alive as long
  // as the adapter.
  std::shared_ptr<DailyBonus> model_;
};

// The VIP row's adapter, a type of its own so both countdowns can work on one DailyBonus at once
// without touching each other's time or flag.
class DailyBonusVipTimerBind final : public core::ICountdownClient {
 public:
  using Inject = engine::Inject<DailyBonus>;
  explicit DailyBonusVipTimerBind(std::shared_ptr<DailyBonus> model) : model_(std::move(model)) {}
  int TimeLeft() const override { return model_->VipTimerToReset(); }
  void SetTimeLeft(int seconds) override { model_->SetVipTimerToReset(seconds); }
  engine::ReactiveProperty<bool>& IsRunning() override { return model_->IsVipTimerRunning(); }

 private:
  std::shared_ptr<DailyBonus> model_;
};

}  // namespace rewards
