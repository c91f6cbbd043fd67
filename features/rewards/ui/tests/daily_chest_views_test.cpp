// The daily chest's widgets at every screen size in both themes and in Russian: the popup
// with a chest filling, locked and cooling down (with the rewards hint open), and the lobby's
// chest button showing a chest locked, full and cooling down; the presses reaching the
// delegate and the hint's pop-over.

#include <gtest/gtest.h>

#include <QResizeEvent>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "rewards/ui/daily_chest/chest_lobby_button.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"
#include "rewards/ui/daily_chest/daily_chest_popup_widget.h"

namespace rewards::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

std::string Time(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

// The part of a screenshot that shows `part` of `root`.
QImage Part(const QImage& shot, const QWidget& root, const QWidget& part) {
  // The picture may have more pixels than the widget has units. A 2560-pixel shot of a 1280-wide
  // root gives 2, so a part at (100, 50) is cut from (200, 100).
  const double ratio = static_cast<double>(shot.width()) / root.width();
  const QPoint at = part.mapTo(&root, QPoint());
  return shot.copy(
      QRectF(at.x() * ratio, at.y() * ratio, part.width() * ratio, part.height() * ratio).toRect());
}

std::string Points(int score) {
  return std::to_string(score) + " " + T("daily_chest/daily_chest_score");
}

enum class Moment { Filling, Locked, Cooldown };

struct Scenario {
  const char* name;
  Moment moment;
};

const Scenario kScenarios[] = {
    {"filling", Moment::Filling}, {"locked", Moment::Locked}, {"cooldown", Moment::Cooldown}};

// What the popup's presenter and progress run show at that moment.
void ApplyPopup(DailyChestPopupWidget& w, Moment moment) {
  w.SetTexts({T("daily_chest/title"), T("daily_chest/confirm"), T("daily_chest/rewards_hint"),
              T("daily_chest/claim"), T("daily_chest/claimed")});
  const bool cooling = moment == Moment::Cooldown;
  // The claimed flags follow the moment: none while the first chest fills, the first while the
  // second is locked, and all three in the cooldown.
  w.SetRows(
      {{Points(100), moment != Moment::Filling}, {Points(300), cooling}, {Points(600), cooling}});
  auto& bar = w.Progress();
  if (moment == Moment::Filling) {
    bar.SetLogo(0);
    // The fraction matches the caption, 75 of 100; below, 120 of 300 gives 0.4.
    bar.SetBar(0.75);
    bar.SetCaption("75/100");
  } else if (moment == Moment::Locked) {
    bar.SetLogo(1);
    bar.SetBar(0.4);
    bar.SetCaption("120/300");
    // The hint opens on row 1, the chest in progress, with three rewards to fit into the window.
    w.ShowHint(1, {{0, "coins", "x500"}, {1, "tickets", "x3"}, {3, "pack_wooden", "x1"}});
  } else {
    bar.SetLogoShown(false);
    bar.SetBar(0.0);
    // 11520 seconds, that is 3 hours and 12 minutes.
    bar.SetCaption(Time(3 * 3600 + 12 * 60));
  }
}

void ShootPopup(const std::string& prefix, kit::ui::Theme theme,
                const kit::ui::testing::ScreenSize& size, const Scenario& scenario) {
  SCOPED_TRACE(prefix + scenario.name + " " + std::string(size.name));
  kit::ui::testing::EnsureApplication();
  DailyChestPopupWidget widget;
  kit::ui::SetLookTheme(widget, theme);
  // Rendered once to take on the size, so the state is applied to a popup already laid out; the
  // second render is the one checked.
  Render(widget, size);
  ApplyPopup(widget, scenario.moment);
  const QImage shot = Render(widget, size);
  SaveScreenshot(shot, "daily_chest_popup_" + prefix + scenario.name, size.name);
  // The bar's fill shows while a chest fills.
  const double fill =
      ColourShare(Part(shot, widget, widget.ProgressWidget()), kit::ui::PaletteFor(theme).fill, 10);
  if (scenario.moment == Moment::Cooldown) {
    EXPECT_LT(fill, 0.001);
  } else {
    EXPECT_GT(fill, 0.1);
  }
  // Positions are mapped to the popup's own coordinates because the buttons may sit deeper in its
  // tree; each must lie wholly inside the window.
  const QRect window(QPoint(), widget.size());
  for (const char* name : {kCloseDailyChestName, kConfirmDailyChestName}) {
    auto* button = widget.findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(window.contains(QRect(button->mapTo(&widget, QPoint()), button->size())));
    // The least height is 48 pixels, shrinking with the unit below 0.8, less one for rounding: a
    // unit of 0.8 or more asks for 47, a unit of 0.4 for 23.
    EXPECT_GE(button->height(), 48 * std::min(1.0, kit::ui::UnitOf(&widget) / 0.8) - 1);
  }
  if (scenario.moment == Moment::Locked) {
    const QWidget& hint = widget.HintPopover();
    // isVisibleTo() asks whether the hint would show if the popup did, so the check does not
    // depend on a window on screen.
    EXPECT_TRUE(hint.isVisibleTo(&widget));
    EXPECT_TRUE(window.contains(QRect(hint.mapTo(&widget, QPoint()), hint.size())));
  }
}

// The lobby's chest button where the lobby puts it, with the chest's progress on it.
class LobbyCorner final : public QWidget {
 public:
  // The button has a text and an icon first, so the test can see that the attached progress takes
  // the label's place.
  LobbyCorner() {
    button = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, this);
    button->setText(QString::fromStdString(T("lobby/daily_chest")));
    button->SetIconPath(":/kit/icons/chest.svg");
    progress = &AttachChestProgress(*button);
  }
  // The size comes from the unit, so the button and the progress on it are laid out anew for each
  // screen size.
  void resizeEvent(QResizeEvent*) override {
    const double u = kit::ui::UnitOf(this);
    button->setGeometry(static_cast<int>(24 * u), static_cast<int>(160 * u),
                        static_cast<int>(230 * u), static_cast<int>(72 * u));
  }
  // Both are owned through Qt's parent links, not by this class.
  kit::ui::GameButton* button;
  ChestProgressWidget* progress;
};

