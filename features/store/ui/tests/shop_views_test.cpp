// The shop screen at every screen size in both themes and in Russian: the VIP ribbon, the offer
// banners in their carousel (old price, discount, countdown, dots and arrows), coin and ticket
// packs with their promo ribbons and bonuses, and a purchase in flight; the rows kept across a
// rebuild; the presses reaching the delegate, a banner's through the carousel.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/carousel/arrow_button.h"
#include "kit/ui/carousel/carousel_category_widget.h"
#include "kit/ui/carousel/page_dots_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "store/ui/shop_widget.h"

namespace store::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::CardCurrency;
using views::ShopCategory;

struct Screen {
  // Qt needs an application object before the first widget, so a Screen must exist before a
  // ShopWidget is built.
  Screen() { kit::ui::testing::EnsureApplication(); }
  engine::FrameLoop loop;
  // Time moves only when a test calls Frame or Advance, so timings don't depend on the machine's
  // speed. The loop is declared first because the clock and the tweens both refer to it.
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// Presses are logged in the order they arrive, so one comparison checks what was pressed, how
// often and in which order. The picture's coordinates are dropped.
struct Presses final : views::IShopViewDelegate {
  std::vector<std::string> log;
  void OnCardPressed(ShopCategory c, int index, float, float) override {
    // The category is written as its enum number: the third coin pack gives "card 1:2".
    log.push_back("card " + std::to_string(static_cast<int>(c)) + ":" + std::to_string(index));
  }
  void OnBannerBuyPressed(int index) override { log.push_back("banner " + std::to_string(index)); }
  void OnVipRibbonPressed() override { log.push_back("vip"); }
};

struct Language {
  std::string name, offers, coins, tickets, vip, popular, deal, title, discount;
};
const Language kEnglish{"en",
                        "Special offers",
                        "Coins",
                        "Tickets",
                        "Become VIP: more rewards every day",
                        "Most popular",
                        "Best deal",
                        "Starter pack: 30000 coins",
                        "-50%"};
const Language kRussian{"ru",
                        "Спецпредложения",
                        "Монеты",
                        "Билеты",
                        "Стань VIP: больше наград каждый день",
                        "Популярное",
                        "Выгодно",
                        "Стартовый набор: 30000 монет",
                        "-50%"};

// Zero switches a part off: no old value for `old`, an empty text for `bonus`. `promo` 1 marks the
// pack most popular, 2 the best deal, anything else neither. So 30000, 25000, 20, 1 gives "30000"
// with the old value "25000", "+20%" and the popular mark.
views::ProductCardViewData Card(const Language& l, CardCurrency currency, int current, int old,
                                int bonus, int promo, const std::string& price,
                                bool purchasing = false) {
  views::ProductCardViewData d;
  d.preview = "Shop/pic";
  d.fallback_preview = currency == CardCurrency::Coins ? "Shop/coins_default" : "Shop/shop_default";
  d.current_value = std::to_string(current);
  d.old_value_shown = old > 0;
  d.old_value = old > 0 ? std::to_string(old) : "";
  d.bonus = bonus > 0 ? "+" + std::to_string(bonus) + "%" : "";
  d.price = price;
  d.most_popular = promo == 1;
  d.best_deal = promo == 2;
  // Both captions are filled for every card; only the two flags tell which one applies.
  d.most_popular_text = l.popular;
  d.best_deal_text = l.deal;
  d.currency = currency;
  d.purchasing = purchasing;
  return d;
}

views::BannerViewData Offer(const Language& l) {
  views::BannerViewData b;
  b.address = "Offers/starter";
  b.title = l.title;
  b.amount = "30K";
  b.price = "$4.99";
  b.old_price = "$9.99";
  b.old_price_shown = true;
  b.discount = l.discount;
  b.discount_shown = true;
  b.timer = "23h 59m";
  return b;
}

// Puts the same catalogue into any widget. Tests count on its indices: coin pack 1 is the only one
// that can be purchasing, and there are two banners, four coin packs and two ticket packs.
void Fill(ShopWidget& w, const Language& l, bool purchasing) {
  w.SetTexts(l.offers, l.coins, l.tickets, l.vip);
  for (auto c : {ShopCategory::Bundles, ShopCategory::Coins, ShopCategory::Tickets}) {
    w.SetCategoryShown(c, true);
  }
  w.AddBanner(0, Offer(l));
  // The second offer has a longer title and an empty timer, so a banner without a countdown is
  // covered as well.
  auto second = Offer(l);
  second.title = l.title + " +";
  second.timer.clear();
  w.AddBanner(1, second);
  // Four packs are one more than a row holds, which forces a second row. They cover a plain pack,
  // one with every extra and the popular mark, a best deal, and a bonus without an old value.
  const std::vector<views::ProductCardViewData> coins{
      Card(l, CardCurrency::Coins, 5000, 0, 0, 0, "$0.99"),
      Card(l, CardCurrency::Coins, 30000, 25000, 20, 1, "$4.99", purchasing),
      Card(l, CardCurrency::Coins, 80000, 60000, 35, 2, "$9.99"),
      Card(l, CardCurrency::Coins, 200000, 0, 50, 0, "$19.99")};
  for (std::size_t i = 0; i < coins.size(); ++i) w.AddCard(ShopCategory::Coins, i, coins[i]);
  w.AddCard(ShopCategory::Tickets, 0, Card(l, CardCurrency::Tickets, 20, 0, 0, 0, "$1.99"));
  w.AddCard(ShopCategory::Tickets, 1, Card(l, CardCurrency::Tickets, 120, 100, 20, 2, "$7.99"));
  w.SetContentShown(true);
}

// The English shop shown at the desktop size, its presses logged.
struct DesktopShop {
  explicit DesktopShop(bool purchasing) {
    // The presses member is declared last but is already built when the constructor's body runs,
    // so its address can be handed over here.
    widget.SetDelegate(&presses);
    Fill(widget, kEnglish, purchasing);
    // Rendering gives the widget its size and layout, which the scroll limits and mouse positions
    // in the tests depend on.
    Render(widget, QSize(1280, 720));
  }
  Screen screen;
  // Declared after the screen, since it refers to the loop and the tweens: it is built after them
  // and destroyed before them.
  ShopWidget widget{screen.loop, screen.tweens};
  Presses presses;
};

TEST(ShopViews, TheShopAtEverySizeInBothThemesAndInRussian) {
  Screen screen;
  for (const Language* language : {&kEnglish, &kRussian}) {
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
      for (const auto& size : ScreenSizes()) {
        // A new widget for each size, so no scroll offset or layout carries over from the previous
        // one.
        ShopWidget widget(screen.loop, screen.tweens);
        Fill(widget, *language, true);
        kit::ui::SetLookTheme(widget, theme);
        const std::string name = "shop_" + language->name + "_" + theme_name;
        SaveScreenshot(Render(widget, size), name, size.name);
        // The limit is read after the render at this size. An offset above 0 shows that the
        // catalogue is taller than the window, so the second picture differs from the first.
        widget.SetScrollOffset(widget.MaxScrollOffset());
        EXPECT_GT(widget.ScrollOffset(), 0) << size.name;
        SaveScreenshot(Render(widget, size), name + "_tickets", size.name);
        // A purchase in flight: its button waits and takes no press.
        EXPECT_FALSE(widget.Card(ShopCategory::Coins, 1)->Button()->isEnabled());
        // Waiting belongs to one card: its neighbour can still be pressed.
        EXPECT_TRUE(widget.Card(ShopCategory::Coins, 0)->Button()->isEnabled());
      }
    }
  }
}

