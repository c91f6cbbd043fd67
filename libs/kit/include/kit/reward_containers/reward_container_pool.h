#pragma once
// Pools of reward tiles, one kind each, and the row that fills itself from two of them.
// Frame loop only.
//
// A pool makes InitialCount tiles, inactive, under its parking place when it is made; it hands
// out the first inactive tile in making order and makes one more when all are in use. The row
// takes tiles from the currency pool (index 0) or the item pool (index 1) and gives them all
// back on ClearRewards.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/reward_containers/reward_container.h"

namespace core::reward_containers {

// A tile template: makes a new tile under the given parent.
using TileTemplate = std::function<std::shared_ptr<IRewardContainer>(ITileParent& parent)>;

struct RewardContainerGetter {
  TileTemplate item_container_template;
  TileTemplate currency_container_template;
  // Empty for a type that has no template.
  TileTemplate GetTemplate(RewardContainerType type) const;
};

class RewardContainerPool {
 public:
  // The parking place outlives the pool.
  RewardContainerPool(RewardContainerType type, const RewardContainerGetter& templates,
                      ITileParent& pool_transform, int initial_count = 2);

  RewardContainerType Type() const { return type_; }
  // The first inactive tile; a new inactive one when all are active; null when the pool has
  // no template.
  std::shared_ptr<IRewardContainer> GetPooledObject();
  std::shared_ptr<IRewardContainer> CreateObject();
  // Inactive and parked again; its scale stays as it is.
  void ReturnObjectToPool(IRewardContainer& tile);
  void ResetObject(IRewardContainer& tile) { ReturnObjectToPool(tile); }
  // Every active tile: scale 1, inactive and parked.
  void ResetAllObjects();
  void SetTemplate(TileTemplate tile_template) { template_ = std::move(tile_template); }
  const std::vector<std::shared_ptr<IRewardContainer>>& PoolOfObjects() const { return objects_; }
  const TileTemplate& Template() const { return template_; }

 private:
  RewardContainerType type_;
  TileTemplate template_;
  ITileParent& pool_transform_;
  std::vector<std::shared_ptr<IRewardContainer>> objects_;
};

class RewardsContainerListView {
 public:
  // The pools (currency first, then item) and the row outlive the list.
  RewardsContainerListView(RewardContainerPool& currency_pool, RewardContainerPool& item_pool,
                           ITileParent& main_parent);

  // A tile from the kind's pool, appended to the row, active, at scale 1, loading the picture;
  // a currency tile shows the value shortened ("x1.5K"). Nothing when the pool makes no tile.
  void SetReward(bool currency, int value, const std::string& asset_address);
  const std::vector<std::shared_ptr<IRewardContainer>>& GetRewards() const { return rewards_; }
  void ClearRewards();
  void SetTestRewards() {}

 private:
  RewardContainerPool& currency_pool_;
  RewardContainerPool& item_pool_;
  ITileParent& main_parent_;
  std::vector<std::shared_ptr<IRewardContainer>> rewards_;
};

}  // namespace core::reward_containers
