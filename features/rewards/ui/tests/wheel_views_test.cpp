// The wheel popup at every screen size in both themes and in Russian: the basic and the
// advanced wheel, a spin under way and the result; the spin's course, the lights and the show
// animation on the virtual clock; and the presses reaching the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "rewards/ui/wheel/roulette_button.h"
#include "rewards/ui/wheel/roulette_widget.h"

namespace rewards::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::RouletteLook;

// The clock and the tween manager are both built from the loop, so it is declared before them and
// destroyed after them. Nothing here waits for real time: a test moves the clock itself through
// Advance.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  // Runs whole frames of 1/60 s until the time is covered, so 0.15 s is 9 frames and 0.5 s is 30.
  // The sum of many 1/60 steps is slightly off, and the 1e-9 keeps that error from adding one
  // frame too many. A time that isn't a whole number of frames is rounded up.
  void Advance(double seconds) {
    // In frames, as the client runs, so every tween sees each step.
    for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
      clock.Advance(engine::Seconds(1.0 / 60));
    }
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// The end of a spin goes into the same log as the presses, so a test can check both that it came
// and that nothing else did.
struct Presses final : views::IRouletteViewDelegate {
  std::vector<std::string> log;
  void OnClosePressed() override { log.push_back("close"); }
  void OnSpinPressed() override { log.push_back("spin"); }
  void OnRespinPressed() override { log.push_back("respin"); }
  void OnCollectPressed() override { log.push_back("collect"); }
  void OnSpinFinished() override { log.push_back("finished"); }
};

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// Filled by position from strings; the order must follow the fields of RouletteTexts, as a swap
// would still compile.
views::RouletteTexts Texts() {
  return {T("roulette/title"),      T("roulette/advanced_title"),     T("roulette/collect_btn"),
          T("roulette/respin_btn"), T("roulette/respin_unavailable"), T("roulette/next_free_spin")};
}

// The stand-in's wheel, times `k`.
std::vector<views::RouletteSectorCells> Sectors(int k = 1) {
  // Every amount is multiplied by k, so with k = 3 the 100 coins become 300 and the pair of 1
  // wooden and 50 coins becomes 3 and 150.
  auto n = [k](int v) { return std::to_string(v * k); };
  // Eight sectors, so each takes 360 / 8 = 45 degrees, a figure the angle checks depend on. The
  // last holds two rewards at once, to draw a sector with two cells.
  return {{{"coins", n(100)}},  {{"tickets", n(1)}},
          {{"coins", n(250)}},  {{"xp", n(20)}},
          {{"coins", n(500)}},  {{"tickets", n(3)}},
          {{"coins", n(1000)}}, {{"wooden", n(1)}, {"coins", n(50)}}};
}

// Basic and Advanced are wheels waiting for a press. Spinning and Result start from the basic
// wheel and go on from there.
enum class Moment { Basic, Advanced, Spinning, Result };

struct Scenario {
  std::string name;
  Moment moment;
};

// The view calls the presenter and the set-up make at that moment.
void Apply(Screen& s, RouletteWidget& w, Moment moment) {
  w.SetTexts(Texts());
  const bool advanced = moment == Moment::Advanced;
  w.SetRewards(Sectors(advanced ? 3 : 1));
  w.SetPreset(advanced ? RouletteLook::Advanced : RouletteLook::Basic);
  // The buttons are reset first and then switched on one by one; the calls below rely on that
  // starting point.
  w.ResetAllButtonsStates();
  w.SetSpinState();
  w.SetSpinButtonActive(true);
  w.SetSpinButtonCaption(advanced ? "$0.99" : T("roulette/spin_for_free_btn"));
  w.SetNextSpinCounter("3h 59m");
  w.SetNextSpinCounterActive(advanced);
  w.SetRespinForAdActive(false);
  // Long enough for the popup to grow to full size: the pop-in test finds it complete after 0.4 s.
  // Shoot checks the scale before it takes the picture.
  s.Advance(0.5);  // shown
  // The close button and both button groups go away before the wheel starts, so nothing can be
  // pressed while it turns. At 5 s the wheel is still moving; 13 s covers a whole spin, including
  // its report.
  if (moment == Moment::Spinning || moment == Moment::Result) {
    w.SetCloseButtonActive(false);
    w.DisableSpinState();
    w.DisableResultState();
    w.SpinToIndex(3);
    s.Advance(moment == Moment::Spinning ? 5.0 : 13.0);
  }
  if (moment == Moment::Result) {
    // The close button isn't switched back on here, and Shoot expects it to stay hidden beside the
    // result.
    w.SetResultState();
    w.SetRespinForAdActive(true);
  }
}

