// The tournaments list at every screen size in both themes and in Russian: all three sections
// with a long name, the ended cards folded and unfolded, over the lobby's backdrop and clear of
// its bars; the list drags; the pool's cards keep no old action, and the presses reach the
// delegate.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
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
#include "kit/ui/widgets/card.h"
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

// The screen over the lobby's backdrop, as the client shows it, at one size.
struct StagedScreen {
  bool application = (kit::ui::testing::EnsureApplication(), true);
  engine::FrameLoop loop;
  engine::TweenManager tweens{loop};
  kit::ui::Backdrop stage;
  TournamentsWidget widget{tweens, &stage};

  explicit StagedScreen(kit::ui::Theme theme) { kit::ui::SetLookTheme(stage, theme); }
  QImage Render(const kit::ui::testing::ScreenSize& size) {
    stage.resize(size.window);
    widget.setGeometry(QRect(QPoint(), size.window));
    return kit::ui::testing::Render(stage, size);
  }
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
    StagedScreen screen(theme);
    Fill(screen.widget);
    for (const auto& size : ScreenSizes()) {
      screen.widget.HideExcessEndedTournaments(1);
      const QImage folded = screen.Render(size);
      EXPECT_EQ(folded.size(), size.device);
      EXPECT_FALSE(SaveScreenshot(folded, "tournaments_folded_" + theme_name, size.name).empty());
      EXPECT_TRUE(screen.widget.ShowMoreButton()->isVisible());
      EXPECT_FALSE(screen.widget.Cards(Section::Past)[1]->isVisible());

      QTest::mouseClick(screen.widget.ShowMoreButton(), Qt::LeftButton);
      EXPECT_FALSE(screen.widget.ShowMoreButton()->isVisible());
      EXPECT_TRUE(screen.widget.Cards(Section::Past)[1]->isVisible());
      const QImage open = screen.Render(size);
      EXPECT_FALSE(SaveScreenshot(open, "tournaments_unfolded_" + theme_name, size.name).empty());
    }
  }
}

TEST(TournamentsViews, TheListInRussian) {
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    StagedScreen screen(theme);
    Fill(screen.widget);
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    EXPECT_FALSE(SaveScreenshot(screen.Render(ScreenSizes()[1]), "tournaments", "russian_" + suffix)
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

// The lobby's bars stay over the screen: no part of it reaches the balances at the top right
// or the bottom bar, at any size.
TEST(TournamentsViews, TheScreenLeavesTheLobbysBarsFree) {
  for (const auto& size : ScreenSizes()) {
    SCOPED_TRACE(std::string(size.name));
    StagedScreen screen(kit::ui::Theme::White);
    Fill(screen.widget);
    screen.Render(size);
    const double u = kit::ui::UnitOf(&screen.widget);
    const int w = size.window.width();
    const int h = size.window.height();
    const QRect balances(w - static_cast<int>(484 * u), 0, static_cast<int>(484 * u),
                         static_cast<int>(80 * u));
    const QRect bottom_bar(0, h - static_cast<int>(92 * u), w, static_cast<int>(92 * u));
    for (QWidget* child : screen.widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isHidden()) continue;
      EXPECT_FALSE(child->geometry().intersects(balances)) << child->metaObject()->className();
      EXPECT_FALSE(child->geometry().intersects(bottom_bar)) << child->metaObject()->className();
    }
  }
}

// Dragging a card's body scrolls the list with the pointer; a tap on a card's button still
// presses it and does not scroll.
TEST(TournamentsViews, TheListDragsFromACardAndItsButtonsStillPress) {
  StagedScreen screen(kit::ui::Theme::White);
  int pressed = 0;
  for (int i = 0; i < 5; ++i) {
    screen.widget.AddCard({Section::Current, "Weekly", "", "Ends in", "", "Play"},
                          [&pressed] { ++pressed; });
  }
  screen.widget.SetSectionVisible(Section::Current, true);
  screen.Render(ScreenSizes()[3]);
  QScrollBar& bar = *screen.widget.List()->verticalScrollBar();
  ASSERT_GT(bar.maximum(), 200);
  ASSERT_EQ(bar.value(), 0);

  auto* card = screen.widget.Cards(Section::Current)[1];
  const QPoint body(card->width() / 2, card->height() / 3);  // the name and the timer
  ASSERT_FALSE(card->childAt(body) != nullptr &&
               qobject_cast<QAbstractButton*>(card->childAt(body)) != nullptr);
  QTest::mousePress(card, Qt::LeftButton, {}, body);
  QTest::mouseMove(card, body - QPoint(0, 60));
  QTest::mouseMove(card, body - QPoint(0, 150));
  QTest::mouseRelease(card, Qt::LeftButton, {}, body - QPoint(0, 150));
  EXPECT_EQ(bar.value(), 150);
  // Dragged back down past the top, the list stops at its start.
  QTest::mousePress(card, Qt::LeftButton, {}, body);
  QTest::mouseMove(card, body + QPoint(0, 400));
  QTest::mouseRelease(card, Qt::LeftButton, {}, body + QPoint(0, 400));
  EXPECT_EQ(bar.value(), 0);

  // A small wobble is a tap, not a drag.
  QTest::mousePress(card, Qt::LeftButton, {}, body);
  QTest::mouseMove(card, body - QPoint(0, 3));
  QTest::mouseRelease(card, Qt::LeftButton, {}, body - QPoint(0, 3));
  EXPECT_EQ(bar.value(), 0);
  QTest::mouseClick(card->DetailsButton(), Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(bar.value(), 0);
}

}  // namespace
}  // namespace tournaments::ui
