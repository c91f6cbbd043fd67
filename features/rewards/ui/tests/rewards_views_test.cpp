// The missions screen and the change-mission popup at every screen size in both themes and in
// Russian: an active, a completed, a VIP-locked and a collecting mission; the popup for coins
// and for an advert. Rows taken away are reused; the presses reach the delegates.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "rewards/ui/change_mission_widget.h"
#include "rewards/ui/daily_missions_widget.h"

namespace rewards::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::MissionRowStatus;

// The loop comes first because the clock and the tween manager are built from it. The constructor
// body makes sure of the application before a test goes on to create widgets, and a Screen
// declared ahead of them outlives them.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// One log for the rows, the missions screen and the change popup. An entry doesn't name its
// sender, so the tests give each click a distinct outcome or rely on the order.
struct Presses final : views::IMissionRowDelegate,
                       views::IDailyMissionsViewDelegate,
                       views::IChangeMissionViewDelegate {
  std::vector<std::string> log;
  void OnCollect() override { log.push_back("collect"); }
  void OnChange() override { log.push_back("change"); }
  void OnMoreInfo() override { log.push_back("more info"); }
  void OnBack() override { log.push_back("back"); }
  void OnClose() override { log.push_back("close"); }
  void OnConfirm() override { log.push_back("confirm"); }
};

// One row of test data, filled by position. The collecting flag comes last and has a default, so
// just the row that waits for a reply needs to name it.
struct MissionRowData {
  std::string term;
  int target;
  int progress;
  MissionRowStatus status;
  views::MissionRewardIcon icon;
  int reward;
  std::string preview;
  bool collecting = false;
};

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

// The rows as the presenter fills them, the texts from the table in the current language.
void Fill(DailyMissionsWidget& widget) {
  // Filled by position from strings, so the order must follow the fields of the widget's texts.
  widget.SetTexts({T("missions/title"), T("missions/reset_in"), T("missions/back"),
                   T("missions/collect"), T("missions/vip_only"), T("more_info")});
  widget.SetTimerText("5h 12m");
  // Builds a description from a translated pattern: the first "{0}" becomes the target and the
  // first "{1}" the name of the game mode. For play_kozel with target 3 it looks up
  // "missions/play_kozel", puts "3" for "{0}" and the translation of "kozel" for "{1}". A pattern
  // without a placeholder is left as it is, and the 3 in each replace is the placeholder's length.
  const auto t = [](const std::string& term, int target) {
    std::string text = LocalizationManager::GetTranslation("missions/" + term);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(target));
    const auto mode = text.find("{1}");
    if (mode != std::string::npos) {
      text.replace(mode, 3,
                   LocalizationManager::GetTranslation(term == "play_kozel" ? "kozel" : "block"));
    }
    return text;
  };
  // The tests address these rows by index: 0 active, 1 completed, 2 locked, 3 completed with its
  // collecting under way. Row 3 also names a picture that doesn't exist, to bring out the default
  // icon. Reordering them means changing the checks.
  const MissionRowData rows[] = {
      {"play_games", 5, 2, MissionRowStatus::Active, views::MissionRewardIcon::Coins, 300, "star"},
      {"play_block_game", 1, 1, MissionRowStatus::Completed, views::MissionRewardIcon::Coins, 100,
       "star"},
      {"play_kozel", 3, 0, MissionRowStatus::Locked, views::MissionRewardIcon::Tickets, 2,
       "trophy"},
      {"play_games", 2, 2, MissionRowStatus::Completed, views::MissionRewardIcon::Tickets, 5,
       "unknown/icon", true},
  };
  for (const MissionRowData& mission : rows) {
    // Inserting at the current count appends, so the rows on screen keep the order of the array.
    auto& row = widget.InsertRow(widget.RowCount());
    row.SetDescription(t(mission.term, mission.target));
    row.SetPreviewImage(mission.preview);
    row.SetStatus(mission.status);
    // Both numbers are cast before dividing, since whole-number division would turn 2 of 5 into 0
    // instead of 0.4. The text beside it reads "2/5". A target must not be zero here.
    row.SetProgress(std::to_string(mission.progress) + "/" + std::to_string(mission.target),
                    static_cast<float>(mission.progress) / static_cast<float>(mission.target));
    row.SetRewardValue(std::to_string(mission.reward));
    row.SetRewardIcon(mission.icon);
    // Only the active mission can be exchanged; the completed and locked rows must not offer it.
    row.SetChangeButtonShown(mission.status == MissionRowStatus::Active);
    row.SetCollecting(mission.collecting);
  }
}

