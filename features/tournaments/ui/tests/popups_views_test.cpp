// The tournament popups at every size in both themes and in Russian: the leaderboard with 3
// and 20 rows (medals on the first three only), the end popup with 1, 2 and 3 winners; the
// claim button holds the close button while it spins.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/request_button.h"
#include "tournaments/ui/rewards_block_widget.h"
#include "tournaments/ui/tournament_popups_widgets.h"

namespace tournaments::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Reads the current language at each call, so the popups must be filled after the language is set.
std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

// Ten names, reused in turn when there are more rows. The long one has index 5, so it appears at
// places 6 and 16 of the 20 rows and not at all in the lists of 3 or 5.
const std::vector<std::string> kNames = {
    "Marta", "Ilya", "Sofia", "Pavel", "Olga", "Nikolai Konstantinopolsky",
    "Vera",  "Egor", "Anna",  "Boris"};

void FillLeaderboard(TournamentLeaderboardWidget& w, int rows) {
  w.SetTitle(T("tournaments/leaderboard"));
  // The same widget is filled with 3 and then 20 rows for each size, so the old items must go
  // first.
  w.ClearItems();
  for (int i = 0; i < rows; ++i) {
    const int place = i + 1;
    // Places 1, 2 and 3 give the medal index 0, 1 and 2, and every later place gives 3, which
    // means no medal. The score drops by 40 a row and gets its comma after two digits: 12345
    // becomes "12,345" and row 1 "12,305". That needs five digits, which holds up to row index 58
    // (10025). The last row has "07" instead, a very short score.
    w.AddItem({place <= 3 ? place - 1 : 3, std::to_string(place),
               kNames[static_cast<std::size_t>(i) % kNames.size()],
               i == rows - 1 ? "07" : std::to_string(12345 - i * 40).insert(2, ","), ""});
  }
}

// Both popups share one loop and one set of tweens, and each is rendered as a window of its own.
// The application flag stays first because Qt needs the application before the widgets.
struct Popups {
  bool application = (kit::ui::testing::EnsureApplication(), true);
  engine::FrameLoop loop;
  engine::TweenManager tweens{loop};
  TournamentLeaderboardWidget leaderboard;
  TournamentEndPopupWidget end{tweens};
};

void FillEnd(TournamentEndPopupWidget& w, int winners) {
  w.SetTexts({T("tournaments/end_title"), T("tournaments/your_result"), T("tournaments/no_reward"),
              T("tournaments/claim")});
  w.SetTournamentName(T("tourn_spring"));
  // Starts with three empty slots, so the places without a winner stay at their default value.
  std::array<views::LeaderSlot, 3> leaders{};
  const std::array<views::LeaderSlot, 3> all = {views::LeaderSlot{"Olga", "720", ""},
                                                views::LeaderSlot{"Player", "540", ""},
                                                views::LeaderSlot{"Ilya", "300", ""}};
  // Copies the first winners from the full podium: 2 gives Olga and Player and leaves the third
  // slot empty. The count must be from 0 to 3, as the arrays have three places.
  for (int i = 0; i < winners; ++i)
    leaders[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(i)];
  // Passes all three slots each time, so going from 3 winners back to 1 at the next size also
  // empties the other two.
  w.SetLeaders(leaders);
  // Rank 2 with 540 matches the second slot, Player, so the podium and the player's own result
  // agree once there are two winners.
  w.SetMyRankAndRewards({"2", "540", {{0, "", "x2500"}, {7, "", "x15"}}, {}});
  // Stops a spin left by earlier use, so each fill starts with a claim button that takes presses.
  w.SetClaimRequesting(false);
}

