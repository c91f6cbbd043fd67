#pragma once
// The inventory screen's view: groups of items, three to a row, each item drawn from its view
// data, and the player's intents out through one delegate. Main thread (the frame loop's).

#include <string>
#include <vector>

namespace collections::views {

// What an item shows; the presenter decides every field (see ItemPresentation).
enum class ItemKind { Pack, Chest, BoneSkin, Background, Sticker, Avatar };
enum class ItemBackground { InUse = 0, Owned = 1, NoneOwned = 2 };

struct InventoryItemViewData {
  int id = 0;
  ItemKind kind = ItemKind::BoneSkin;
  std::string preview;  // the picture's address
  std::string counter;  // shown when `counter_shown`
  bool counter_shown = false;
  std::string price;  // "Buy for 30", on the purchase bar
  ItemBackground background = ItemBackground::Owned;
  // Bars: exactly the ones the item offers are shown.
  bool bar_open = false;
  bool bar_purchase = false;
  bool bar_use = false;
  bool bar_in_use = false;
  bool bar_consumable = false;
  bool blocked = false;         // nothing owned and nothing to buy: no control takes a press
  bool buttons_usable = false;  // open and use
  bool owned_tint = false;      // the buttons' colour: owned, else not
  bool info_button = false;     // chests
  bool requesting = false;      // the open button waits
  bool purchasing = false;      // the purchase button waits
  std::string open_text;
  std::string use_text;
  std::string in_use_text;
  friend bool operator==(const InventoryItemViewData&, const InventoryItemViewData&) = default;
};

struct InventoryGroupViewData {
  ItemKind kind = ItemKind::BoneSkin;
  std::string title;
  std::vector<std::vector<InventoryItemViewData>> rows;  // three to a row
};

class IInventoryViewDelegate {
 public:
  virtual ~IInventoryViewDelegate() = default;
  virtual void OnOpenPressed(int id) = 0;
  virtual void OnUsePressed(int id) = 0;
  virtual void OnPurchasePressed(int id) = 0;
  // The chest's info button, at that point of the screen (logical units).
  virtual void OnInfoPressed(int id, float x, float y) = 0;
  // The pop-over's details button: everything the chest it shows can give.
  virtual void OnChestDetailsPressed() = 0;
};

// One line of a chest's pop-over: the reward's kind (its type's number), its name (its
// picture) and its amount ("x500").
struct RewardLineViewData {
  int reward_type = 0;
  std::string name;
  std::string amount;
  friend bool operator==(const RewardLineViewData&, const RewardLineViewData&) = default;
};

// The small pop-over next to a chest that lists what it can give. Positions are in the screen's
// logical units.
class IRewardsInfoPopupView {
 public:
  virtual ~IRewardsInfoPopupView() = default;
  virtual void SetRewards(const std::vector<RewardLineViewData>& rewards) = 0;
  // Hidden at once, without its animation.
  virtual void ResetView() = 0;
  virtual void SetAtPosition(float x, float y) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
  // Whether the pop-over was last placed at that point.
  virtual bool IsSamePoint(float x, float y) const = 0;
};

class IInventoryView {
 public:
  virtual ~IInventoryView() = default;
  virtual void SetDelegate(IInventoryViewDelegate* delegate) = 0;
  virtual void SetTitle(const std::string& title, const std::string& empty_text) = 0;
  // The whole list, groups in order.
  virtual void ShowGroups(const std::vector<InventoryGroupViewData>& groups) = 0;
  // One item changed in place.
  virtual void UpdateItem(const InventoryItemViewData& item) = 0;
  virtual void ScrollToTop() = 0;
};

}  // namespace collections::views
