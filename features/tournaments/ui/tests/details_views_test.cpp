// The details screen at every size in both themes and in Russian: the stand-in's weekly cup
// with its boosts (one needing an advert, one selected, the list open) and without boosts; the
// list shows the last boost on top and its entries reach their actions.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "tournaments/ui/details_parts.h"
#include "tournaments/ui/rewards_block_widget.h"
#include "tournaments/ui/tournament_details_widget.h"

namespace tournaments::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::RankBackground;

// Looks the term up in the language set at the time of the call, so a language change shows only
// after the next Fill.
std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

struct Screen {
  // Must stay the first member: it makes the application object that Qt needs before the widget
  // below is built.
  bool application = (kit::ui::testing::EnsureApplication(), true);
  engine::FrameLoop loop;
  engine::TweenManager tweens{loop};
  TournamentDetailsWidget widget{tweens};
};

views::RankRewards Row(int place, int score, std::vector<views::RewardIcon> rewards,
                       RankBackground background) {
  // Puts the place where the three characters {0} stand in the translated pattern. The two T calls
  // give equal strings, so a position found in one fits the other. The term must contain {0} in
  // every language used here, since replace throws std::out_of_range when find gives npos.
  return {T("tourn_place").replace(T("tourn_place").find("{0}"), 3, std::to_string(place)),
          std::to_string(score), std::move(rewards), background};
}

// What the presenter gives for the stand-in's weekly cup.
void Fill(TournamentDetailsWidget& w, bool boosts, std::vector<std::string>* log = nullptr) {
  w.SetTexts({T("tournaments/mode"), T("tournaments/players"), T("tournaments/final_score"),
              T("tournaments/participants"), T("tournaments/prizes"), T("tournaments/my_position"),
              T("tournaments/no_reward"), T("tournaments/play"), T("tournaments/leaderboard")});
  w.SetDetails({T("tourn_weekly"), T("block"), "2", "101", "1240"});
  // Fill runs many times on one widget, so the old rows go first; without this a second fill would
  // show 8 rows and not 4.
  w.ClearRewardsTable();
  w.AddRewardsRow(Row(1, 300, {{0, "", "x5000"}}, RankBackground::Gold));
  w.AddRewardsRow(Row(2, 200, {{0, "", "x2500"}, {1, "", "x5"}}, RankBackground::Silver));
  w.AddRewardsRow(Row(3, 100, {{0, "", "x1000"}}, RankBackground::Bronze));
  // The one row with no rewards, next to rows with one and with two, so each case is in the
  // picture.
  w.AddRewardsRow(Row(4, 50, {}, RankBackground::Default));
  w.SetMyRewards({"#4", "120", {{7, "", "x15"}}, RankBackground::Default});
  w.SetMyAvatar("");
  // Done before the branch, so a fill without boosts also removes the entries left by an earlier
  // fill with them.
  w.ClearBoosters();
  if (!boosts) {
    // Each part of the boost state is emptied by itself, because the widget may still hold the
    // bet, the value and the open list of the fill before.
    w.SetBet({});
    w.SetBoosterValue("");
    w.SetBoostListOpen(false);
    return;
  }
  // The first label has two lines, which makes it the tall and usually the widest case for the
  // entries.
  const std::vector<std::string> texts = {"x1\n" + T("free_boost"), "x2", "x3"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The action copies the index and the log pointer, since it runs on a later click when the
    // loop is over. The log must outlive those clicks; with a null log the entry does nothing.
    auto& entry = w.AddBooster(texts[i], [log, i] {
      if (log) log->push_back("boost " + std::to_string(i));
    });
    // Only the third entry, x3, carries the advert icon.
    entry.SetVideoIconShown(i == 2);
  }
  // Only the first of the three bet slots has an amount; the other two are left empty.
  w.SetBet({views::BetAmount{1, "", "2"}, std::nullopt, std::nullopt});
  // The index follows the order of adding, so 1 is x2. The value on the next line is set
  // separately and has to name the same boost.
  w.SetSelectedBooster(1);
  w.SetBoosterValue("x2");
  w.SetBoostListOpen(true);
}

