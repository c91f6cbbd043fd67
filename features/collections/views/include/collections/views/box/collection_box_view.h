#pragma once
// The collection box screen's view: the season's box (its picture, completion and time left, or
// the placeholder once the season is over), the rewards the completed box gives, an info button,
// and the player's taps out through one delegate. Main thread (the frame loop's).

#include <string>
#include <vector>

namespace collections::views {

// One reward tile: a currency shows its amount, an item its picture by name.
struct BoxRewardViewData {
  int reward_type = 0;
  bool currency = false;
  std::string name;
  std::string amount;  // "x500"; empty for an item
  friend bool operator==(const BoxRewardViewData&, const BoxRewardViewData&) = default;
};

struct CollectionBoxTexts {
  std::string title;
  std::string progress_caption;  // above the completion
  std::string timer_caption;     // before the time left
  std::string rewards_caption;
  std::string placeholder;  // the season is over
  std::string open_hint;    // on the box: tap to open
  std::string info;         // the info button's accessible name
};

class ICollectionBoxViewDelegate {
 public:
  virtual ~ICollectionBoxViewDelegate() = default;
  virtual void OnBoxPressed() = 0;
  virtual void OnInfoPressed() = 0;
};

class ICollectionBoxView {
 public:
  virtual ~ICollectionBoxView() = default;
  virtual void SetDelegate(ICollectionBoxViewDelegate* delegate) = 0;
  virtual void SetTexts(const CollectionBoxTexts& texts) = 0;
  // The box's picture by address; an address already shown is not loaded again.
  virtual void SetBoxAddress(const std::string& address) = 0;
  // The bar at `fraction` (0 to 1), animated from where it is; `text` in both progress texts.
  virtual void SetProgress(float fraction, const std::string& text) = 0;
  virtual void SetTimerText(const std::string& text) = 0;
  // The box while the season runs, the placeholder after.
  virtual void SetBoxEnabled(bool enabled) = 0;
  virtual void SetRewards(const std::vector<BoxRewardViewData>& rewards) = 0;
};

}  // namespace collections::views