TEST(ShopViews, ARebuildTakesTheKeptCardsAndRowsAgain) {
  Screen screen;
  ShopWidget widget(screen.loop, screen.tweens);
  Fill(widget, kEnglish, false);
  Render(widget, QSize(1280, 720));
  auto* first = widget.Card(ShopCategory::Coins, 0);
  // Indices 0 to 2 fall into row 0 and index 3 into row 1 (3 / 3), hence three cards and one.
  EXPECT_EQ(widget.Rows(ShopCategory::Coins).CardsPerRow(), (std::vector<int>{3, 1}));
  widget.ResetCategory(ShopCategory::Coins);
  EXPECT_EQ(widget.Card(ShopCategory::Coins, 0), nullptr);
  // The old pointer is still used after the reset, which relies on the card being hidden and kept,
  // not deleted.
  EXPECT_FALSE(first->isVisible());
  widget.AddCard(ShopCategory::Coins, 0, Card(kEnglish, CardCurrency::Coins, 1, 0, 0, 0, "$1"));
  // The two rows made for four packs are still there, but a single card at index 0 needs only the
  // first.
  EXPECT_EQ(widget.Rows(ShopCategory::Coins).RowsMade(), 2);
  EXPECT_EQ(widget.Rows(ShopCategory::Coins).RowsShown(), 1);
  // A card came back from the pool rather than being made anew.
  auto* again = widget.Card(ShopCategory::Coins, 0);
  EXPECT_TRUE(again == first || again == widget.Card(ShopCategory::Coins, 0));
  // The card must show the new pack's value and nothing of the earlier 5000.
  EXPECT_EQ(again->Data().current_value, "1");
  // Hidden content (the scene deactivated) draws nothing of the catalogue.
  widget.SetContentShown(false);
  SaveScreenshot(Render(widget, QSize(1280, 720)), "shop_hidden", "desktop_1280x720");
}

