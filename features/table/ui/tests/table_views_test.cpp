// The table's Qt views at every screen size in both themes: the desk with 1, 7, 15 and 28
// bones (straight runs, then turns), a bone held over the desk with its highlight and preview
// label, a double with a branch off each of its four sides, a two- and a four-player table
// mid-round (hand, piles, panels with a timer, the boneyard open) and the whole table screen
// with stickers and a phrase in the seats' bubbles. The chains are the layout generator's
// pictures of one legal chain, scaled down as the generator scales a chain that outgrows the
// desk.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/testing/view_harness.h"
#include "table/ui/chat_panel_widget.h"
#include "table/ui/game_table_screen.h"
#include "table/ui/table_widget.h"

namespace game::ui {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;

struct Chain {
  int count;
  float scale;
  std::vector<views::DeskBone> bones;
};
const std::vector<Chain>& Chains() {
  static const std::vector<Chain> chains = {
      {1,
       1.000000f,
       {
           {6, {0, 0}, 90},
       }},
      {7,
       1.000000f,
       {
           {6, {9, 0}, 90},
           {0, {6, 0}, 0},
           {1, {3, 0}, 270},
           {7, {0, 0}, 0},
           {8, {-3, 0}, 270},
           {13, {-6, 0}, 0},
           {2, {-9, 0}, 90},
       }},
      {15,
       1.000000f,
       {
           {6, {23, 0}, 90},
           {0, {20, 0}, 0},
           {1, {17, 0}, 270},
           {7, {14, 0}, 0},
           {8, {11, 0}, 270},
           {13, {8, 0}, 0},
           {2, {5, 0}, 90},
           {3, {1, 0}, 270},
           {9, {-3, 0}, 90},
           {10, {-7, 0}, 270},
           {15, {-11, 0}, 90},
           {14, {-15, 0}, 270},
           {18, {-18, 0}, 0},
           {19, {-21, 0}, 270},
           {22, {-24, 0}, 0},
       }},
      {28,
       1.000000f,
       {
           {6, {32, 16}, 90},   {0, {29, 16}, 0},     {1, {26, 16}, 270},   {7, {23, 16}, 0},
           {8, {20, 16}, 270},  {13, {17, 16}, 0},    {2, {14, 16}, 90},    {3, {10, 16}, 270},
           {9, {6, 16}, 90},    {10, {2, 16}, 270},   {15, {-2, 16}, 90},   {14, {-6, 16}, 270},
           {18, {-9, 16}, 0},   {19, {-12, 16}, 270}, {22, {-15, 16}, 0},   {4, {-18, 16}, 90},
           {5, {-22, 16}, 270}, {11, {-26, 16}, 90},  {12, {-30, 16}, 270}, {17, {-31, 13}, 180},
           {16, {-31, 9}, 0},   {20, {-31, 5}, 180},  {21, {-31, 1}, 0},    {24, {-31, -3}, 180},
           {23, {-31, -7}, 0},  {25, {-31, -10}, 90}, {26, {-31, -13}, 0},  {27, {-31, -16}, 90},
       }}};
  return chains;
}

struct Table {
  Table() { kit::ui::testing::EnsureApplication(); }
  void Settle() { clock.Advance(engine::Seconds(1.0)); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// The chain at the largest scale (at most 1) at which its bones, 2 x 4 cells, fit the desk.
views::DeskLayout Fitted(const std::vector<views::DeskBone>& bones, views::DeskCell desk) {
  int x = 0, y = 0;
  for (const auto& bone : bones) {
    x = std::max(x, std::abs(bone.center.x) + 2);
    y = std::max(y, std::abs(bone.center.y) + 2);
  }
  const float scale = std::min({1.0f, desk.x / (2.0f * x), desk.y / (2.0f * y)});
  return {bones, scale};
}

// The table in `theme`, seated for `players`, at the screen's logical window.
void ShowTable(TableWidget& table, kit::ui::Theme theme, int players, QSize window) {
  table.SetTheme(theme);
  table.SetPlayerCount(players);
  table.resize(window);
}

TEST(TableViews, DeskChainsAtEverySizeInBothThemes) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(theme_name + " " + std::string(size.name));
        Table t;
        TableWidget table(t.tweens, {});
        ShowTable(table, theme, 4, size.window);
        for (const auto& chain : Chains()) {
          table.Desk().Sync(Fitted(chain.bones, table.Desk().GetDeskSize()));
          t.Settle();
          ASSERT_NE(table.DeskBone(chain.bones.back().id), nullptr);
          const QImage shot = Render(table, size);
          SaveScreenshot(shot, "desk_" + std::to_string(chain.count) + "_" + theme_name, size.name);
          // Every bone lies inside the desk's area.
          for (const auto& bone : chain.bones) {
            const QPointF at = table.DeskBone(bone.id)->scenePos();
            EXPECT_TRUE(table.IsInsideTableArea({float(at.x()), float(at.y())})) << bone.id;
          }
        }
        // The first bone reads near the size of a hand bone (lying, its height against a
        // standing hand bone's width).
        table.Desk().Sync(Fitted(Chains()[0].bones, table.Desk().GetDeskSize()));
        table.Hand().AddBone(20);
        t.Settle();
        EXPECT_GE(table.DeskBone(6)->sceneBoundingRect().height(),
                  0.8 * table.HandBone(20)->sceneBoundingRect().width());
        // A reset returns every desk bone to the pool.
        table.Desk().Sync({});
        EXPECT_EQ(table.DeskBone(Chains().back().bones.front().id), nullptr);
      });
}

