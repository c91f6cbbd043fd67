// The tournaments list at every screen size in both themes and in Russian: all three sections
// with a long name, the ended cards folded and unfolded; the pool's cards keep no old action,
// and the presses reach the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <string>
#include <vector>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "tournaments/ui/tournament_card_widget.h"
#include "tournaments/ui/tournaments_widget.h"

namespace tournaments::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::Section;

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}
std::string Place(int place) {
  const std::string args[] = {std::to_string(place)};
  return core::TryFormatComposite(T("tourn_place"), args).value_or("");
}
std::string Time(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

struct Screen {
  bool application = (kit::ui::testing::EnsureApplication(), true);  // before any widget
  engine::FrameLoop loop;
  engine::TweenManager tweens{loop};
  TournamentsWidget widget{tweens};
};

struct Presses final : views::ITournamentsViewDelegate {
  std::vector<std::string> log;
  void OnBackPressed() override { log.push_back("back"); }
  void OnInfoPressed() override { log.push_back("info"); }
};

// What the presenter gives for the stand-in's tournaments, in the current language.
void Fill(TournamentsWidget& widget) {
  widget.SetTexts({T("tournaments/title"), T("tournaments/current"), T("tournaments/upcoming"),
                   T("tournaments/ended"), T("tournaments/show_more")});
  const std::string ends = T("tournaments/ends_in");
  const std::string starts = T("tournaments/starts_in");
  widget.AddCard({Section::Current, T("tourn_weekly"), "", ends, "", T("tournaments/details")}, {})
      .SetTimerText(Time(259200 - 60));
  widget.AddCard({Section::Current, T("tourn_daily"), "", ends, "", T("tournaments/details")}, {})
      .SetTimerText(Time(43200 - 60));
  widget.AddCard({Section::Future, T("tourn_weekend"), "", starts, "", ""}, {})
      .SetTimerText(Time(90061));
  auto& claiming = widget.AddCard(
      {Section::Past, T("tourn_spring"), "", "", Place(2), T("tournaments/get_prize")}, {});
  claiming.SetRequesting(false);
  widget.AddCard({Section::Past, T("tourn_winter"), "", "", Place(5), T("tournaments/get_prize")},
                 {});
  for (auto s : {Section::Current, Section::Future, Section::Past})
    widget.SetSectionVisible(s, true);
  widget.HideExcessEndedTournaments(1);
}

TEST(TournamentsViews, AllSectionsFoldedAndUnfoldedAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    Screen screen;
    kit::ui::SetLookTheme(screen.widget, theme);
    Fill(screen.widget);
    for (const auto& size : ScreenSizes()) {
      screen.widget.HideExcessEndedTournaments(1);
      const QImage folded = Render(screen.widget, size);
      EXPECT_EQ(folded.size(), size.device);
      EXPECT_FALSE(SaveScreenshot(folded, "tournaments_folded_" + theme_name, size.name).empty());
      EXPECT_TRUE(screen.widget.ShowMoreButton()->isVisible());
      EXPECT_FALSE(screen.widget.Cards(Section::Past)[1]->isVisible());

      QTest::mouseClick(screen.widget.ShowMoreButton(), Qt::LeftButton);
      EXPECT_FALSE(screen.widget.ShowMoreButton()->isVisible());
      EXPECT_TRUE(screen.widget.Cards(Section::Past)[1]->isVisible());
      const QImage open = Render(screen.widget, size);
      EXPECT_FALSE(SaveScreenshot(open, "tournaments_unfolded_" + theme_name, size.name).empty());
    }
  }
}

TEST(TournamentsViews, TheListInRussian) {
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    Screen screen;
    kit::ui::SetLookTheme(screen.widget, theme);
    Fill(screen.widget);
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    EXPECT_FALSE(
        SaveScreenshot(Render(screen.widget, ScreenSizes()[1]), "tournaments", "russian_" + suffix)
            .empty());
  }
  LocalizationManager::Reset();
}

// One ended card shows no show-more button; an empty section hides its heading and cards.
TEST(TournamentsViews, OneEndedCardIsNotFoldedAndHiddenSectionsShowNothing) {
  Screen screen;
  screen.widget.AddCard({Section::Past, "Spring", "", "", "2", "Get"}, {});
  screen.widget.SetSectionVisible(Section::Past, true);
  screen.widget.HideExcessEndedTournaments(1);
  Render(screen.widget, ScreenSizes()[3]);
  EXPECT_FALSE(screen.widget.ShowMoreButton()->isVisible());
  EXPECT_TRUE(screen.widget.Cards(Section::Past)[0]->isVisible());
  screen.widget.SetSectionVisible(Section::Past, false);
  EXPECT_FALSE(screen.widget.Cards(Section::Past)[0]->isVisible());
}

// A card back from the pool runs only its new action; the header buttons reach the delegate.
TEST(TournamentsViews, APooledCardKeepsNoOldActionAndTheButtonsReachTheDelegate) {
  Screen screen;
  Presses presses;
  screen.widget.SetDelegate(&presses);
  std::vector<std::string> log;
  screen.widget.AddCard({Section::Current, "A", "", "", "", "Play"},
                        [&log] { log.push_back("a"); });
  screen.widget.SetSectionVisible(Section::Current, true);
  screen.widget.SetSectionVisible(Section::Past, true);
  auto* first = screen.widget.Cards(Section::Current)[0];
  screen.widget.ClearSection(Section::Current);
  screen.widget.AddCard({Section::Past, "B", "", "", "1", "Get"}, [&log] { log.push_back("b"); });
  ASSERT_EQ(screen.widget.Cards(Section::Past)[0], first);  // the same card, from the pool
  Render(screen.widget, ScreenSizes()[3]);
  QTest::mouseClick(first->PrizeButton(), Qt::LeftButton);
  EXPECT_FALSE(first->DetailsButton()->isVisible());
  first->SetRequesting(true);
  QTest::mouseClick(first->PrizeButton(), Qt::LeftButton);  // spinning: takes no press
  QTest::mouseClick(screen.widget.BackButton(), Qt::LeftButton);
  QTest::mouseClick(screen.widget.InfoButton(), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(presses.log, (std::vector<std::string>{"back", "info"}));
}

}  // namespace
}  // namespace tournaments::ui