std::string ThemeName(kit::ui::Theme theme) {
  return theme == kit::ui::Theme::White ? "white" : "black";
}

// Each combination gets its own clock, stage and widget, so a failure in one picture can't come
// from the state left by another. The trace names the theme and size, but not the language.
TEST(MissionsViews, EveryLookAtEverySizeInBothThemesAndInRussian) {
  for (const bool russian : {false, true}) {
    ASSERT_TRUE(LocalizationManager::SetLanguage(russian ? LocalizationManager::kRussian
                                                         : LocalizationManager::kEnglish));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto& size : ScreenSizes()) {
        // Russian is drawn at one size only, the second in the list, while English runs through
        // all of them. This adds just two pictures, one for each theme.
        if (russian && size.name != ScreenSizes()[1].name) continue;
        SCOPED_TRACE(ThemeName(theme) + " " + std::string(size.name));
        Screen s;
        // Over the lobby's backdrop, as the client shows it.
        kit::ui::Backdrop stage;
        kit::ui::SetLookTheme(stage, theme);
        // The widget is a child of the stage but lives on the stack. It must be declared after the
        // stage: it is then destroyed first and takes itself off its parent, which would otherwise
        // try to delete it.
        DailyMissionsWidget widget(s.tweens, &stage);
        Fill(widget);
        stage.resize(size.window);
        // No layout ties the two together, so the screen is given the stage's size by hand.
        widget.setGeometry(QRect(QPoint(), size.window));
        const QImage shot = Render(stage, size);
        SaveScreenshot(shot,
                       std::string("missions_") + (russian ? "russian_" : "") + ThemeName(theme),
                       size.name);
        // Each look's own parts.
        const auto& active = widget.RowWidget(0);
        const auto& done = widget.RowWidget(1);
        const auto& locked = widget.RowWidget(2);
        const auto& collecting = widget.RowWidget(3);
        // isVisible is true only when the widget and all its parents are shown, so these checks
        // have to come after the render.
        EXPECT_TRUE(active.ChangeButton().isVisible());
        EXPECT_FALSE(active.CollectButton().isVisible());
        EXPECT_TRUE(active.ProgressText().isVisible());
        EXPECT_TRUE(done.CollectButton().isVisible());
        EXPECT_FALSE(done.ChangeButton().isVisible());
        EXPECT_FALSE(done.RewardShown());  // the amount only on the collect button
        // The reward of row 1, moved from the row itself to its button.
        EXPECT_EQ(done.CollectButton().text(), "100");
        EXPECT_TRUE(locked.MoreInfoButton().isVisible());
        EXPECT_FALSE(locked.ProgressText().isVisible());
        EXPECT_FALSE(locked.CollectButton().isVisible());
        EXPECT_EQ(collecting.IconPath(), ":/kit/icons/star.svg");  // the default icon
        EXPECT_FALSE(collecting.CollectButton().isEnabled());      // waiting for the reply
        EXPECT_EQ(locked.IconPath(), ":/kit/icons/trophy.svg");
        // Every row within the window.
        for (int i = 0; i < widget.RowCount(); ++i) {
          // geometry() is in the parent's coordinates, so subtracting its top left leaves the
          // corner within the row itself, which mapTo then carries over to the screen. A QRect
          // ends on its last pixel: a row 300 wide that starts at 20 gives 299 and then 319, and
          // the window must be at least that wide.
          const QRect row = widget.RowWidget(i).geometry();
          EXPECT_LE(widget.RowWidget(i).mapTo(&widget, row.bottomRight() - row.topLeft()).x(),
                    widget.width());
        }
      }
    }
  }
  // The language is shared by the whole process, so it is put back for the tests that follow.
  LocalizationManager::Reset();
}

