#pragma once
// The collection screen's pure view rules, apart from the widgets: the row layout of the
// cards, the scroll memory per category within one visit, the tabs' click gate and the emoji
// slot panel's close-up order. Main thread (the frame loop's).

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "collections/views/collection/collection_view.h"

namespace collections::views {

inline constexpr int kCardsPerRow = 3;
inline constexpr double kCardSpacing = 340;  // between card centres, design units

// The x of each card of a row of `count` cards, centred on 0.
inline std::vector<double> RowCardPositions(int count) {
  std::vector<double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(kCardSpacing * i - kCardSpacing * 0.5 * (count - 1));
  return xs;
}

// How many cards each row holds for `cards` cards.
inline std::vector<int> RowSizes(int cards) {
  std::vector<int> rows;
  for (; cards > 0; cards -= kCardsPerRow) rows.push_back(std::min(cards, kCardsPerRow));
  return rows;
}

struct ScrollPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(ScrollPoint, ScrollPoint) = default;
};

// Where each category's list was left in this visit. The caller stops the motion and moves
// the content to what these return.
class ScrollPositionCache {
 public:
  static constexpr ScrollPoint kInitialPosition{-540, 0};

  // Remembers `content` for the category on screen; the content goes to the start.
  ScrollPoint CacheAndReset(ScrollPoint content) {
    CacheCurrentCategory(content);
    return kInitialPosition;
  }
  void CacheCurrentCategory(ScrollPoint content) {
    if (current_ != CollectionCategory::None) positions_[current_] = content;
  }
  // The category is on screen now, at its remembered position.
  ScrollPoint SetCachedPosition(CollectionCategory category) {
    current_ = category;
    return GetCachedPosition(category);
  }
  ScrollPoint GetCachedPosition(CollectionCategory category) const {
    auto found = positions_.find(category);
    return found == positions_.end() ? kInitialPosition : found->second;
  }
  void ClearCache() {
    current_ = CollectionCategory::None;
    positions_.clear();
  }
  CollectionCategory CurrentCategory() const { return current_; }

 private:
  std::map<CollectionCategory, ScrollPoint> positions_;
  CollectionCategory current_ = CollectionCategory::None;
};

// The tabs accept clicks only while a category is set.
class TabsGate {
 public:
  void SetActiveTab(CollectionCategory category) { active_ = category; }
  bool Interactive() const { return active_ != CollectionCategory::None; }
  CollectionCategory Active() const { return active_; }
  // The category a click on tab `index` asks for, or nothing.
  std::optional<CollectionCategory> Click(std::size_t index) const {
    if (!Interactive() || index >= std::size(kCollectionTabs)) return std::nullopt;
    return kCollectionTabs[index];
  }

 private:
  CollectionCategory active_ = CollectionCategory::None;
};

// The emoji slots: item ids in display order, -1 for an empty slot.
inline constexpr int kEmptySlot = -1;
inline constexpr int kEmojiSlotCount = 8;
inline constexpr int kEmojiSlotsPerRow = 4;

// From slot `from` on, the filled slots close up in order and the empty ones move to the end.
// Returns the swaps made (each pair's two slots are placed anew).
inline std::vector<std::pair<int, int>> ReorderFrom(std::vector<int>& slots, int from) {
  std::vector<std::pair<int, int>> swaps;
  int target = from;
  for (int i = from; i < static_cast<int>(slots.size()); ++i) {
    if (slots[i] == kEmptySlot) continue;
    if (i != target) {
      std::swap(slots[i], slots[target]);
      swaps.emplace_back(target, i);
    }
    ++target;
  }
  return swaps;
}

// The first empty slot takes the id; -1 (nothing changes) when all are filled.
inline int AddToSlots(std::vector<int>& slots, int id) {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[i] != kEmptySlot) continue;
    slots[i] = id;
    return i;
  }
  return -1;
}

// The first slot holding the id empties and the panel closes up; -1 when none holds it.
inline int RemoveFromSlots(std::vector<int>& slots, int id) {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[i] != id) continue;
    slots[i] = kEmptySlot;
    ReorderFrom(slots, i);
    return i;
  }
  return -1;
}

struct SlotPlace {
  int row = 0;
  int column = 0;
  friend bool operator==(SlotPlace, SlotPlace) = default;
};
inline SlotPlace SlotPlaceOf(int index) {
  return {index / kEmojiSlotsPerRow, index % kEmojiSlotsPerRow};
}

}  // namespace collections::views
