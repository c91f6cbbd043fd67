#pragma once
// A recycling layout for a long list of equal-sized rows (or columns): it keeps a fixed set of
// n child slots, works out from the content's scroll position which window of items is in view,
// and asks its owner to fill a slot whenever the slot starts to stand for another item. Slot i
// always stands for the one item g of the window with g = i (mod n), so a scroll by one step
// fills one slot, never the whole window.
//
// Pure arithmetic, no drawing: a widget reads ChildPosition() and ChildVisible() to place its
// row objects. Positions are distances along the scroll axis from the content's origin; the
// content position is how far the content has been scrolled (0 at the start). Frame loop.

#include <functional>
#include <optional>

#include "core/utils/int_range.h"

namespace kit::scroll {

using core::utils::IntRange;

enum class ScrollAxis { Horizontal = 0, Vertical = 1 };

struct ScrollLayoutSettings {
  ScrollAxis axis = ScrollAxis::Vertical;
  double item_size = 100;  // the row height (or column width)
  double spacing = 0;
  double start_offset = 0;      // where item 0 begins along the scroll axis (the leading padding)
  double trailing_padding = 0;  // room after the last item
};

class StaticItemSizeScrollLayout {
 public:
  // A slot starts to stand for item `global` (or is asked to show it again).
  using LoadItemData = std::function<void(int child, int global)>;

  static constexpr IntRange kEmptyRange{-1, -1};

  StaticItemSizeScrollLayout(ScrollLayoutSettings settings, int children);

  // The owner subscribes before it first sets the item count.
  void SetLoadItemData(LoadItemData load) { load_ = std::move(load); }

  int ItemCount() const { return item_count_; }
  // Sizes the content for `count` items and fills the slots that start to stand for another
  // item (all of them when the window's length changed).
  void SetItemCount(int count);
  // Data of `changed` items is new although the window may not have moved (an entry that
  // arrived late, a corrected value): refills the slots of the window that stand for them, in
  // increasing order. Items out of the window are filled when they come into view.
  void ItemsChanged(IntRange changed);
  // Refills the slot of item `global` when it is in the window; otherwise nothing.
  void UpdateItemAt(int global) { ItemsChanged({global, 1}); }
  // The slot standing for `global`, or none outside the window.
  std::optional<int> GetItemAt(int global) const;

  // The scroll view moved: recomputes the window and fills what entered it.
  void OnContentPositionChanged(double position);
  // The same, but ignores positions of an elastic overshoot (before the start or past the end)
  // and layouts without slots.
  void SafeUpdateLoadedItems(double position);

  void SetViewportLength(double length) { viewport_length_ = length; }
  double ViewportLength() const { return viewport_length_; }
  double ContentPosition() const { return position_; }
  // The content's length along the axis: every item's step plus both paddings.
  double ContentLength() const;
  double MaxContentPosition() const;

  IntRange LoadedItemsRange() const { return loaded_; }
  int Children() const { return children_; }
  double Step() const { return settings_.item_size + settings_.spacing; }
  const ScrollLayoutSettings& Settings() const { return settings_; }

  // The item slot `child` stands for (its own index before the first window).
  int GlobalIndexOfChild(int child) const;
  // Where slot `child` begins along the scroll axis.
  double ChildPosition(int child) const { return GlobalItemPosition(GlobalIndexOfChild(child)); }
  double GlobalItemPosition(int global) const { return settings_.start_offset + Step() * global; }
  // Slots that stand for items past the end of the data are hidden.
  bool ChildVisible(int child) const;

  // The content position that brings item `global` into view: none when it is out of range
  // or its centre already lies in the viewport; else whichever of "at the leading edge" and
  // "at the trailing edge" is nearer to the current position (the leading one on a tie).
  std::optional<double> EnsureItemVisibleTarget(int global) const;

 private:
  IntRange ComputeRange() const;
  void UpdateLoadedItems();
  void Fill(IntRange range);
  int Local(int global) const;

  ScrollLayoutSettings settings_;
  int children_ = 0;
  int item_count_ = 0;
  double position_ = 0;
  double viewport_length_ = 0;
  IntRange loaded_ = kEmptyRange;
  LoadItemData load_;
};

}  // namespace kit::scroll
