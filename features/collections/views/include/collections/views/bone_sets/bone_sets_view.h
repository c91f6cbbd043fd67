#pragma once
// The bone sets screen's view: a strip of the season's sets at the top (the centred one is
// selected), the selected set's bones in a grid with its rewards, and a claim bar that slides
// up with a jumping pile of bones once the set can be claimed. Taps and the strip's resting
// index go out through one delegate. Main thread (the frame loop's).

#include <string>
#include <vector>

#include "collections/views/box/collection_box_view.h"

namespace collections::views {

struct BoneSetItemViewData {
  std::string name;
  std::string preview;     // the preview picture's address
  std::string counter;     // "5/6"
  bool incomplete = true;  // red counter; green once every bone is collected
  bool progress_shown = true;
  bool claimed = false;  // a tick in place of the counter
  friend bool operator==(const BoneSetItemViewData&, const BoneSetItemViewData&) = default;
};

// How a tile of the grid is drawn: in the set's own style, as a spinner while that style
// loads, or locked (not collected, or the style did not load).
enum class BoneTileLook { Skin, Loading, Locked };

struct BoneTileViewData {
  int upper = 0;
  int lower = 0;
  int stars = 0;
  int background = 0;
  BoneTileLook look = BoneTileLook::Locked;
  std::string skin;  // the set's graphics address, for Skin
  friend bool operator==(const BoneTileViewData&, const BoneTileViewData&) = default;
};

struct BoneSetsTexts {
  std::string title;
  std::string claim;
  std::string back;
  std::string rewards_caption;
  std::string claimed;
  std::string empty;  // no sets this season
};

class IBoneSetsViewDelegate {
 public:
  virtual ~IBoneSetsViewDelegate() = default;
  // The set the strip is centred on now (reported after every fill, and while scrolling).
  virtual void OnStripIndexChanged(int index) = 0;
  virtual void OnClaimPressed() = 0;
  virtual void OnBackPressed() = 0;
};

class IBoneSetsView {
 public:
  virtual ~IBoneSetsView() = default;
  virtual void SetDelegate(IBoneSetsViewDelegate* delegate) = 0;
  virtual void SetTexts(const BoneSetsTexts& texts) = 0;
  // The strip's items, in order (an empty list empties it).
  virtual void SetSets(const std::vector<BoneSetItemViewData>& sets) = 0;
  virtual void UpdateSet(int index, const BoneSetItemViewData& set) = 0;
  // Scrolls the strip to the item.
  virtual void ScrollToSet(int index) = 0;
  // The grid: `rows` rows shown, one tile per bone.
  virtual void ShowBones(const std::vector<BoneTileViewData>& bones, int rows) = 0;
  // The grid's rows made transparent / faded in one after another.
  virtual void HideGrid() = 0;
  virtual void FadeInGrid() = 0;
  virtual void SetRewards(const std::vector<BoxRewardViewData>& rewards) = 0;
  // The claim bar with its pile drawn from the sprite (the fallback look when empty).
  virtual void ShowClaimBar(const std::string& pile_sprite) = 0;
  virtual void HideClaimBar() = 0;
  virtual bool IsClaimBarShown() const = 0;
};

}  // namespace collections::views