// Draws one moment at one size on a wheel of its own and checks which parts are shown. Screen
// comes before the widget because the widget needs the application and the tween manager, and must
// be gone before they are.
void Shoot(const std::string& prefix, kit::ui::Theme theme,
           const kit::ui::testing::ScreenSize& size, Moment moment, const std::string& name) {
  SCOPED_TRACE(prefix + name + " " + std::string(size.name));
  Screen s;
  RouletteWidget widget(s.tweens);
  kit::ui::SetLookTheme(widget, theme);
  Render(widget, size);
  Apply(s, widget, moment);
  EXPECT_DOUBLE_EQ(widget.ShowScale(), 1.0);
  const QImage shot = Render(widget, size);
  SaveScreenshot(shot, "wheel_" + prefix + name, size.name);
  const auto& palette = kit::ui::PaletteFor(theme);
  // The sectors are painted: green for the basic wheel, purple for the advanced one.
  const QColor sector = moment == Moment::Advanced ? QColor(0x6a, 0x3d, 0xb8) : palette.green.face;
  // A low floor, not an exact area: it shows that the sector colour is there in quantity, at any
  // window size.
  EXPECT_GT(ColourShare(shot, sector, 10), 0.01);
  // The buttons of the state lie inside the window, large enough to touch.
  const double unit = kit::ui::UnitOf(&widget);
  const QRect window(QPoint(), widget.size());
  for (QWidget* button :
       {static_cast<QWidget*>(&widget.SpinButton()), static_cast<QWidget*>(&widget.CollectButton()),
        static_cast<QWidget*>(&widget.RespinButton())}) {
    // Just the buttons of the current moment are measured. While the wheel spins, both groups are
    // hidden.
    if (!button->isVisibleTo(&widget)) continue;
    EXPECT_TRUE(window.contains(QRect(button->mapTo(&widget, QPoint()), button->size())));
    // The least height is 48 pixels once the unit is 0.8 or more and shrinks with it below that: a
    // unit of 0.4 gives 48 * 0.5 = 24. One pixel is let off for rounding, so the limits are 47 and
    // 23.
    EXPECT_GE(button->height(), 48 * std::min(1.0, unit / 0.8) - 1);
  }
  EXPECT_EQ(widget.SpinGroupShown(), moment == Moment::Basic || moment == Moment::Advanced);
  EXPECT_EQ(widget.ResultGroupShown(), moment == Moment::Result);
  EXPECT_EQ(widget.CloseButton().isVisibleTo(&widget),
            moment == Moment::Basic || moment == Moment::Advanced);
}

const Scenario kScenarios[] = {{"basic", Moment::Basic},
                               {"advanced", Moment::Advanced},
                               {"spinning", Moment::Spinning},
                               {"result", Moment::Result}};

TEST(WheelViews, BasicAdvancedSpinningAndResultAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white_" : "black_";
    for (const auto& scenario : kScenarios) {
      for (const auto& size : ScreenSizes())
        Shoot(theme_name, theme, size, scenario.moment, scenario.name);
    }
  }
}

