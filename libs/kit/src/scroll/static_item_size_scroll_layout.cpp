/*
 * Shows a long list of equally sized items through a fixed pool of children. Position and item
 * count give the range to load, and UpdateLoadedItems hands items to load_ when that range
 * changes. Global item g belongs to child g % children_, so an item that stays in range keeps its
 * child.
 */
#include "kit/scroll/static_item_size_scroll_layout.h"

#include <algorithm>
#include <cmath>

namespace kit::scroll {

StaticItemSizeScrollLayout::StaticItemSizeScrollLayout(ScrollLayoutSettings settings, int children)
    : settings_(settings), children_(std::max(children, 0)) {}

void StaticItemSizeScrollLayout::SetItemCount(int count) {
  item_count_ = std::max(count, 0);
  UpdateLoadedItems();
}

void StaticItemSizeScrollLayout::ItemsChanged(IntRange changed) {
  // ComputeRange does not give a negative start, so one here means that nothing has been loaded
  // yet.
  if (loaded_.start < 0 || changed.length <= 0) return;
  const int from = std::max(changed.start, loaded_.start);
  const int to = std::min(changed.End(), loaded_.End());
  if (from < to) Fill({from, to - from});
}

std::optional<int> StaticItemSizeScrollLayout::GetItemAt(int global) const {
  if (loaded_.start < 0 || global < loaded_.start || global >= loaded_.End()) return std::nullopt;
  return Local(global);
}

void StaticItemSizeScrollLayout::OnContentPositionChanged(double position) {
  position_ = position;
  UpdateLoadedItems();
}

void StaticItemSizeScrollLayout::SafeUpdateLoadedItems(double position) {
  if (children_ == 0) return;
  // Positions beyond either end are dropped, not clamped, so the last valid range stays loaded.
  if (position < 0 || position > MaxContentPosition()) return;
  OnContentPositionChanged(position);
}

double StaticItemSizeScrollLayout::ContentLength() const {
  return Step() * item_count_ + settings_.start_offset + settings_.trailing_padding;
}

double StaticItemSizeScrollLayout::MaxContentPosition() const {
  return std::max(0.0, ContentLength() - viewport_length_);
}

int StaticItemSizeScrollLayout::GlobalIndexOfChild(int child) const {
  if (loaded_.start < 0 || children_ == 0) return child;
  const int s = loaded_.start;
  // Inverse of Local within the loaded range. With 5 children, start 7 and child 1, the remainder
  // is -1, plus 5 gives 4, so the item is 11, and 11 % 5 is 1 again. Adding children_ is needed
  // because % keeps the sign.
  const int shift = ((child - s % children_) % children_ + children_) % children_;
  return s + shift;
}

bool StaticItemSizeScrollLayout::ChildVisible(int child) const {
  if (loaded_.start < 0) return true;
  return GlobalIndexOfChild(child) < item_count_;
}

std::optional<double> StaticItemSizeScrollLayout::EnsureItemVisibleTarget(int global) const {
  if (global < 0 || global >= item_count_) return std::nullopt;
  const double item = GlobalItemPosition(global);
  if (GetItemAt(global).has_value()) {
    // The item's centre, in the viewport's span: the leading edge is inside, the trailing
    // edge outside.
    const double centre = item + settings_.item_size / 2 - position_;
    if (centre >= 0 && centre < viewport_length_) return std::nullopt;
  }
  const double leading = item - settings_.start_offset;
  const double trailing = settings_.item_size + item - viewport_length_ - settings_.start_offset +
                          settings_.trailing_padding;
  // Picks the shorter scroll, with ties going to leading. For size 100, viewport 300, no offsets
  // and position 0, an item at 500 has leading 500 and trailing 300, so the target is 300.
  return std::abs(trailing - position_) < std::abs(leading - position_) ? trailing : leading;
}

IntRange StaticItemSizeScrollLayout::ComputeRange() const {
  const double step = Step();
  int first = 0;
  if (step > 0) {
    const double raw = std::floor((position_ - settings_.start_offset) / step);
    // Clamped while still a double, so a far-off position cannot overflow the int. Past the last
    // item the range is empty.
    first = static_cast<int>(std::clamp(raw, 0.0, static_cast<double>(item_count_)));
  }
  return {first, std::min(children_, item_count_ - first)};
}

void StaticItemSizeScrollLayout::UpdateLoadedItems() {
  const IntRange next = ComputeRange();
  if (next == loaded_) return;
  const IntRange fill = next.length != loaded_.length ? next : core::utils::Subtract(next, loaded_);
  // Stored before Fill, so that a load_ callback asking GetItemAt sees the new range.
  loaded_ = next;
  Fill(fill);
}

void StaticItemSizeScrollLayout::Fill(IntRange range) {
  if (!load_) return;
  for (int g = range.start; g < range.End(); ++g) load_(Local(g), g);
}

int StaticItemSizeScrollLayout::Local(int global) const {
  return children_ == 0 ? global : global % children_;
}

}  // namespace kit::scroll
