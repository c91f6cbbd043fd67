// The recycling layout's window and slot reuse, as a table of scroll positions and data
// changes: which window each step leaves and exactly which (slot, item) fills it raised; the
// slots' positions and visibility; and where bringing an item into view scrolls to.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/scroll/static_item_size_scroll_layout.h"

namespace kit::scroll {
namespace {

using Fills = std::vector<std::pair<int, int>>;  // (slot, item)

struct Step {
  enum Kind { Position, Count, Changed } kind;
  double value = 0;  // the position, or the count, or the changed range's start
  int length = 0;    // the changed range's length
  IntRange window;
  Fills fills;
};

struct Case {
  std::string name;
  int children;
  ScrollLayoutSettings settings;
  std::vector<Step> steps;
};

class ScrollLayoutTable : public ::testing::TestWithParam<Case> {};

TEST_P(ScrollLayoutTable, WindowAndFills) {
  const Case& c = GetParam();
  StaticItemSizeScrollLayout layout(c.settings, c.children);
  Fills fills;
  layout.SetLoadItemData([&](int child, int global) { fills.emplace_back(child, global); });
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    fills.clear();
    switch (step.kind) {
      case Step::Position:
        layout.OnContentPositionChanged(step.value);
        break;
      case Step::Count:
        layout.SetItemCount(static_cast<int>(step.value));
        break;
      case Step::Changed:
        layout.ItemsChanged({static_cast<int>(step.value), step.length});
        break;
    }
    EXPECT_EQ(layout.LoadedItemsRange(), step.window);
    EXPECT_EQ(fills, step.fills);
    // Every slot of the window stands for the item it was last filled with.
    for (int g = layout.LoadedItemsRange().start; g < layout.LoadedItemsRange().End(); ++g) {
      EXPECT_EQ(layout.GlobalIndexOfChild(g % c.children), g);
    }
  }
}

Fills Range(int from, int to, int children) {
  Fills out;
  for (int g = from; g < to; ++g) out.emplace_back(g % children, g);
  return out;
}

const ScrollLayoutSettings kRows{ScrollAxis::Vertical, 100, 0, 0, 0};
const ScrollLayoutSettings kSpaced{ScrollAxis::Vertical, 90, 10, 20, 0};

INSTANTIATE_TEST_SUITE_P(
    Steps, ScrollLayoutTable,
    ::testing::Values(
        // Ten slots over a thousand items: a small move fills only what entered the window.
        Case{"LongList",
             10,
             kRows,
             {{Step::Count, 1000, 0, {0, 10}, Range(0, 10, 10)},
              {Step::Position, 250, 0, {2, 10}, {{0, 10}, {1, 11}}},
              {Step::Position, 330, 0, {3, 10}, {{2, 12}}},
              {Step::Position, 399, 0, {3, 10}, {}},
              {Step::Position, 150, 0, {1, 10}, {{1, 1}, {2, 2}}},
              // A jump past the whole window refills every slot, in increasing order.
              {Step::Position, 5000, 0, {50, 10}, Range(50, 60, 10)},
              // Below the start clamps to item 0.
              {Step::Position, -80, 0, {0, 10}, Range(0, 10, 10)}}},
        // Fewer items than slots: the window is the data; growing it refills the window.
        Case{"ShortList",
             10,
             kRows,
             {{Step::Count, 3, 0, {0, 3}, Range(0, 3, 10)},
              {Step::Count, 4, 0, {0, 4}, Range(0, 4, 10)},
              {Step::Count, 0, 0, {0, 0}, {}}}},
        // Data behind a window that does not move: only the changed items in view refill.
        Case{"DataBehindAStillWindow",
             5,
             kRows,
             {{Step::Count, 20, 0, {0, 5}, Range(0, 5, 5)},
              {Step::Position, 300, 0, {3, 5}, {{0, 5}, {1, 6}, {2, 7}}},
              // More data past the window: the window and its slots stay as they are...
              {Step::Count, 21, 0, {3, 5}, {}},
              // ...and entries that changed under it refill just their slots.
              {Step::Changed, 6, 1, {3, 5}, {{1, 6}}},
              {Step::Changed, 0, 5, {3, 5}, {{3, 3}, {4, 4}}},
              {Step::Changed, 10, 3, {3, 5}, {}},
              // A shorter list under the end of the window shortens it: every slot refills.
              {Step::Position, 1600, 0, {16, 5}, Range(16, 21, 5)},
              {Step::Count, 19, 0, {16, 3}, Range(16, 19, 5)}}},
        // Spacing and a leading offset: item g begins at 20 + 100 g.
        Case{"SpacingAndOffset",
             4,
             kSpaced,
             {{Step::Count, 10, 0, {0, 4}, Range(0, 4, 4)},
              {Step::Position, 119, 0, {0, 4}, {}},
              {Step::Position, 120, 0, {1, 4}, {{0, 4}}}}}),
    [](const auto& info) { return info.param.name; });

TEST(ScrollLayout, SlotsArePlacedAtTheirItemsAndHiddenPastTheData) {
  StaticItemSizeScrollLayout layout(kRows, 10);
  // Before any window a slot sits at its own index.
  EXPECT_DOUBLE_EQ(layout.ChildPosition(3), 300);
  layout.SetItemCount(3);
  EXPECT_DOUBLE_EQ(layout.ContentLength(), 300);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(layout.ChildVisible(i), i < 3) << i;

  layout.SetItemCount(1000);
  layout.OnContentPositionChanged(330);
  // Slot 2 now stands for item 12, slot 3 still for item 3.
  EXPECT_DOUBLE_EQ(layout.ChildPosition(2), 1200);
  EXPECT_DOUBLE_EQ(layout.ChildPosition(3), 300);
  EXPECT_EQ(layout.GetItemAt(12), 2);
  EXPECT_EQ(layout.GetItemAt(2), std::nullopt);
  EXPECT_EQ(layout.GetItemAt(13), std::nullopt);

  layout.SetItemCount(0);
  EXPECT_DOUBLE_EQ(layout.ContentLength(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(layout.ChildVisible(i)) << i;
}

TEST(ScrollLayout, UpdateItemAtRefillsOnlyItemsInTheWindow) {
  StaticItemSizeScrollLayout layout(kRows, 4);
  Fills fills;
  layout.SetLoadItemData([&](int child, int global) { fills.emplace_back(child, global); });
  layout.UpdateItemAt(0);  // no window yet
  EXPECT_TRUE(fills.empty());
  layout.SetItemCount(8);
  layout.OnContentPositionChanged(200);
  fills.clear();
  for (int g : {-1, 1, 6, 8}) layout.UpdateItemAt(g);
  EXPECT_TRUE(fills.empty());
  layout.UpdateItemAt(5);
  EXPECT_EQ(fills, (Fills{{1, 5}}));
}

TEST(ScrollLayout, SafeUpdateIgnoresAnOvershoot) {
  StaticItemSizeScrollLayout layout(kRows, 4);
  layout.SetViewportLength(300);
  layout.SetItemCount(10);  // content 1000, scrolls up to 700
  for (double overshoot : {-20.0, 720.0}) {
    layout.SafeUpdateLoadedItems(overshoot);
    EXPECT_EQ(layout.LoadedItemsRange(), (IntRange{0, 4})) << overshoot;
  }
  layout.SafeUpdateLoadedItems(700);
  EXPECT_EQ(layout.LoadedItemsRange(), (IntRange{7, 3}));
  StaticItemSizeScrollLayout empty(kRows, 0);
  empty.SafeUpdateLoadedItems(0);
  EXPECT_EQ(empty.LoadedItemsRange(), StaticItemSizeScrollLayout::kEmptyRange);
}

TEST(ScrollLayout, BringingAnItemIntoView) {
  StaticItemSizeScrollLayout layout({ScrollAxis::Vertical, 100, 0, 0, 20}, 6);
  layout.SetViewportLength(400);
  layout.SetItemCount(100);
  layout.OnContentPositionChanged(0);
  // Fully in view: no move.
  EXPECT_EQ(layout.EnsureItemVisibleTarget(2), std::nullopt);
  // Below the viewport: it comes in at the trailing edge (with the trailing padding).
  EXPECT_EQ(layout.EnsureItemVisibleTarget(9), 100 + 900 - 400 + 20);
  // Item 0 of a list scrolled far down goes to the leading edge.
  layout.OnContentPositionChanged(5000);
  EXPECT_EQ(layout.EnsureItemVisibleTarget(0), 0);
  for (int out : {-1, 100}) EXPECT_EQ(layout.EnsureItemVisibleTarget(out), std::nullopt);
}

}  // namespace
}  // namespace kit::scroll
