#pragma once
// The chest-info popup, passive: the chest's title and picture, what it can give, what it
// always gives and the chances of its drops; a back button and the dimmed area around it.
// Texts arrive translated and formatted. Main thread.

#include <string>
#include <vector>

namespace collections::views {

struct ChestInfoLineViewData {
  int reward_type = 0;  // the reward's kind, for its icon
  std::string name;     // the reward's title (translated); empty for a guaranteed item
  std::string amount;   // "500" for a reward, "x2" for a guaranteed item
  friend bool operator==(const ChestInfoLineViewData&, const ChestInfoLineViewData&) = default;
};

struct ChestInfoPopupViewData {
  std::string title;
  std::string picture;  // the chest's preview, the address of its picture
  std::vector<ChestInfoLineViewData> rewards;
  std::vector<ChestInfoLineViewData> guaranteed;
  std::vector<std::string> chances;
  friend bool operator==(const ChestInfoPopupViewData&, const ChestInfoPopupViewData&) = default;
};

class IChestInfoPopupViewDelegate {
 public:
  virtual ~IChestInfoPopupViewDelegate() = default;
  // The back button or the area around the popup.
  virtual void OnBackPressed() = 0;
};

class IChestInfoPopupView {
 public:
  virtual ~IChestInfoPopupView() = default;
  virtual void SetDelegate(IChestInfoPopupViewDelegate* delegate) = 0;
  // Sections without lines are not shown.
  virtual void Show(const ChestInfoPopupViewData& data) = 0;
};

}  // namespace collections::views
