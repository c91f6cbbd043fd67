// The profile popup at every screen size, in both themes and both languages: a long name with
// a frame and played games, and a new player with no frame and no games; the card fits the
// screen, the default frame shows exactly without a frame, and the close presses reach the
// delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "kit/ui/avatar_frames/avatar_frame_view.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby/ui/profile_popup_widget.h"

namespace lobby::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::StatisticsBlock;

// Counts closes without recording their source: the close button and the area outside the card
// both arrive through OnClosePressed, so the click test can expect just a total.
struct Closes final : views::IProfileViewDelegate {
  int count = 0;
  void OnClosePressed() override { ++count; }
};

// Translates at the moment of the call, so SetLanguage has to run before a fill. The braces fill
// ProfileTexts by position and its fields are all strings: two swapped terms would still compile
// and show under the wrong captions.
views::ProfileTexts Texts() {
  auto t = [](const char* term) { return core::LocalizationManager::GetTranslation(term); };
  return {t("profile/title"), t("profile/quick_games"), t("profile/tournament_games"),
          t("profile/games"), t("profile/wins"),        t("profile/win_rate"),
          t("profile/close")};
}

// Puts the number where the translation has "{0}": a text such as "Level {0}" becomes "Level 87"
// for 87. A translation without the mark comes back unchanged, with no error.
std::string LevelLine(int level) {
  QString text = QString::fromStdString(core::LocalizationManager::GetTranslation("level_value"));
  return text.replace(QStringLiteral("{0}"), QString::number(level)).toStdString();
}

void FillVeteran(ProfilePopupWidget& widget) {
  widget.SetTexts(Texts());
  widget.SetPlayerName("Bartholomew Featherstonehaugh-Cholmondeley");
  widget.SetLevelText(LevelLine(87));
  // The bar and its text are set from separate values that have to be kept in step by hand: 12.4 /
  // 20 = 0.62.
  widget.SetProgress(0.62, "12.4K/20K");
  widget.SetAvatar("", "Bartholomew Featherstonehaugh-Cholmondeley");
  widget.SetStatistics(StatisticsBlock::QuickGames, {"12345", "6789", "55%"});
  widget.SetStatistics(StatisticsBlock::Tournaments, {"321", "107", "34%"});
  // front() needs a non-empty list of built-in frames. Which one it gives doesn't matter here, as
  // the test asks only whether a frame is shown.
  widget.SetAvatarFrame(std::make_shared<core::avatar_frames::AvatarFrameSprite>(
      core::avatar_frames::BuiltInAvatarFrames::All().front()));
}

// The opposite extreme to FillVeteran: a short name, zeros and a null frame, which asks for the
// default one. "0/0" comes with a ready fraction of 0.0, so no division by zero arises.
void FillNewcomer(ProfilePopupWidget& widget) {
  widget.SetTexts(Texts());
  widget.SetPlayerName("Ann");
  widget.SetLevelText(LevelLine(1));
  widget.SetProgress(0.0, "0/0");
  widget.SetAvatar("", "Ann");
  widget.SetStatistics(StatisticsBlock::QuickGames, {"0", "0", "0%"});
  widget.SetStatistics(StatisticsBlock::Tournaments, {"0", "0", "0%"});
  widget.SetAvatarFrame(nullptr);
}

// Two languages, two themes and two players make eight named cases, each run at the harness's
// screen sizes with a newly built widget, so no state carries over from one case to the next.
TEST(ProfilePopupViews, BothPlayersFitEveryScreenInBothThemesAndLanguages) {
  // Qt needs its application object before the first widget is constructed.
  kit::ui::testing::EnsureApplication();
  for (const bool russian : {false, true}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(
        russian ? core::LocalizationManager::kRussian : core::LocalizationManager::kEnglish));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const bool veteran : {true, false}) {
        const std::string name = std::string("profile_") + (veteran ? "framed_" : "new_") +
                                 (theme == kit::ui::Theme::White ? "white" : "black") +
                                 (russian ? "_ru" : "");
        for (const auto& size : ScreenSizes()) {
          SCOPED_TRACE(name + " " + std::string(size.name));
          ProfilePopupWidget widget;
          kit::ui::SetLookTheme(widget, theme);
          veteran ? FillVeteran(widget) : FillNewcomer(widget);
          // Rendering comes before the checks because they read laid-out geometry, and because
          // isVisible() is true only while the widget's ancestors are shown too.
          SaveScreenshot(Render(widget, size), name, size.name);
          EXPECT_TRUE(widget.rect().contains(widget.CardGeometry()));
          // Read together with the next check: a veteran shows the frame image and hides the
          // default frame, a newcomer the reverse, so both or neither showing fails.
          EXPECT_EQ(widget.DefaultFrame().isVisible(), !veteran);
          EXPECT_EQ(widget.FrameView().FrameImage().isVisible(), veteran);
          for (int i = 0; i < 3; ++i) {
            // A figure's own position is relative to its parent, while the card's rectangle is in
            // the popup's coordinates. mapTo carries the figure's corner (0, 0) into the popup's
            // before the two are compared.
            const auto& figure = widget.Figure(StatisticsBlock::Tournaments, i);
            EXPECT_TRUE(widget.CardGeometry().contains(
                QRect(figure.mapTo(&widget, QPoint()), figure.size())));
          }
        }
      }
    }
  }
  // The language belongs to the localization manager, not to the widget, so it would otherwise
  // stay Russian for the tests that follow.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(ProfilePopupViews, ClosePressesReachTheDelegate) {
  kit::ui::testing::EnsureApplication();
  ProfilePopupWidget widget;
  Closes closes;
  widget.SetDelegate(&closes);
  FillNewcomer(widget);
  Render(widget, QSize(1280, 720));
  // Index 2 is the win rate, the last of a block's three figures.
  EXPECT_EQ(widget.Figure(StatisticsBlock::QuickGames, 2).Text(), "0%");
  QTest::mouseClick(&widget.Close(), Qt::LeftButton);
  // Without a position mouseClick presses the widget's centre; (5, 5) presses near the area's top
  // left corner instead.
  QTest::mouseClick(&widget.OutsideArea(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(closes.count, 2);
}

TEST(ProfilePopupViews, EachNewFigureRefillsTheBarFromEmpty) {
  kit::ui::testing::EnsureApplication();
  // The loop, clock and tweens are declared before the widget, so they are destroyed after it.
  // Time moves only by clock.Advance, which keeps the checks independent of the machine's speed.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  ProfilePopupWidget widget(tweens);
  widget.SetProgress(0.5, "5/10");
  EXPECT_EQ(widget.ProgressFraction(), 0.0);
  // The fill must be under way at 0.3 s and finished by 1.3 s in total, which leaves room to tune
  // its pace without touching the test.
  clock.Advance(engine::Seconds(0.3));
  const double filling = widget.ProgressFraction();
  EXPECT_GT(filling, 0.0);
  EXPECT_LT(filling, 0.5);
  clock.Advance(engine::Seconds(1.0));
  EXPECT_DOUBLE_EQ(widget.ProgressFraction(), 0.5);
  // The old fill stands at 0.5, so a bar that merely continued would read 0.5 here and not 0.0.
  widget.SetProgress(0.8, "8/10");
  EXPECT_EQ(widget.ProgressFraction(), 0.0) << "restarts from empty, not from the old fill";
  clock.Advance(engine::Seconds(1.1));
  EXPECT_DOUBLE_EQ(widget.ProgressFraction(), 0.8);
}

}  // namespace
}  // namespace lobby::ui
