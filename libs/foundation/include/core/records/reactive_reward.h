/*
 * ReactiveReward keeps its type and amount in reactive properties behind the plain IReward
 * interface, so code that knows only IReward still updates the watching screens. FreeReward does
 * the reverse: type, name and amount are plain values from Reward, and only its state can be
 * watched.
 */
#pragma once
// Rewards whose type and amount screens can watch, and the rungs of the free-rewards ladder.
// Frame loop.

#include <string>

#include "core/records/free_reward_data.h"  // RewardState
#include "core/records/reward.h"
#include "engine/reactive/reactive_property.h"

namespace core {

class IRewardReactive {
 public:
  virtual ~IRewardReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<core::RewardType>& RewardTypeReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& ValueReactive() const = 0;
};

// Starts as coins, amount 0, no name. The setters of IReward write the reactive values.
class ReactiveReward : public virtual IReward, public IRewardReactive {
 public:
  ReactiveReward() = default;
  // Watchers are attached to this object's own properties, so it cannot be copied, nor moved;
  // share it by pointer or reference.
  ReactiveReward(const ReactiveReward&) = delete;
  ReactiveReward& operator=(const ReactiveReward&) = delete;

  core::RewardType RewardType() const override { return reward_type_.Get(); }
  void SetRewardType(core::RewardType type) override { reward_type_.Set(type); }
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  int Value() const override { return value_.Get(); }
  void SetValue(int value) override { value_.Set(value); }

  // Refers to a member, so it must not be used after the reward is destroyed.
  const engine::IReadOnlyReactiveProperty<core::RewardType>& RewardTypeReactive() const override {
    return reward_type_;
  }
  const engine::IReadOnlyReactiveProperty<int>& ValueReactive() const override { return value_; }

 private:
  engine::ReactiveProperty<core::RewardType> reward_type_{core::RewardType::Coins};
  engine::ReactiveProperty<int> value_{0};
  // Not reactive: SetName() alone notifies no watcher of the type or amount.
  std::string name_;
};

// The reward of an invitation.
class IInvitationReward : public virtual IReward {};

// Both bases inherit IReward virtually, so there is a single IReward here and the overrides in
// ReactiveReward also implement it for IInvitationReward.
class InvitationReward final : public ReactiveReward, public IInvitationReward {};

// One rung of the free-rewards ladder.
class IFreeReward {
 public:
  virtual ~IFreeReward() = default;
  virtual const std::string& Preview() const = 0;
  virtual void SetPreview(std::string preview) = 0;
  virtual core::RewardState RewardState() const = 0;
  virtual void SetRewardState(core::RewardState state) = 0;
  virtual bool IsVip() const = 0;
  virtual void SetIsVip(bool is_vip) = 0;
};

// Starts Unavailable; the state is watchable.
class FreeReward final : public Reward, public IFreeReward {
 public:
  FreeReward() = default;
  // Clone() from Reward still works but returns a plain Reward without preview, state or VIP flag;
  // equality likewise compares only type, name and amount.
  FreeReward(const FreeReward&) = delete;
  FreeReward& operator=(const FreeReward&) = delete;

  const std::string& Preview() const override { return preview_; }
  void SetPreview(std::string preview) override { preview_ = std::move(preview); }
  core::RewardState RewardState() const override { return state_.Get(); }
  // Accepts any state after any other and leaves the VIP flag alone; SetIsVip(true) likewise does
  // not change the state to Vip.
  void SetRewardState(core::RewardState state) override { state_.Set(state); }
  bool IsVip() const override { return is_vip_; }
  void SetIsVip(bool is_vip) override { is_vip_ = is_vip; }

  // Not part of IFreeReward, so watching the state needs the concrete class.
  const engine::IReadOnlyReactiveProperty<core::RewardState>& RewardStateReactive() const {
    return state_;
  }

 private:
  engine::ReactiveProperty<core::RewardState> state_{core::RewardState::Unavailable};
  bool is_vip_ = false;
  std::string preview_;
};

}  // namespace core
