// A round played through the table widget the way a screen shows it: every repaint the view
// asks for is drawn into one lasting image at the screen's pixel ratio, inside the asked
// region only, as a window's backing store does. At the end that image must equal a fresh
// render of the same table: anything left over is a stale line, a smear or a ghost bone.

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QTransform>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/testing/screen_buffer.h"
#include "kit/ui/testing/view_harness.h"
#include "table/ui/table_hud_widgets.h"
#include "table/ui/table_scene_items.h"
#include "table/ui/table_widget.h"

namespace game::ui {
namespace {

using kit::ui::testing::DifferingPixels;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenBuffer;
using kit::ui::testing::ScreenSize;

struct Round {
  Round() { kit::ui::testing::EnsureApplication(); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  std::function<void()> each_frame;  // what the presenters would send every frame
};

// Runs the frames of `seconds`, each one painted as it would reach the screen.
void Play(Round& r, ScreenBuffer& screen, double seconds) {
  const int frames = static_cast<int>(seconds * 60) + 1;
  for (int i = 0; i < frames; ++i) {
    r.clock.Frame();
    if (r.each_frame) r.each_frame();
    screen.Flush();
  }
}

// The chain of seven as the layout generator lays it, one picture per bone laid.
std::vector<views::DeskLayout> ChainSteps() {
  const std::vector<views::DeskBone> chain = {
      {6, {0, 0}, 90},   {0, {3, 0}, 0},   {1, {-3, 0}, 270}, {7, {6, 0}, 0},
      {8, {-6, 0}, 270}, {13, {9, 0}, 90}, {2, {-9, 0}, 90},
  };
  std::vector<views::DeskLayout> steps;
  for (std::size_t n = 1; n <= chain.size(); ++n) {
    steps.push_back({{chain.begin(), chain.begin() + static_cast<long>(n)}, n > 5 ? 0.8f : 1.0f});
  }
  return steps;
}

TEST(TableRepaintViews, ARoundLeavesNothingStaleOnScreen) {
  const auto sizes = kit::ui::testing::ScreenSizes();
  // The phone at ratio 1.5 and the desktop window at ratio 1.
  for (const ScreenSize& size : {sizes[1], sizes[3]}) {
    for (int players : {2, 4}) {
      SCOPED_TRACE(std::string(size.name) + " " + std::to_string(players) + " players");
      Round r;
      TableWidget table(r.tweens, {});
      table.SetPlayerCount(players);
      Render(table, size);
      ScreenBuffer screen(*table.viewport(), size);
      DeskLayer& desk = table.Desk();
      HandLayer& hand = table.Hand();
      BoneyardLayer& boneyard = table.Boneyard();

      // The turn timers of the local seat and the first opponent run all round, as the panels
      // get them from the presenter (a face every frame, the bar a little shorter each time).
      int frame = 0;
      r.each_frame = [&] {
        ++frame;
        const float left = 1.0f - static_cast<float>(frame % 600) / 600.0f;
        for (int seat : {0, 1}) {
          table.Panel(seat).ShowTimer(
              {true, static_cast<int>(std::ceil(left * 10)), left, left < 0.3f});
        }
      };

      // The deal: the boneyard's slots, seven bones to the hand, the piles filling.
      boneyard.Restock({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
      const std::vector<int> local = {6, 1, 8, 2, 20, 21, 22};
      for (std::size_t i = 0; i < local.size(); ++i) {
        hand.AddBone(local[i]);
        hand.FlyInBone(local[i], 0.05f * static_cast<float>(i));
      }
      for (int seat = 0; seat < players - 1; ++seat) {
        for (int i = 0; i < 7; ++i) table.OpponentHand(seat).AddBone(0.03f * i);
      }
      Play(r, screen, 0.8);

      // The moves: the local player and the opponent by turns, a lift, a draw.
      const auto steps = ChainSteps();
      for (std::size_t n = 0; n < steps.size(); ++n) {
        const int id = steps[n].bones.back().id;
        if (hand.Bone(id) != nullptr) {
          hand.EnableBone(id);
          Play(r, screen, 0.3);
          desk.ShowHighlight({steps[n].bones.front().id, {0, 1}, 0});
          Play(r, screen, 0.1);
          desk.HideHighlights();
          hand.PrepareForTransition(id);
          hand.DisableBones();
        } else {
          table.OpponentHand(0).PrepareForTransition();
        }
        desk.Sync(steps[n]);
        Play(r, screen, 0.4);
        desk.ShowScoreContributions({{id, {0, 1}, 5}});
        Play(r, screen, 0.2);
      }
      boneyard.SetOpen(true);
      Play(r, screen, 0.4);
      boneyard.PrepareBoneForTaking(3);
      hand.AddBone(23);
      hand.FlyInBone(23, 0);
      Play(r, screen, 0.4);
      boneyard.SetOpen(false);
      Play(r, screen, 0.4);

      // The end of the game: the sweep, then every holder cleared.
      desk.HideScoreContributions();
      desk.SweepOffBones();
      Play(r, screen, 0.6);
      desk.Sync({});
      hand.Clear();
      for (int seat = 0; seat < players - 1; ++seat) table.OpponentHand(seat).Clear();
      boneyard.ClearAllBones();
      Play(r, screen, 0.3);

      const QImage shown = screen.Image();
      const QImage fresh = Render(table, size);
      ASSERT_EQ(shown.size(), fresh.size());
      QImage diff;
      const int stale = DifferingPixels(shown, fresh, &diff);
      if (stale > 0) {
        const std::string name = "repaint_" + std::to_string(players) + "p";
        SaveScreenshot(shown, name + "_shown", size.name);
        SaveScreenshot(diff, name + "_stale", size.name);
      }
      EXPECT_EQ(stale, 0);
    }
  }
}

// A seat panel's card is kept as a picture between repaints: each change of the seat's facts
// or of the theme must show on the next render.
TEST(TableRepaintViews, APanelCardShowsEachChangeOfItsSeat) {
  const ScreenSize& size = kit::ui::testing::ScreenSizes()[1];
  Round r;
  TableWidget table(r.tweens, {});
  table.SetPlayerCount(4);
  views::IPlayerPanelView& panel = table.Panel(1);
  // The panel's own pixels: the rest of the table changes with the theme too.
  const auto card = [&] {
    const QImage shown = Render(table, size);
    const QRectF area = dynamic_cast<QGraphicsItem&>(panel).sceneBoundingRect();
    return shown.copy(QTransform::fromScale(size.ratio, size.ratio).mapRect(area).toRect());
  };
  panel.SetUsername("Anna");
  panel.SetAvatarState(views::AvatarState::Disconnected);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"score", [&] { panel.SetScore(35); }},
      {"name", [&] { panel.SetUsername("Boris"); }},
      {"turn", [&] { panel.SetActive(true); }},
      {"avatar state", [&] { panel.SetAvatarState(views::AvatarState::LeftRoom); }},
      {"theme", [&] { table.SetTheme(kit::ui::Theme::Black); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage before = card();
    c.change();
    QImage diff;
    EXPECT_GT(DifferingPixels(card(), before, &diff), 0);
  }
}

// The top bar keeps its pill as a picture too: a new mode or target score shows at once.
TEST(TableRepaintViews, TheTopBarShowsEachNewFact) {
  kit::ui::testing::EnsureApplication();
  TopBarWidget bar;
  bar.SetGameMode("Pairs");
  bar.SetFinalScore(101);
  const QSize size(1280, bar.BarHeight());
  for (const auto& [what, change] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"mode", [&] { bar.SetGameMode("Four"); }},
           {"score", [&] { bar.SetFinalScore(151); }},
       }) {
    SCOPED_TRACE(what);
    const QImage before = Render(bar, size);
    change();
    QImage diff;
    EXPECT_GT(DifferingPixels(Render(bar, size), before, &diff), 0);
  }
}

// A speech bubble is kept as a picture while it shows: new words and a turned tail show.
TEST(TableRepaintViews, ABubbleShowsItsNewWordsAndTail) {
  const ScreenSize& size = kit::ui::testing::ScreenSizes()[1];
  Round r;
  TableWidget table(r.tweens, {});
  BubbleItem bubble(r.tweens, {}, true);
  table.scene()->addItem(&bubble);
  bubble.Place({400, 300}, 1.0);
  bubble.ShowText("Hello", 5);
  for (int i = 0; i < 30; ++i) r.clock.Frame();  // the pop ends
  for (const auto& [what, change] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"words", [&] { bubble.ShowText("Good game", 5); }},
           {"tail", [&] { bubble.SetTailDown(false); }},
       }) {
    SCOPED_TRACE(what);
    const QImage before = Render(table, size);
    change();
    for (int i = 0; i < 30; ++i) r.clock.Frame();
    QImage diff;
    EXPECT_GT(DifferingPixels(Render(table, size), before, &diff), 0);
  }
  table.scene()->removeItem(&bubble);
}

}  // namespace
}  // namespace game::ui
