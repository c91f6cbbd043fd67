// The shell mini game's screen at every screen size in both themes and in Russian: short of
// stars, the contents shown, a shuffle under way, the pick and the reveal; every half second of
// one shuffle; the animations' ends on the virtual clock; the presses reaching the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "collections/ui/shell_game/gift_bar_widget.h"
#include "collections/ui/shell_game/mini_game_widget.h"
#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"

namespace collections::ui {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;
using S = MiniGameState;

struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  void Advance(double seconds) {
    for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
      clock.Advance(engine::Seconds(1.0 / 60));
    }
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

struct Events final : views::IMiniGameViewDelegate {
  std::vector<std::string> log;
  void OnStateFinished(MiniGameState state) override {
    log.push_back("finished " + std::to_string(static_cast<int>(state)));
  }
  void OnBoxPressed(int index) override { log.push_back("box " + std::to_string(index)); }
  void OnBackPressed() override { log.push_back("back"); }
};

QString T(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

MiniGameTexts Texts() {
  return {T("shell_game/best_prize"), T("shell_game/collect_stars"), T("shell_game/select_reward"),
          T("shell_game/tap_to_play"), T("shell_game/open_box")};
}

views::PrizeViewData Coins(int value) {
  return {0, "coins", value, true};
}

// The stand-in's game: three shells, a pack as the best prize, level 3.
void Fill(MiniGameWidget& w, int stars) {
  w.SetStarsProgress(stars, 5);
  w.ClearHighestDrop();
  w.AddHighestDrop({5, "gold_pack_s", 1, false});
  w.AddHighestDrop(Coins(2500));
  w.SetRewards({views::PrizeList{Coins(150)}, views::PrizeList{Coins(400), {1, "tickets", 2, true}},
                views::PrizeList{{5, "silver_pack_s", 1, false}}});
  w.SetLevelText(core::LocalizationManager::GetTranslation("level") + " 3");
  w.SetBottomPanelShown(true);
}

enum class Moment { ShortOfStars, Contents, Shuffling, Pick, Reveal };

struct Scenario {
  std::string name;
  Moment moment;
};

const Scenario kScenarios[] = {{"short_of_stars", Moment::ShortOfStars},
                               {"contents", Moment::Contents},
                               {"shuffling", Moment::Shuffling},
                               {"pick", Moment::Pick},
                               {"reveal", Moment::Reveal}};

void Apply(Screen& s, MiniGameWidget& w, Moment moment) {
  Fill(w, moment == Moment::ShortOfStars ? 3 : 5);
  switch (moment) {
    case Moment::ShortOfStars:
      w.SetState(S::IncompleteStars);
      break;
    case Moment::Contents:
      w.SetState(S::ReadyToShuffle);
      s.Advance(0.45);  // the prizes shown above their boxes
      break;
    case Moment::Shuffling:
      w.SetState(S::Shuffling);
      s.Advance(1.5);
      break;
    case Moment::Pick:
      w.SetState(S::ReadyToPick);
      break;
    case Moment::Reveal:
      w.SetState(S::Picking);
      w.SetRewardByIndex(0, {Coins(400), {1, "tickets", 2, true}});
      w.SelectReward(0);
      s.Advance(1.6);
      break;
  }
}

void Shoot(const std::string& prefix, kit::ui::Theme theme,
           const kit::ui::testing::ScreenSize& size, const Scenario& scenario) {
  SCOPED_TRACE(prefix + scenario.name + " " + std::string(size.name));
  Screen s;
  MiniGameWidget widget(s.tweens, Texts());
  kit::ui::SetLookTheme(widget, theme);
  Render(widget, size);
  Apply(s, widget, scenario.moment);
  const QImage shot = Render(widget, size);
  SaveScreenshot(shot, "mini_game_" + prefix + scenario.name, size.name);
  // The boxes' ribbon gold is on screen.
  EXPECT_GT(kit::ui::testing::ColourShare(shot, QColor(0xf4, 0xc4, 0x30), 12), 0.002);
  // The controls of the state lie inside the window.
  const QRect window(QPoint(0, 0), widget.size());
  if (scenario.moment == Moment::Pick) {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(widget.BoxButton(i).isVisible());
      EXPECT_TRUE(window.contains(widget.BoxButton(i).geometry())) << i;
    }
  }
  if (widget.BackButton().isVisible()) {
    EXPECT_TRUE(window.contains(widget.BackButton().geometry()));
  }
}

TEST(MiniGameViews, EveryMomentAtEverySizeInBothThemes) {
  ForEachThemeAndSize(
      [](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        for (const auto& scenario : kScenarios) Shoot(theme_name + "_", theme, size, scenario);
      });
}

TEST(MiniGameViews, InRussian) {
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& size : ScreenSizes()) {
    for (const auto& scenario : kScenarios) {
      Shoot("russian_", kit::ui::Theme::White, size, scenario);
    }
  }
  Screen s;
  MiniGameWidget widget(s.tweens, Texts());
  widget.SetStarsProgress(3, 5);
  widget.SetState(S::IncompleteStars);
  EXPECT_EQ(widget.GuidanceText(), QString::fromUtf8("Соберите 5 звёзд, чтобы играть"));
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(MiniGameViews, OneShuffleEveryHalfSecond) {
  const auto& size = ScreenSizes()[0];
  Screen s;
  MiniGameWidget widget(s.tweens, Texts());
  kit::ui::SetLookTheme(widget, kit::ui::Theme::White);
  Render(widget, size);
  Fill(widget, 5);
  widget.SetState(S::Shuffling);
  for (int frame = 0; frame <= 12; ++frame) {
    const QImage shot = Render(widget, size);
    SaveScreenshot(shot, "mini_game_shuffle_" + std::to_string(frame), size.name);
    s.Advance(0.5);
  }
}

TEST(MiniGameViews, EachAnimatedStateReportsItsEndOnce) {
  Screen s;
  Events events;
  MiniGameWidget widget(s.tweens, Texts());
  widget.resize(1280, 720);
  widget.SetDelegate(&events);
  Fill(widget, 5);

  // The contents: the lids close at 0.9, 1.2 and 1.5 s, the state ends once the last is down.
  widget.SetState(S::ReadyToShuffle);
  EXPECT_FALSE(widget.InputEnabled());
  s.Advance(1.0);
  EXPECT_LT(widget.Pose(0).lid_lift, 1.0);
  EXPECT_DOUBLE_EQ(widget.Pose(2).lid_lift, 1.0);
  s.Advance(0.9);
  EXPECT_EQ(events.log, std::vector<std::string>{"finished 1"});
  EXPECT_TRUE(widget.InputEnabled());

  // The shuffle: shrink (1 s), twenty swaps (4.373 s), gather, pause and burst (0.54 s).
  events.log.clear();
  widget.SetState(S::Shuffling);
  s.Advance(5.8);
  EXPECT_TRUE(events.log.empty());
  s.Advance(0.3);
  EXPECT_EQ(events.log, std::vector<std::string>{"finished 2"});

  // A state change in the middle of an animation ends it without a report.
  events.log.clear();
  widget.SetState(S::Shuffling);
  s.Advance(2.0);
  widget.SetState(S::ReadyToPick);
  s.Advance(6.0);
  EXPECT_TRUE(events.log.empty());
  EXPECT_DOUBLE_EQ(widget.Pose(1).scale, 1.0);

  // A press starts the box's spinner at once and reaches the delegate.
  QTest::mouseClick(&widget.BoxButton(1), Qt::LeftButton);
  EXPECT_TRUE(widget.BoxSpinnerTurning(1));
  EXPECT_EQ(events.log, std::vector<std::string>{"box 1"});
  widget.SetState(S::Picking);
  EXPECT_TRUE(widget.BoxSpinnerTurning(1));
  widget.SetState(S::ReadyToPick);  // an advert without its reward
  EXPECT_FALSE(widget.BoxSpinnerTurning(1));

  // The reveal lasts 3.57 s; Finish keeps the prize on screen.
  events.log.clear();
  widget.SetState(S::Picking);
  widget.SetRewardByIndex(1, {Coins(400)});
  widget.SelectReward(1);
  s.Advance(3.5);
  EXPECT_TRUE(events.log.empty());
  s.Advance(0.15);
  EXPECT_EQ(events.log, std::vector<std::string>{"finished 4"});
  widget.SetState(S::Finish);
  EXPECT_DOUBLE_EQ(widget.Pose(1).prize_alpha, 1.0);
  EXPECT_DOUBLE_EQ(widget.Pose(0).scale, 0.0);

  // Back is shown only where the game allows it, and reaches the delegate.
  events.log.clear();
  QTest::mouseClick(&widget.BackButton(), Qt::LeftButton);
  EXPECT_EQ(events.log, std::vector<std::string>{"back"});
  widget.SetState(S::Shuffling);
  EXPECT_FALSE(widget.BackButton().isVisible());
}

struct BarPresses final : views::IGiftBarViewDelegate {
  int presses = 0;
  void OnGiftBarPressed() override { ++presses; }
};

// The gift bar short of stars and ready, in both languages: its look, caption and press.
TEST(GiftBarViews, TheStarsChooseTheLookAndEveryLookOpensTheGame) {
  for (std::string_view language :
       {core::LocalizationManager::kEnglish, core::LocalizationManager::kRussian}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(language));
    for (auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto& [current, play] : {std::pair{3, false}, std::pair{5, true}}) {
        Screen s;
        BarPresses presses;
        GiftBarWidget bar(s.tweens, {T("play"), T("more_info")});
        bar.SetDelegate(&presses);
        kit::ui::SetLookTheme(bar, theme);
        bar.SetStars(current, 5);
        EXPECT_EQ(bar.PlayLook(), play);
        EXPECT_EQ(bar.StarsText(), QString("%1/5").arg(current));
        const QString caption = play ? T("play") : T("more_info");
        EXPECT_EQ(bar.Button().text().toLower(), caption.toLower());
        EXPECT_TRUE(bar.Button().text().at(0).isUpper());
        const QImage shot = Render(bar, QSize(420, 88));
        SaveScreenshot(shot,
                       "gift_bar_" + std::string(language) + "_" +
                           (theme == kit::ui::Theme::White ? "white_" : "black_") +
                           (play ? "ready" : "short"),
                       "420x88");
        QTest::mouseClick(&bar.Button(), Qt::LeftButton);
        EXPECT_EQ(presses.presses, 1);
        // Preparing: the spinner, and no press gets through.
        bar.SetRequesting(true);
        QTest::mouseClick(&bar.Button(), Qt::LeftButton);
        EXPECT_EQ(presses.presses, 1);
      }
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

}  // namespace
}  // namespace collections::ui