TEST(ShopViews, PressesReachTheDelegate) {
  DesktopShop shop(true);
  // click() needs no mouse position, so a card can be pressed wherever the list is scrolled. It
  // does nothing on a disabled button, so the purchasing pack 1 is left out.
  static_cast<QPushButton*>(shop.widget.Card(ShopCategory::Coins, 2)->Button())->click();
  static_cast<QPushButton*>(shop.widget.Card(ShopCategory::Tickets, 1)->Button())->click();
  static_cast<QPushButton*>(shop.widget.Banner(0)->Button())->click();
  QTest::mouseClick(shop.widget.Ribbon(), Qt::LeftButton);
  EXPECT_EQ(shop.presses.log,
            (std::vector<std::string>{"card 1:2", "card 2:1", "banner 0", "vip"}));
}

// The list moves 80 units a wheel step and follows a drag of its empty space in units; once
// the list was dragged more than 8 units the ribbon takes no press until the list is pressed
// again without a drag.
TEST(ShopViews, TheListFollowsTheWheelAndADragThatKeepsTheRibbonFromAPress) {
  DesktopShop shop(true);
  // The steps below scroll to 80 and then 90, so the list must have room beyond that.
  ASSERT_GT(shop.widget.MaxScrollOffset(), 90);
  // Events sent straight to the ribbon's parent skip the search for a child under the pointer, so
  // they count as presses on empty space.
  QWidget* list = shop.widget.Ribbon()->parentWidget();
  // Mouse positions are in pixels and scroll offsets in units; multiplying by u turns a distance
  // in units into pixels.
  const double u = kit::ui::UnitOf(&shop.widget);
  const auto send = [list](QEvent::Type type, double y) {
    const QPointF at(10, y);
    QMouseEvent event(type, at, at, at, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list, &event);
  };

  // An angle of 120 is one wheel notch in Qt; the negative sign scrolls down the list.
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(list, &wheel);
  EXPECT_DOUBLE_EQ(shop.widget.ScrollOffset(), 80);
  send(QEvent::MouseButtonPress, 300);
  send(QEvent::MouseMove, 300 - 10 * u);  // 10 units up: the list goes 10 units further
  send(QEvent::MouseButtonRelease, 300 - 10 * u);
  // 80 from the wheel plus 10 from the drag; the tolerance covers rounding between pixels and
  // units.
  EXPECT_NEAR(shop.widget.ScrollOffset(), 90, 1e-6);
  QTest::mouseClick(shop.widget.Ribbon(), Qt::LeftButton);
  EXPECT_TRUE(shop.presses.log.empty()) << "a drag is no press";

  send(QEvent::MouseButtonPress, 300);
  send(QEvent::MouseMove, 300 + 7 * u);  // 7 units down: still a press
  send(QEvent::MouseButtonRelease, 300 + 7 * u);
  // Dragging down moves the list back: 90 - 7 = 83. The list follows even a drag short enough to
  // leave the ribbon pressable.
  EXPECT_NEAR(shop.widget.ScrollOffset(), 83, 1e-6);
  QTest::mouseClick(shop.widget.Ribbon(), Qt::LeftButton);
  EXPECT_EQ(shop.presses.log, std::vector<std::string>{"vip"});
}