// The double six with a bone against each of its four sides and one more on every branch, as
// the generator lays them (the four bones round the double are its golden picture).
const std::vector<views::DeskBone>& SpinnerBranches() {
  static const std::vector<views::DeskBone> bones = {
      {27, {0, 0}, 0}, {26, {3, 0}, 270}, {24, {-3, 0}, 90}, {21, {0, -4}, 180}, {17, {0, 4}, 0},
      {25, {6, 0}, 0}, {15, {-7, 0}, 90}, {9, {0, -8}, 180}, {2, {0, 8}, 0},
  };
  return bones;
}

TEST(TableViews, DoubleWithFourBranches) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(theme_name + " " + std::string(size.name));
        Table t;
        TableWidget table(t.tweens, {});
        ShowTable(table, theme, 2, size.window);
        table.Desk().Sync({SpinnerBranches(), 1.0f});
        t.Settle();
        SaveScreenshot(Render(table, size), "desk_spinner_" + theme_name, size.name);
        // The branches leave the double on its four sides.
        const QRectF centre = table.DeskBone(27)->sceneBoundingRect();
        EXPECT_LT(table.DeskBone(24)->scenePos().x(), centre.left());
        EXPECT_GT(table.DeskBone(26)->scenePos().x(), centre.right());
        EXPECT_LT(table.DeskBone(17)->scenePos().y(), centre.top());  // up the screen
        EXPECT_GT(table.DeskBone(21)->scenePos().y(), centre.bottom());
      });
}

struct Recorder final : views::ILocalHandViewDelegate {
  void OnBoneTapped(int id) override { taps.push_back(id); }
  void OnBoneSelected(int id) override { selected.push_back(id); }
  void OnBoneReleased(int id, views::TablePoint) override { released.push_back(id); }
  void OnBonesSwapped(int i, int j) override { swaps.emplace_back(i, j); }
  std::vector<int> taps, selected, released;
  std::vector<std::pair<int, int>> swaps;
};

