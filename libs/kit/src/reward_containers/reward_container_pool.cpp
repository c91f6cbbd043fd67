/*
 * Keeps reward tiles for reuse and lays them out in a list. A pool builds tiles from its template,
 * and the list view takes them from the currency or item pool, fills them and hands them all back
 * in ClearRewards. The active flag is the only record of use, so a tile must be activated before
 * the next GetPooledObject, or it is handed out twice.
 */
#include "kit/reward_containers/reward_container_pool.h"

#include "core/utils/number_text.h"

namespace core::reward_containers {

TileTemplate RewardContainerGetter::GetTemplate(RewardContainerType type) const {
  switch (type) {
    case RewardContainerType::Item:
      return item_container_template;
    case RewardContainerType::Currency:
      return currency_container_template;
  }
  // Reached for a value outside the two cases; CreateObject answers an empty template with null.
  return {};
}

RewardContainerPool::RewardContainerPool(RewardContainerType type,
                                         const RewardContainerGetter& templates,
                                         ITileParent& pool_transform, int initial_count)
    : type_(type), template_(templates.GetTemplate(type)), pool_transform_(pool_transform) {
  for (int i = 0; i < initial_count; ++i) CreateObject();
}

// Returns the first inactive tile in order of creation, or builds another without an upper limit.
// The result is null if the template is empty or yields nothing.
std::shared_ptr<IRewardContainer> RewardContainerPool::GetPooledObject() {
  for (const auto& tile : objects_) {
    if (!tile->GetTileObject().IsActive()) return tile;
  }
  return CreateObject();
}

std::shared_ptr<IRewardContainer> RewardContainerPool::CreateObject() {
  if (!template_) return nullptr;
  std::shared_ptr<IRewardContainer> tile = template_(pool_transform_);
  if (!tile) return nullptr;
  // A new tile joins the pool as a free one; the caller activates it.
  tile->GetTileObject().SetActive(false);
  objects_.push_back(tile);
  return tile;
}

void RewardContainerPool::ReturnObjectToPool(IRewardContainer& tile) {
  tile.GetTileObject().SetActive(false);
  tile.GetTileObject().MoveUnder(pool_transform_);
}

void RewardContainerPool::ResetAllObjects() {
  for (const auto& tile : objects_) {
    ITileObject& object = tile->GetTileObject();
    if (!object.IsActive()) continue;
    object.SetLocalScale({1, 1, 1});
    object.SetActive(false);
    object.MoveUnder(pool_transform_);
  }
}

RewardsContainerListView::RewardsContainerListView(RewardContainerPool& currency_pool,
                                                   RewardContainerPool& item_pool,
                                                   ITileParent& main_parent)
    : currency_pool_(currency_pool), item_pool_(item_pool), main_parent_(main_parent) {}

void RewardsContainerListView::SetReward(bool currency, int value,
                                         const std::string& asset_address) {
  std::shared_ptr<IRewardContainer> tile =
      (currency ? currency_pool_ : item_pool_).GetPooledObject();
  // Without a tile this reward is left out, and the list stays as it was.
  if (!tile) return;
  ITileObject& object = tile->GetTileObject();
  object.MoveUnder(main_parent_);
  // This marks the tile as taken in its pool.
  object.SetActive(true);
  tile->SetSpriteAddress(asset_address);
  if (tile->GetType() == RewardContainerType::Currency) tile->SetValue(utils::KMBMaker(value));
  object.SetLocalScale({1, 1, 1});
  rewards_.push_back(std::move(tile));
}

void RewardsContainerListView::ClearRewards() {
  // Drops only this view's references, as the pools still hold the tiles. The resets below take
  // back every active tile, so views that share a pool would clear each other's rewards.
  rewards_.clear();
  currency_pool_.ResetAllObjects();
  item_pool_.ResetAllObjects();
}

}  // namespace core::reward_containers