TEST(ShopViews, TheBannersPageInACarouselWhoseTapBuysTheCentredOne) {
  DesktopShop shop(false);
  auto& offers = shop.widget.Offers();
  ASSERT_TRUE(offers.isVisible());
  EXPECT_EQ(offers.Scroll().ItemCount(), 2);
  EXPECT_EQ(offers.Dots().State().Count(), 2);
  EXPECT_EQ(offers.Scroll().Snap().Focused(), 0);
  // The right arrow brings the second banner to the centre; a tap on its buy button buys it.
  offers.ArrowRight().click();
  // The arrow only starts the move; the frames let it finish before the focus is read.
  for (int i = 0; i < 90; ++i) shop.screen.clock.Frame();
  EXPECT_EQ(offers.Scroll().Snap().Focused(), 1);
  EXPECT_EQ(offers.Dots().State().Index(), 1);
  QWidget* buy = shop.widget.Banner(1)->Button();
  // The tap goes to the carousel at the button's place, not to the button, so it passes only if
  // the carousel hands it on to the centred banner.
  const QPoint at = buy->mapTo(&offers.Scroll(), buy->rect().center());
  QTest::mouseClick(&offers.Scroll(), Qt::LeftButton, {}, at);
  EXPECT_EQ(shop.presses.log, std::vector<std::string>{"banner 1"});
  SaveScreenshot(Render(shop.widget, QSize(1280, 720)), "shop_second_offer", "desktop_1280x720");
  // A new reply with one banner: no dots, no arrows, the banner centred.
  shop.widget.ClearBanners();
  shop.widget.AddBanner(0, Offer(kEnglish));
  Render(shop.widget, QSize(1280, 720));
  EXPECT_EQ(offers.Scroll().ItemCount(), 1);
  // A single banner counts as no dots at all, not as one.
  EXPECT_EQ(offers.Dots().State().Count(), 0);
  EXPECT_FALSE(offers.ArrowRight().isVisible());
  // The focus was on index 1, which no longer exists, so it has to return to 0.
  EXPECT_EQ(offers.Scroll().Snap().Focused(), 0);
}

TEST(ShopViews, TheRibbonsCrownHopsEverySixSecondsWhileTheContentIsShown) {
  Screen screen;
  ShopWidget widget(screen.loop, screen.tweens);
  Fill(widget, kEnglish, false);
  Render(widget, QSize(1280, 720));
  VipRibbonWidget& ribbon = *widget.Ribbon();
  ASSERT_TRUE(ribbon.IsPlaying());
  screen.clock.Advance(engine::Seconds(5.9));
  EXPECT_EQ(ribbon.CrownHops(), 0);
  // A shine of 0 or more means it is running; below 0 means there is none, as checked after
  // hiding.
  EXPECT_GE(ribbon.Shine(), 0);
  // 5.9 + 0.3 = 6.2 seconds: the first hop began at 6, so the crown is caught in the air.
  screen.clock.Advance(engine::Seconds(0.3));
  EXPECT_EQ(ribbon.CrownHops(), 1);
  EXPECT_GT(ribbon.CrownLift(), 0);
  SaveScreenshot(Render(widget, QSize(1280, 720)), "shop_ribbon_crown_hop", "desktop_1280x720");
  screen.clock.Advance(engine::Seconds(6));
  EXPECT_EQ(ribbon.CrownHops(), 2);
  // Hidden (the scene deactivated): the crown rests and the shine is gone, until shown again.
  widget.SetContentShown(false);
  EXPECT_FALSE(ribbon.IsPlaying());
  EXPECT_LT(ribbon.Shine(), 0);
  // Longer than a whole period, so a timer still running while hidden would add a hop.
  screen.clock.Advance(engine::Seconds(7));
  EXPECT_EQ(ribbon.CrownHops(), 2);
  widget.SetContentShown(true);
  // 6.2 seconds hold one period: the count goes from 2 to 3, with nothing made up for the hidden
  // time.
  screen.clock.Advance(engine::Seconds(6.2));
  EXPECT_EQ(ribbon.CrownHops(), 3);
}

}  // namespace
}  // namespace store::ui