void DealMidRound(Table& t, TableWidget& table, int players) {
  table.SetPlayerCount(players);
  table.Desk().Sync(Fitted(Chains()[2].bones, table.Desk().GetDeskSize()));
  table.Boneyard().Restock({0, 1, 3, 4, 6, 9, 10, 13});
  for (int id : {27, 12, 20, 5, 24, 16, 11}) {
    table.Hand().AddBone(id);
    table.Hand().FlyInBone(id, 0);
  }
  for (int seat = 0; seat < players - 1; ++seat) {
    for (int i = 0; i < 5 - seat; ++i) table.OpponentHand(seat).AddBone(0);
  }
  const char* names[] = {"You", "Mira", "Oleg", "Sana"};
  for (int seat = 0; seat < players; ++seat) {
    table.Panel(seat).SetUsername(names[seat]);
    table.Panel(seat).SetScore(15 * seat + 10);
  }
  table.Hand().EnableBone(20);
  table.Hand().EnableBone(24);
  table.Panel(0).SetActive(true);
  table.Panel(0).ShowTimer({true, 9, 0.62f, false});
  if (players > 2) table.Panel(2).SetAvatarState(views::AvatarState::Disconnected);
  table.Boneyard().SetOpen(true);
  t.Settle();
}

TEST(TableViews, HandDragHighlightAndFullTables) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(theme_name + " " + std::string(size.name));
        for (int players : {2, 4}) {
          Table t;
          TableWidget table(t.tweens, {});
          table.SetTheme(theme);
          table.resize(size.window);
          Recorder recorder;
          table.Hand().SetDelegate(&recorder);
          DealMidRound(t, table, players);
          EXPECT_EQ(table.BoneyardCount(), 8);
          const QImage shot = Render(table, size);
          SaveScreenshot(shot, "table_" + std::to_string(players) + "p_" + theme_name, size.name);
          // Hand bones are touch targets of at least 48 logical pixels.
          const QRectF bone = table.HandBone(27)->sceneBoundingRect();
          EXPECT_GE(bone.width(), 48 * kit::ui::UnitOf(&table));

          // Lift a playable bone over the desk: the end it may join is ringed and labelled.
          const QPoint from = table.mapFromScene(table.HandBone(20)->scenePos());
          const QPoint over = table.mapFromScene(table.DeskBone(22)->scenePos()) + QPoint(0, 40);
          QTest::mousePress(table.viewport(), Qt::LeftButton, {}, from);
          EXPECT_EQ(recorder.selected, (std::vector<int>{20}));
          QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(2, -30)),
                           table.viewport()->mapToGlobal(QPointF(from + QPoint(2, -30))),
                           Qt::NoButton, Qt::LeftButton, {});
          QApplication::sendEvent(table.viewport(), &move);
          QMouseEvent move2(QEvent::MouseMove, QPointF(over),
                            table.viewport()->mapToGlobal(QPointF(over)), Qt::NoButton,
                            Qt::LeftButton, {});
          QApplication::sendEvent(table.viewport(), &move2);
          table.Desk().ShowHighlight({22, {0, -1}, 0});
          table.Desk().ShowPreviewScore({22, {0, -1}, {1, 2}, 10});
          t.clock.Frame();
          if (players == 4) {
            SaveScreenshot(Render(table, size), "drag_" + theme_name, size.name);
          }
          t.clock.Advance(engine::Seconds(0.4));
          QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, over);
          EXPECT_EQ(recorder.released, (std::vector<int>{20}));
          const auto where = table.HandBone(20)->scenePos();
          EXPECT_TRUE(table.IsInsideTableArea({float(where.x()), float(where.y())}));
          table.Hand().ReturnBoneToHand(20);
          t.Settle();
          EXPECT_FALSE(table.IsInsideTableArea({float(table.HandBone(20)->scenePos().x()),
                                                float(table.HandBone(20)->scenePos().y())}));
        }
      });
}

TEST(TableViews, TapsAndSlots) {
  Table t;
  TableWidget table(t.tweens, {});
  Recorder recorder;
  table.Hand().SetDelegate(&recorder);
  DealMidRound(t, table, 2);
  // A quick tap on a playable bone is a tap; on a dimmed one nothing.
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                    table.mapFromScene(table.HandBone(24)->scenePos()));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                    table.mapFromScene(table.HandBone(12)->scenePos()));
  EXPECT_EQ(recorder.taps, (std::vector<int>{24}));
  // Taking slot 3 empties it; the bone waits in the transit for the hand.
  table.Boneyard().PrepareBoneForTaking(3);
  EXPECT_EQ(table.BoneyardCount(), 7);
  EXPECT_TRUE(table.Transit().HasBone());
  table.Hand().AddBone(0);
  EXPECT_FALSE(table.Transit().HasBone());
}

