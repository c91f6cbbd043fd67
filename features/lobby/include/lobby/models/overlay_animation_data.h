#pragma once
// The shared model of the fly-to-balance animation: where a reward flies from (written by the
// screen that shows the reward's source) and where coins and tickets land (written by the top
// bar). Frame loop.

#include <tuple>

#include "core/records/reward.h"
#include "engine/tween/tween_values.h"

namespace lobby {

class IOverlayAnimationData {
 public:
  virtual ~IOverlayAnimationData() = default;
  virtual engine::Vec3 StartPosition() const = 0;
  virtual void SetStartPosition(engine::Vec3 position) = 0;
  virtual engine::Vec3 CoinsFinalPosition() const = 0;
  virtual void SetCoinsFinalPosition(engine::Vec3 position) = 0;
  virtual engine::Vec3 TicketsFinalPosition() const = 0;
  virtual void SetTicketsFinalPosition(engine::Vec3 position) = 0;
  virtual core::RewardType RewardType() const = 0;
  virtual void SetRewardType(core::RewardType type) = 0;
  virtual bool IsAnimating() const = 0;
  virtual void SetIsAnimating(bool value) = 0;
};

class OverlayAnimationData final : public IOverlayAnimationData {
 public:
  using Interfaces = std::tuple<IOverlayAnimationData>;
  engine::Vec3 StartPosition() const override { return start_; }
  void SetStartPosition(engine::Vec3 position) override { start_ = position; }
  engine::Vec3 CoinsFinalPosition() const override { return coins_; }
  void SetCoinsFinalPosition(engine::Vec3 position) override { coins_ = position; }
  engine::Vec3 TicketsFinalPosition() const override { return tickets_; }
  void SetTicketsFinalPosition(engine::Vec3 position) override { tickets_ = position; }
  core::RewardType RewardType() const override { return reward_type_; }
  void SetRewardType(core::RewardType type) override { reward_type_ = type; }
  bool IsAnimating() const override { return is_animating_; }
  void SetIsAnimating(bool value) override { is_animating_ = value; }

 private:
  engine::Vec3 start_;
  engine::Vec3 coins_;
  engine::Vec3 tickets_;
  core::RewardType reward_type_ = core::RewardType::Coins;
  bool is_animating_ = false;
};

}  // namespace lobby