void ApplyLobby(ChestProgressWidget& p, Moment moment) {
  // Undoes what the cooldown changes before setting the moment, so the result does not depend on
  // an earlier call.
  p.SetLogoDimmed(false);
  p.SetBarShown(true);
  if (moment == Moment::Filling) {
    p.SetLogo(0);
    // Unlike in the popup, the filling moment is shown here at its limit, 100 of 100.
    p.SetBar(1.0);
    p.SetCaption("100/100");
  } else if (moment == Moment::Locked) {
    p.SetLogo(1);
    p.SetBar(0.4);
    p.SetCaption("120/300");
  } else {
    p.SetLogo(0);
    p.SetBar(0.0);
    // 3661 seconds is 1 hour, 1 minute and 1 second, so each unit of the timer is non-zero.
    p.SetCaption(Time(3661));
    p.SetBarShown(false);
    p.SetLogoDimmed(true);
  }
}

void ShootLobby(const std::string& prefix, kit::ui::Theme theme,
                const kit::ui::testing::ScreenSize& size, const Scenario& scenario) {
  SCOPED_TRACE(prefix + scenario.name + " " + std::string(size.name));
  kit::ui::testing::EnsureApplication();
  LobbyCorner corner;
  kit::ui::SetLookTheme(corner, theme);
  Render(corner, size);
  ApplyLobby(*corner.progress, scenario.moment);
  const QImage shot = Render(corner, size);
  SaveScreenshot(shot, "daily_chest_lobby_" + prefix + scenario.name, size.name);
  // The widget covers the button's face and lets its presses through.
  EXPECT_TRUE(corner.button->rect().contains(corner.progress->geometry()));
  EXPECT_TRUE(corner.progress->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The button's label has to give way, or it would be painted together with the progress.
  EXPECT_FALSE(corner.button->LabelShown());
  const double fill =
      ColourShare(Part(shot, corner, *corner.progress), kit::ui::PaletteFor(theme).fill, 10);
  if (scenario.moment == Moment::Cooldown) {
    EXPECT_LT(fill, 0.001);
  } else {
    // The floor is half the popup's, though the bars here are at least 0.4 full as well.
    EXPECT_GT(fill, 0.05);
  }
}

TEST(DailyChestViews, ThePopupAndTheLobbyWidgetAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white_" : "black_";
    for (const auto& scenario : kScenarios) {
      for (const auto& size : ScreenSizes()) {
        ShootPopup(theme_name, theme, size, scenario);
        ShootLobby(theme_name, theme, size, scenario);
      }
    }
  }
}

TEST(DailyChestViews, InRussian) {
  // The language is shared by the whole process and has to be reset below, or later tests would
  // run in Russian. One theme is enough here, as both are covered above.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& scenario : kScenarios) {
    for (const auto& size : ScreenSizes()) {
      ShootPopup("russian_", kit::ui::Theme::White, size, scenario);
      ShootLobby("russian_", kit::ui::Theme::White, size, scenario);
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

// Rows are logged with their number, so a press that reports the wrong row fails as well.
struct Presses final : views::IDailyChestPopupViewDelegate {
  std::vector<std::string> log;
  void OnClosePressed() override { log.push_back("close"); }
  void OnClaimPressed(int row) override { log.push_back("claim " + std::to_string(row)); }
  void OnHintPressed(int row) override { log.push_back("hint " + std::to_string(row)); }
};

TEST(DailyChestViews, ThePressesReachTheDelegateAndRowsBeyondTheColumnsAreNotShown) {
  kit::ui::testing::EnsureApplication();
  DailyChestPopupWidget widget;
  Presses presses;
  widget.SetDelegate(&presses);
  Render(widget, {1280, 720});
  ApplyPopup(widget, Moment::Filling);
  // Four rows for three columns: the first three must be shown and the fourth dropped. Columns
  // count from 0, so ColumnScore(2) is the third.
  widget.SetRows({{"1", false}, {"2", true}, {"3", false}, {"4", false}});
  EXPECT_EQ(widget.ColumnScore(2), "3");
  EXPECT_TRUE(widget.ColumnClaimed(1));
  EXPECT_FALSE(widget.ColumnClaimed(0));
  widget.SetClaimRequesting(7, true);  // outside the rows: ignored
  // Hint buttons are found by the shared name plus the row number, here the last column.
  widget.findChild<QPushButton*>(QString(kChestHintName) + "2")->click();
  widget.findChild<QPushButton*>(kCloseDailyChestName)->click();
  // Confirm, the close button and a press on the dimmed area all report a close, hence three in
  // the log.
  widget.findChild<QPushButton*>(kConfirmDailyChestName)->click();
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed area
  EXPECT_EQ(presses.log, (std::vector<std::string>{"hint 2", "close", "close", "close"}));
  widget.ShowHint(2, {{0, "coins", "x5"}});
  EXPECT_EQ(widget.HintRow(), 2);
  widget.HideHint();
  // A row of -1 stands for no open hint.
  EXPECT_EQ(widget.HintRow(), -1);
  EXPECT_FALSE(widget.HintPopover().isVisibleTo(&widget));
  widget.SetDelegate(nullptr);
}

}  // namespace
}  // namespace rewards::ui