TEST(PopupsViews, LeaderboardsAndEndPopupsAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    Popups popups;
    // The two popups are separate top-level widgets, so each needs the theme set on it.
    kit::ui::SetLookTheme(popups.leaderboard, theme);
    kit::ui::SetLookTheme(popups.end, theme);
    for (const auto& size : ScreenSizes()) {
      for (int rows : {3, 20}) {
        FillLeaderboard(popups.leaderboard, rows);
        EXPECT_FALSE(SaveScreenshot(Render(popups.leaderboard, size),
                                    "leaderboard_" + std::to_string(rows) + "_" + theme_name,
                                    size.name)
                         .empty());
      }
      // One, two and three winners cover the podium with two, one and no empty slots.
      for (int winners : {1, 2, 3}) {
        FillEnd(popups.end, winners);
        EXPECT_FALSE(SaveScreenshot(Render(popups.end, size),
                                    "end_popup_" + std::to_string(winners) + "_" + theme_name,
                                    size.name)
                         .empty());
      }
    }
  }
}

TEST(PopupsViews, ThePopupsInRussian) {
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    Popups popups;
    kit::ui::SetLookTheme(popups.leaderboard, theme);
    kit::ui::SetLookTheme(popups.end, theme);
    FillLeaderboard(popups.leaderboard, 5);
    FillEnd(popups.end, 2);
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    EXPECT_FALSE(SaveScreenshot(Render(popups.leaderboard, ScreenSizes()[1]), "leaderboard",
                                "russian_" + suffix)
                     .empty());
    EXPECT_FALSE(
        SaveScreenshot(Render(popups.end, ScreenSizes()[1]), "end_popup", "russian_" + suffix)
            .empty());
  }
  // The language outlives the popups, so it is put back here for the tests that follow.
  LocalizationManager::Reset();
}

// One object serves both popups, and its single OnBackPressed answers for both of them. The log
// doesn't say which popup was pressed; only the order of entries tells.
struct Presses final : views::ILeaderboardDelegate, views::IEndPopupDelegate {
  std::vector<std::string> log;
  void OnBackPressed() override { log.push_back("back"); }
  void OnClaimPressed() override { log.push_back("claim"); }
};

TEST(PopupsViews, MedalsOnlyOnThePodiumAndASpinningClaimHoldsTheCloseButton) {
  Popups popups;
  Presses presses;
  popups.leaderboard.SetDelegate(&presses);
  popups.end.SetDelegate(&presses);
  FillLeaderboard(popups.leaderboard, 5);
  FillEnd(popups.end, 2);
  Render(popups.leaderboard, ScreenSizes()[3]);
  Render(popups.end, ScreenSizes()[3]);
  const auto& rows = popups.leaderboard.Rows();
  // An assertion and not an expectation: with fewer rows the indexing below would read past the
  // end.
  ASSERT_EQ(rows.size(), 5u);
  // Row 2 is place 3, the last with a medal, and row 3 is place 4, the first without, so the two
  // checks sit on either side of the limit.
  EXPECT_TRUE(rows[2]->MedalShown());
  EXPECT_FALSE(rows[3]->MedalShown());
  // With two winners the third podium place must hold an empty slot, not a leftover.
  EXPECT_EQ(popups.end.Podium()[2]->Slot(), views::LeaderSlot{});
  QTest::mouseClick(popups.leaderboard.BackButton(), Qt::LeftButton);
  // From here until the flag is cleared, neither the close button nor the claim button may reach
  // the delegate.
  popups.end.SetClaimRequesting(true);
  QTest::mouseClick(popups.end.BackButton(), Qt::LeftButton);   // held
  QTest::mouseClick(popups.end.ClaimButton(), Qt::LeftButton);  // spinning
  // With the request over, the same two buttons must work again; the next two clicks prove the
  // hold was not permanent.
  popups.end.SetClaimRequesting(false);
  QTest::mouseClick(popups.end.ClaimButton(), Qt::LeftButton);
  QTest::mouseClick(popups.end.BackButton(), Qt::LeftButton);
  // Five clicks leave three entries: the leaderboard's back, then the claim and the end popup's
  // back after the spin. The two clicks during the spin leave nothing, and they are not kept for
  // later either.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"back", "claim", "back"}));
}

}  // namespace
}  // namespace tournaments::ui