TEST(MissionsViews, RowsTakenAwayAreReusedAndThePressesReachTheDelegates) {
  Screen s;
  DailyMissionsWidget widget(s.tweens);
  Fill(widget);
  // The widget has to be laid out before the clicks, as mouseClick without a point aims at the
  // middle of the button.
  Render(widget, ScreenSizes()[3]);
  Presses presses;
  widget.SetDelegate(&presses);
  widget.Row(0).SetDelegate(&presses);
  widget.Row(1).SetDelegate(&presses);
  widget.Row(2).SetDelegate(&presses);
  QTest::mouseClick(&widget.RowWidget(0).ChangeButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.RowWidget(1).CollectButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.RowWidget(2).MoreInfoButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.BackButton(), Qt::LeftButton);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"change", "collect", "more info", "back"}));

  // The pointer is kept across RemoveRow on purpose. A removed row is hidden and goes to the
  // spares, so it stays valid and can be compared with the row handed out next.
  MissionRowWidget* second = &widget.RowWidget(1);
  widget.RemoveRow(1);
  EXPECT_EQ(widget.RowCount(), 3);
  EXPECT_EQ(widget.SpareRows(), 1);
  EXPECT_FALSE(second->isVisible());
  auto& again = widget.InsertRow(0);
  // The cast turns the widget's address into that of its interface part, which may lie elsewhere
  // in the object, so that two pointers of the same type are compared.
  EXPECT_EQ(&again, static_cast<views::IMissionRowView*>(second));
  EXPECT_EQ(&widget.RowWidget(0), second);
  EXPECT_TRUE(second->isVisible());
  // Its former delegate hears nothing more.
  presses.log.clear();
  QTest::mouseClick(&second->CollectButton(), Qt::LeftButton);
  EXPECT_TRUE(presses.log.empty());
  // The reused row used to be the second; now it must lie above the others, so the place on screen
  // follows the index given to InsertRow and not the age of the widget.
  EXPECT_LT(widget.RowWidget(0).geometry().top(), widget.RowWidget(1).geometry().top());
}

TEST(ChangeMissionViews, CoinsAndAdvertAtEverySizeInBothThemesAndInRussian) {
  // Starts from the default language, whatever an earlier test left behind.
  core::LocalizationManager::Reset();
  for (const bool russian : {false, true}) {
    ASSERT_TRUE(LocalizationManager::SetLanguage(russian ? LocalizationManager::kRussian
                                                         : LocalizationManager::kEnglish));
    for (const bool coins : {true, false}) {
      const std::string kind = coins ? "coins" : "advert";
      // As the presenter sets it up: the price after the coin, the advert icon after the text.
      const views::ConfirmButtonData button =
          coins ? views::ConfirmButtonData{"50", views::ChangeCurrencyIcon::Coins, true}
                : views::ConfirmButtonData{T("missions/popup_skip_mission_ad_btn"),
                                           views::ChangeCurrencyIcon::Advert, false};
      for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
        for (const auto& size : ScreenSizes()) {
          if (russian && size.name != ScreenSizes()[1].name) continue;
          SCOPED_TRACE(kind + " " + ThemeName(theme) + " " + std::string(size.name));
          Screen s;
          // Over the missions screen it pops up on.
          kit::ui::Backdrop stage;
          kit::ui::SetLookTheme(stage, theme);
          DailyMissionsWidget missions(s.tweens, &stage);
          Fill(missions);
          // Created after the missions screen under the same parent, so Qt stacks it on top.
          // Swapping the two would hide the popup behind the screen in the pictures.
          ChangeMissionWidget popup(&stage);
          popup.SetTexts({LocalizationManager::GetTranslation("missions/popup_change_title"),
                          LocalizationManager::GetTranslation("missions/popup_change_text")});
          popup.SetupConfirmButton(button);
          stage.resize(size.window);
          missions.setGeometry(QRect(QPoint(), size.window));
          popup.setGeometry(QRect(QPoint(), size.window));
          SaveScreenshot(
              Render(stage, size),
              "change_mission_" + kind + (russian ? "_russian_" : "_") + ThemeName(theme),
              size.name);
          // The third field of the button data decides the side: the icon leads for the coin price
          // and follows the text for the advert.
          EXPECT_EQ(popup.IconFirst(), coins);
          // toStdString gives UTF-8, so the Russian caption can be compared with the translated
          // string byte for byte.
          EXPECT_EQ(popup.Caption().toStdString(), button.caption);
          EXPECT_EQ(popup.IconPath(), coins ? ":/kit/icons/coin.svg" : ":/rewards/advert.svg");
        }
      }
    }
  }
  LocalizationManager::Reset();
}

TEST(ChangeMissionViews, CloseConfirmAndTheDimmedAreaReachTheDelegate) {
  kit::ui::testing::EnsureApplication();
  // This popup takes no tween manager, so the application alone is enough and no Screen is built.
  ChangeMissionWidget popup;
  Render(popup, ScreenSizes()[3]);
  Presses presses;
  popup.SetDelegate(&presses);
  QTest::mouseClick(&popup.ConfirmButton(), Qt::LeftButton);
  QTest::mouseClick(&popup.CloseButton(), Qt::LeftButton);
  QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.rect().center());  // on the card
  // Four clicks give three entries: the confirm button, the close button and the dimmed corner are
  // heard, while the one on the card must not close the popup.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"confirm", "close", "close"}));
}

}  // namespace
}  // namespace rewards::ui