TEST(WheelViews, InRussian) {
  // Set for the whole process, hence the return to English after the loop.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& scenario : kScenarios) {
    for (const auto& size : ScreenSizes()) {
      Shoot("russian_", kit::ui::Theme::White, size, scenario.moment, scenario.name);
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

// Follows one spin through its phases by stepping the clock to points set by the view's own timing
// constants, so a change to those constants moves the steps with it.
TEST(WheelViews, TheSpinWindsBackTurnsSettlesOnTheSectorAndReportsOnceAfterTheFlash) {
  Screen s;
  RouletteWidget widget(s.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  Render(widget, {1280, 720});
  widget.SetRewards(Sectors());
  widget.SpinToIndex(3);
  // One frame past the end of the wind-back, when the wheel stands about 22 degrees behind its
  // start, against the direction of the spin.
  s.Advance(views::kWindBackEnd + 1.0 / 60);
  EXPECT_NEAR(widget.SpinnerAngle(), -22, 1.0);
  s.Advance(5.0);
  EXPECT_GT(widget.SpinnerAngle(), 360);
  EXPECT_NE(widget.PointerAngle(), 0);  // ticking over the sectors
  EXPECT_TRUE(presses.log.empty());
  // With the time already run, this must bring the wheel to rest but stay short of the end of the
  // flash, since the log is still checked to be empty after it.
  s.Advance(views::kSettleEnd - 5.5);
  // Five full turns plus the sector: 5 * 360 + 3 * 45 = 1935.
  EXPECT_NEAR(widget.SpinnerAngle(), 1935, 0.5);
  // The flash: every light together.
  s.Advance(0.15);
  EXPECT_GT(widget.LightAlpha(0), 0.5);
  // Two lights apart from each other have the same brightness in the flash; in the chase that
  // follows, lights 0 and 8 must differ.
  EXPECT_DOUBLE_EQ(widget.LightAlpha(0), widget.LightAlpha(9));
  EXPECT_TRUE(presses.log.empty());
  s.Advance(views::kFlashEnd - views::kSettleEnd);
  EXPECT_EQ(presses.log, std::vector<std::string>{"finished"});
  // The angle isn't brought back below 360 after the spin; it keeps its full turns.
  EXPECT_DOUBLE_EQ(widget.SpinnerAngle(), 1935);
  EXPECT_FALSE(widget.Spinning());
  // The chase again: lights one after another.
  s.Advance(0.1);
  EXPECT_NE(widget.LightAlpha(0), widget.LightAlpha(8));
  // Longer than a whole spin, so a second report would have turned up by now.
  s.Advance(14);
  EXPECT_EQ(presses.log.size(), 1u);
  // The log is destroyed before the widget, being declared after it, so the widget has to let go
  // of it first.
  widget.SetDelegate(nullptr);
}

TEST(WheelViews, AStoppedOrReplacedSpinNeverReportsAndTheWinSectorNeedsNoAnimation) {
  Screen s;
  RouletteWidget widget(s.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  Render(widget, {1280, 720});
  widget.SetRewards(Sectors());
  widget.SpinToIndex(1);
  s.Advance(3);
  widget.StopWheel();
  // The time a full spin would have needed. Stopping must cancel the report too, not just the
  // motion.
  s.Advance(13);
  EXPECT_TRUE(presses.log.empty());
  widget.SpinToIndex(2);
  s.Advance(3);
  widget.SpinToIndex(5);  // the first one is killed
  s.Advance(13);
  // Two spins were started, but one report comes: the replaced spin is silent, and the wheel ends
  // on the second target, 1800 + 45 * 5 = 2025 degrees.
  EXPECT_EQ(presses.log, std::vector<std::string>{"finished"});
  EXPECT_DOUBLE_EQ(widget.SpinnerAngle(), 1800 + 45 * 5);
  widget.SetWinSector(6);
  // Sector 6 at 6 * 45 = 270, without the five turns and with no time passed on the clock.
  EXPECT_DOUBLE_EQ(widget.SpinnerAngle(), 270);
  widget.ResetWheel();
  EXPECT_DOUBLE_EQ(widget.SpinnerAngle(), 0);
  EXPECT_DOUBLE_EQ(widget.PointerAngle(), 0);
  widget.SetDelegate(nullptr);
}

TEST(WheelViews, ThePopupPopsInAndThePressesReachTheDelegate) {
  Screen s;
  RouletteWidget widget(s.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  Render(widget, {1280, 720});
  widget.SetTexts(Texts());
  widget.SetRewards(Sectors());
  widget.SetPreset(RouletteLook::Basic);
  // Choosing the preset starts the pop-in from nothing. It is past half size after 0.2 s and
  // complete after 0.4 s.
  EXPECT_DOUBLE_EQ(widget.ShowScale(), 0.0);
  s.Advance(0.2);
  EXPECT_GT(widget.ShowScale(), 0.5);
  s.Advance(0.2);
  EXPECT_DOUBLE_EQ(widget.ShowScale(), 1.0);
  widget.SetSpinState();
  widget.SetSpinButtonActive(true);
  QTest::mouseClick(&widget.SpinButton(), Qt::LeftButton);
  widget.SetSpinButtonActive(false);
  QTest::mouseClick(&widget.SpinButton(), Qt::LeftButton);  // inactive: nothing
  QTest::mouseClick(&widget.CloseButton(), Qt::LeftButton);
  widget.SetResultState();
  widget.SetRespinForAdActive(false);
  QTest::mouseClick(&widget.RespinButton(), Qt::LeftButton);  // no advert: nothing
  widget.SetRespinForAdActive(true);
  QTest::mouseClick(&widget.RespinButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.CollectButton(), Qt::LeftButton);
  // Six clicks and four entries: the two made while the spin and respin buttons were inactive
  // leave no trace.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"spin", "close", "respin", "collect"}));
  widget.SetDelegate(nullptr);
}

// The lobby's wheel button in its three looks, both themes and both languages, and hidden
// while the wheel is locked.
TEST(WheelViews, TheLobbyButtonShowsTheFreeSpinTheOfferAndTheCountdown) {
  kit::ui::testing::EnsureApplication();
  // A null term marks the look that has no caption of its own; it must be tested before T is
  // called, which needs a real string.
  struct Look {
    const char* name;
    views::RouletteButtonState state;
    const char* term;  // none: the countdown's text
    kit::ui::ButtonKind kind;
  };
  const Look looks[] = {
      {"free", views::RouletteButtonState::Basic, "roulette/lobby_spin_free_caption",
       kit::ui::ButtonKind::Green},
      {"offer", views::RouletteButtonState::Advanced, "roulette/lobby_spin_available_caption",
       kit::ui::ButtonKind::Red},
      {"countdown", views::RouletteButtonState::Cooldown, nullptr, kit::ui::ButtonKind::White}};
  for (const auto language :
       {core::LocalizationManager::kEnglish, core::LocalizationManager::kRussian}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(language));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
      for (const Look& look : looks) {
        QWidget stage;
        kit::ui::SetLookTheme(stage, theme);
        // The button starts out white, so the green and the red can only have come from Show. The
        // view is given a button that exists already, as it works on one made elsewhere.
        kit::ui::GameButton button(kit::ui::ButtonKind::White, {}, &stage);
        button.SetIconPath(":/kit/icons/star.svg");
        RouletteButton view(button);
        view.SetActive(true);
        view.Show(look.state, look.term != nullptr ? T(look.term) : "3h 59m");
        EXPECT_EQ(button.Kind(), look.kind);
        // Leaves an even margin of 20 pixels in the picture: 20 + 230 + 20 = 270 across and 20 +
        // 72 + 20 = 112 down.
        button.setGeometry(20, 20, 230, 72);
        const QImage shot = Render(stage, QSize(270, 112));
        SaveScreenshot(shot,
                       "wheel_button_" + std::string(look.name) + "_" + theme_name + "_" +
                           std::string(language),
                       "button");
        view.SetActive(false);
        // isVisibleTo looks at the button's own state below the stage, so a stage that isn't on
        // screen can't make this pass by accident.
        EXPECT_FALSE(button.isVisibleTo(&stage));
      }
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

// The names are those used in the sectors. "Tickets" is given with a capital here and in lower
// case there, and "wooden" leads to the chest picture, so the file name can't simply be derived
// from the reward's name.
TEST(WheelViews, RewardPicturesByName) {
  EXPECT_EQ(RouletteRewardIcon("coins"), ":/kit/icons/coin.svg");
  EXPECT_EQ(RouletteRewardIcon("Tickets"), ":/kit/icons/ticket.svg");
  EXPECT_EQ(RouletteRewardIcon("xp"), ":/kit/icons/star.svg");
  EXPECT_EQ(RouletteRewardIcon("wooden"), ":/kit/icons/chest.svg");
}

}  // namespace
}  // namespace rewards::ui
