#pragma once
// What the rewards popup's presenter and sequence ask of its view. Passive: the view shows
// the tiles it is given, plays its scale-in and reports the close press. Frame loop only.

#include <string>
#include <vector>

#include "engine/task.h"

namespace core::rewards_popup {

// One tile: the asset address of the reward's picture and its amount.
struct RewardTile {
  std::string asset;
  int value = 0;
};

class IRewardsViewDelegate {
 public:
  virtual ~IRewardsViewDelegate() = default;
  virtual void OnClosePressed() = 0;
};

class IRewardsView {
 public:
  virtual ~IRewardsView() = default;
  virtual void SetDelegate(IRewardsViewDelegate* delegate) = 0;
  // Shows the first tiles.size() tiles with these rewards and hides the others. Tiles are made
  // as needed and never destroyed while the view lives.
  virtual void Setup(const std::vector<RewardTile>& tiles) = 0;
  // Stops a running scale-in where it is and puts the three contents at scale zero.
  virtual void ResetView() = 0;
  // The scale-in: completes when it has finished, or at once when the view goes away.
  virtual engine::Task<void> ShowRewards() = 0;
};

}  // namespace core::rewards_popup