// A tap on a bone that fits both open ends holds it lifted and outlined; the next tap on a
// ringed end lets it go onto that end's bone, a tap elsewhere lets it go back to its slot, and
// the turn's end (the bones disabled) ends the choice. The recorder holds the bones a
// presenter would find ambiguous.
struct Chooser final : views::ILocalHandViewDelegate {
  explicit Chooser(TableWidget& t) : table(t) {}
  void OnBoneTapped(int id) override {
    taps.push_back(id);
    if (id == kBothEnds) table.Hand().HoldForChoice(id);
  }
  void OnBoneSelected(int) override {}
  void OnBoneReleased(int id, views::TablePoint where) override { released.push_back({id, where}); }
  void OnBonesSwapped(int, int) override {}
  static constexpr int kBothEnds = 24;
  TableWidget& table;
  std::vector<int> taps;
  std::vector<std::pair<int, views::TablePoint>> released;
};

TEST(TableViews, ATapOnABoneThatFitsBothEndsWaitsForTheEnd) {
  // The chain's left end is bone 22, its right end bone 6.
  constexpr int kLeft = 22, kRight = 6, kElsewhere = -1, kNothing = -2;
  struct Case {
    const char* name;
    int bone;
    bool turn_ends;  // the timer ends the turn before the second tap
    int second_tap;  // the end's bone, or kElsewhere
    int lands_on;    // the desk bone it is let go onto, kElsewhere back to the hand, kNothing
  };
  const Case cases[] = {
      {"fits one end", 20, false, kLeft, kNothing},
      {"both ends, then the left", Chooser::kBothEnds, false, kLeft, kLeft},
      {"both ends, then the right", Chooser::kBothEnds, false, kRight, kRight},
      {"both ends, then elsewhere", Chooser::kBothEnds, false, kElsewhere, kElsewhere},
      {"both ends, the timer ends the turn", Chooser::kBothEnds, true, kLeft, kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    TableWidget table(t.tweens, {});
    Chooser chooser(table);
    table.Hand().SetDelegate(&chooser);
    DealMidRound(t, table, 2);
    table.Boneyard().SetOpen(false);
    auto tap = [&](QPointF at) {
      QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.mapFromScene(at));
    };
    const QPointF rest = table.HandBone(20)->scenePos();
    tap(table.HandBone(c.bone)->scenePos());
    EXPECT_EQ(chooser.taps, (std::vector<int>{c.bone}));
    table.Desk().ShowHighlight({kLeft, {-1, 0}, 0});
    table.Desk().ShowHighlight({kRight, {1, 0}, 0});
    t.Settle();
    const bool held = c.bone == Chooser::kBothEnds;
    // Held: outlined, and standing above the other playable bone.
    EXPECT_EQ(table.HandBone(c.bone)->Selected(), held);
    if (held) {
      EXPECT_LT(table.HandBone(c.bone)->scenePos().y(), rest.y());
    }
    if (c.turn_ends) table.Hand().DisableBones();
    const QPointF second = c.second_tap == kElsewhere
                               ? QPointF(table.width() / 2, 60)
                               : table.Desk().BoneHalfPoint(table.DeskBone(c.second_tap),
                                                            {c.second_tap == kLeft ? -1 : 1, 0});
    tap(second);
    EXPECT_FALSE(table.HandBone(c.bone)->Selected());
    if (c.lands_on == kNothing) {
      EXPECT_TRUE(chooser.released.empty());
      continue;
    }
    ASSERT_EQ(chooser.released.size(), 1u);
    EXPECT_EQ(chooser.released[0].first, c.bone);
    const views::TablePoint where = chooser.released[0].second;
    if (c.lands_on == kElsewhere) {
      EXPECT_FALSE(table.IsInsideTableArea(where));
    } else {
      EXPECT_EQ(table.Desk().SquaredDistanceToBone(where, c.lands_on), 0.0f);
    }
  }
}