TEST(DetailsViews, WithAndWithoutBoostsAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    Screen screen;
    kit::ui::SetLookTheme(screen.widget, theme);
    for (const auto& size : ScreenSizes()) {
      // Filled again for each size, because the round before ended with the boosts removed and the
      // list closed.
      Fill(screen.widget, true);
      EXPECT_FALSE(SaveScreenshot(Render(screen.widget, size), "details_boosts_open_" + theme_name,
                                  size.name)
                       .empty());
      // Closes the list and nothing else, so this picture still has the selected boost and its
      // value.
      screen.widget.SetBoostListOpen(false);
      EXPECT_FALSE(
          SaveScreenshot(Render(screen.widget, size), "details_boosts_" + theme_name, size.name)
              .empty());
      Fill(screen.widget, false);
      EXPECT_FALSE(screen.widget.BoostButton()->isVisible());
      EXPECT_FALSE(
          SaveScreenshot(Render(screen.widget, size), "details_no_boosts_" + theme_name, size.name)
              .empty());
    }
  }
}

TEST(DetailsViews, TheDetailsInRussian) {
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    Screen screen;
    kit::ui::SetLookTheme(screen.widget, theme);
    Fill(screen.widget, true);
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    EXPECT_FALSE(
        SaveScreenshot(Render(screen.widget, ScreenSizes()[1]), "details", "russian_" + suffix)
            .empty());
  }
  // The open list's labels are drawn whole at their full size (each entry as wide as its label
  // asks), at every size, and the list stays in the window.
  Screen screen;
  for (const auto& size : ScreenSizes()) {
    Fill(screen.widget, true);
    Render(screen.widget, size);
    for (const auto* entry : screen.widget.BoostEntriesTopDown()) {
      // A label shortened to fit would differ from the full text, so this fails as soon as an
      // entry cuts its words.
      EXPECT_EQ(entry->ShownLabel(), entry->text()) << size.name;
      EXPECT_GE(entry->width(), entry->sizeHint().width()) << size.name;
      // An entry's position is relative to its parent, so it is mapped to the screen widget first;
      // contains then asks for the whole rectangle to lie inside, not just a corner.
      const QRect in_window(entry->mapTo(&screen.widget, QPoint(0, 0)), entry->size());
      EXPECT_TRUE(screen.widget.rect().contains(in_window)) << size.name;
    }
  }
  // Puts the shared language back, or later tests in this process would get Russian texts.
  LocalizationManager::Reset();
}

TEST(DetailsViews, TheLastBoostIsOnTopAndEntriesRunTheirActions) {
  Screen screen;
  std::vector<std::string> log;
  Fill(screen.widget, true, &log);
  Render(screen.widget, ScreenSizes()[3]);
  // Top down is the reverse of the order of adding: entries[0] is x3, entries[1] is x2 and
  // entries[2] is x1.
  const auto entries = screen.widget.BoostEntriesTopDown();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_LT(entries[0]->y(), entries[2]->y());
  EXPECT_EQ(entries[0]->text(), "x3");
  EXPECT_TRUE(entries[0]->VideoIconShown());
  EXPECT_TRUE(entries[1]->Selected());
  EXPECT_FALSE(entries[2]->Selected());
  // Logs "boost 1", the index from adding; in a list of three the middle entry has the same index
  // from both ends.
  QTest::mouseClick(entries[1], Qt::LeftButton);
  // A waiting entry must swallow the press, so "boost 2" never gets into the log.
  entries[0]->SetWaiting(true);
  QTest::mouseClick(entries[0], Qt::LeftButton);  // spinning: no press
  EXPECT_EQ(log, (std::vector<std::string>{"boost 1"}));
  // Fill left the list open, so this press on the boost button has to close it.
  QTest::mouseClick(screen.widget.BoostButton(), Qt::LeftButton);
  EXPECT_FALSE(screen.widget.IsBoostListOpen());
  ASSERT_EQ(screen.widget.Rows().size(), 4u);
  // The pointers in entries were taken before this fill clears the boosts, so they are not to be
  // used after it.
  Fill(screen.widget, true);
  EXPECT_EQ(screen.widget.Rows().size(), 4u) << "rows go back to the pool on every fill";
}

}  // namespace
}  // namespace tournaments::ui
