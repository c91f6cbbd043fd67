// The lobby screen as a player sees it: background, home tab and bars stacked, with a long
// name, a high balance, every badge and countdown on, at the four screen sizes in both themes,
// saved as screenshots; and the layout rules a player would notice broken (buttons off the
// screen or under the bars, touch targets too small).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <string>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "lobby/ui/lobby_widgets.h"

namespace lobby::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// The three lobby layers in load order, each covering the window.
class LobbyStack final : public QWidget {
 public:
  LobbyStack() {
    background = new LobbyBackgroundWidget;
    background->setParent(this);
    main = new LobbyMainWidget;
    main->setParent(this);
    bars = new LobbyBarsWidget;
    bars->setParent(this);
  }
  void resizeEvent(QResizeEvent*) override {
    for (QWidget* layer : {static_cast<QWidget*>(background), static_cast<QWidget*>(main),
                           static_cast<QWidget*>(bars)}) {
      layer->setGeometry(rect());
    }
  }
  LobbyBackgroundWidget* background;
  LobbyMainWidget* main;
  LobbyBarsWidget* bars;
};

void Fill(LobbyStack& stack) {
  using views::BalancePanel;
  using views::CountdownItem;
  using views::Currency;
  stack.main->SetPlayerName("Konstantin Aleksandrovich the Third");
  stack.main->SetAvatar({"", "KA", ""});
  stack.main->SetLevelText("27");
  stack.main->SetProgress(0.62, false);
  stack.main->SetProgressText("1.2K/2K");
  for (CountdownItem item :
       {CountdownItem::FreeRewards, CountdownItem::DailyMissions, CountdownItem::Vip}) {
    stack.main->SetTimerEnabled(item, true);
  }
  stack.main->SetTimerText(CountdownItem::FreeRewards, "12:48");
  stack.main->SetTimerText(CountdownItem::DailyMissions, "5h 12m");
  stack.main->SetTimerText(CountdownItem::Vip, "1d 1h");
  stack.bars->SetBalance(BalancePanel::Main, Currency::Coins, 1250000000, false);
  stack.bars->SetBalance(BalancePanel::Main, Currency::Tickets, 98765, false);
  stack.bars->SetCollectionBadge(7);
}

TEST(LobbyViews, TheLobbyAtEverySizeInBothThemes) {
  kit::ui::testing::EnsureApplication();
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(std::string(size.name));
      LobbyStack stack;
      kit::ui::SetLookTheme(stack, theme);
      Fill(stack);
      const QImage shot = Render(stack, size);
      const std::string name = std::string(theme == kit::ui::Theme::White ? "white_" : "black_") +
                               std::string(size.name);
      EXPECT_FALSE(SaveScreenshot(shot, "lobby", name).empty());

      // Every button of the home tab lies inside the window, above the bottom bar, and is at
      // least a touch target tall.
      const QRect window(QPoint(0, 0), size.window);
      const double unit = kit::ui::UnitOf(stack.main);
      const QRect bottom_bar = stack.bars->NavButton(views::BottomButton::Home)->geometry();
      const int bar_top =
          stack.bars->NavButton(views::BottomButton::Home)->mapTo(stack.bars, QPoint(0, 0)).y();
      for (views::MainButton button :
           {views::MainButton::Duel, views::MainButton::Tournament, views::MainButton::DailyChest,
            views::MainButton::Roulette, views::MainButton::FreeRewards,
            views::MainButton::DailyMissions, views::MainButton::Vip, views::MainButton::Friends,
            views::MainButton::Mail, views::MainButton::Settings}) {
        QAbstractButton* widget = stack.main->ButtonWidget(button);
        ASSERT_NE(widget, nullptr);
        const QRect area = widget->geometry();
        EXPECT_TRUE(window.contains(area)) << static_cast<int>(button);
        EXPECT_LT(area.bottom(), bar_top) << static_cast<int>(button);
        EXPECT_GE(area.height(), static_cast<int>(48 * unit)) << static_cast<int>(button);
      }
      (void)bottom_bar;
    }
  }
}

}  // namespace
}  // namespace lobby::ui