// Nothing overlaps: each opponent's pile, the open boneyard's slots and the chat button keep
// their own places.
TEST(TableViews, PilesBoneyardAndChatButtonKeepApart) {
  for (const auto& size : ScreenSizes()) {
    for (int players : {2, 4}) {
      SCOPED_TRACE(std::string(size.name) + " " + std::to_string(players) + " players");
      Table t;
      GameTableScreen screen(t.tweens, {});
      screen.resize(size.window);
      screen.SetCount(players - 1);
      Render(screen, size);  // laid out at its size before the desk is measured
      DealMidRound(t, screen.Table(), players);
      SaveScreenshot(Render(screen, size), "table_screen_" + std::to_string(players) + "p",
                     size.name);
      TableWidget& table = screen.Table();
      const QRectF chat = screen.Chat().OpenButton()->geometry();
      QRectF slots;
      for (int slot = 0; slot < views::kBoneyardSlots; ++slot) {
        const QPointF at = table.BoneyardSlotPoint(slot);
        EXPECT_FALSE(chat.contains(at)) << slot;
        slots |= QRectF(at, QSizeF(1, 1));
      }
      for (int seat = 0; seat < players - 1; ++seat) {
        EXPECT_FALSE(table.OpponentBounds(seat).intersects(slots)) << seat;
        EXPECT_FALSE(table.OpponentBounds(seat).intersects(chat)) << seat;
      }
    }
  }
}

TEST(TableViews, StickersAndAPhraseInTheSeatBubbles) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(theme_name + " " + std::string(size.name));
        Table t;
        GameTableScreen screen(t.tweens, {});
        screen.SetTheme(theme);
        screen.resize(size.window);
        screen.SetCount(3);
        DealMidRound(t, screen.Table(), 4);
        screen.Bubble(0).ShowSticker("thumbs_up");
        screen.Bubble(1).ShowSticker("laugh");
        screen.Bubble(2).ShowText("Well played!", 3.0f);
        screen.Bubble(3).ShowSticker("fire");
        t.clock.Advance(engine::Seconds(0.5));
        EXPECT_EQ(screen.Bubble(1).Sticker(), QString::fromUtf8("\U0001F602"));
        EXPECT_TRUE(screen.Bubble(2).Sticker().isEmpty());
        SaveScreenshot(Render(screen, size), "table_stickers_" + theme_name, size.name);
      });
}

TEST(TableViews, AStickerReplacesThePhraseAndLeavesAfterItsTime) {
  Table t;
  BubbleItem bubble(t.tweens, {0.2f, 0.2f, 1.5f, 3.0f}, true);
  bubble.ShowText("Hello", 3.0f);
  bubble.ShowSticker("crown");
  t.clock.Advance(engine::Seconds(0.3));
  EXPECT_EQ(bubble.Sticker(), QString::fromUtf8("\U0001F451"));
  EXPECT_DOUBLE_EQ(bubble.scale(), 1.0);
  t.clock.Advance(engine::Seconds(3.2));  // shown, then popped out
  EXPECT_DOUBLE_EQ(bubble.scale(), 0.0);
  // A key outside the catalogue shows nothing, even over a sticker that was up.
  bubble.ShowSticker("crown");
  t.clock.Advance(engine::Seconds(0.3));
  bubble.ShowSticker("../../etc/passwd");
  EXPECT_TRUE(bubble.Sticker().isEmpty());
  EXPECT_DOUBLE_EQ(bubble.scale(), 0.0);
  // Text after a sticker is text again.
  bubble.ShowText("Hi", 1.0f);
  EXPECT_TRUE(bubble.Sticker().isEmpty());
}

}  // namespace
}  // namespace game::ui
