// The VIP popup at every screen size, in both themes and in Russian: the week, the month and
// the year offer selected, and the popup of a VIP. A tapped tile reports its length; the frame
// fades out of a tile that loses the selection while the new one jumps; a press shows an
// unselected tile's frame; the purchase button waits while a purchase runs; the crown plays
// every six seconds; the links and the back button reach the delegate.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "store/ui/promo_vip_widget.h"
#include "store/ui/vip_offer_tile.h"

namespace store::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::VipDurationType;

std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

struct Presses final : views::IPromoVipViewDelegate {
  std::vector<std::string> log;
  void OnBack() override { log.push_back("back"); }
  void OnPurchase() override { log.push_back("purchase"); }
  void OnCancelSubscription() override { log.push_back("cancel"); }
  void OnTileClicked(VipDurationType d) override {
    log.push_back("tile " + std::to_string(static_cast<int>(d)));
  }
  void OnPrivacyPolicy() override { log.push_back("policy"); }
  void OnTerms() override { log.push_back("terms"); }
};

struct Screen {
  explicit Screen(std::string price_week = "$2.99", std::string price_month = "$7.99",
                  std::string price_year = "$39.99") {
    popup.SetDelegate(&presses);
    popup.SetTexts({T("vip/title"), T("vip/you_are_vip"), T("vip/continue"),
                    T("vip/subscription_info"), T("vip/privacy_policy"), T("vip/terms"),
                    T("vip/cancel_subscription")});
    std::vector<std::string> benefits;
    for (int i = 0; i < 5; ++i) benefits.push_back(T("vip/adv_2.0_" + std::to_string(i)));
    popup.SetBenefits(benefits);
    popup.SetVipActive(false);
    popup.SetPurchaseEnabled(true);
    popup.ClearTiles();
    // The presenter's texts: a week with its free trial, a month without a bonus, a year with.
    popup.ShowTile(
        VipDurationType::Week,
        {T("most_popular"), T("3_days_free") + "\n" + price_week + T("p_week"), T("try_fo_free")});
    popup.ShowTile(VipDurationType::Month, {"", price_month + "\n" + T("p_month"), price_month});
    popup.ShowTile(VipDurationType::Year, {"+50%", price_year + "\n" + T("p_year"), price_year});
    popup.SetTileSelected(VipDurationType::Week, true);
  }
  void Frames(int n) { clock.Frames(n); }

  bool application = (kit::ui::testing::EnsureApplication(), true);
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Presses presses;
  PromoVipWidget popup{tweens};
};

void Select(Screen& s, VipDurationType d) {
  for (int i = 0; i < views::kVipDurationCount; ++i) {
    s.popup.SetTileSelected(static_cast<VipDurationType>(i), static_cast<int>(d) == i);
  }
}

TEST(PromoVipViews, EachOfferSelectedAndTheVipPopupAtEverySize) {
  struct Language {
    std::string_view name;
    std::string_view prefix;
  };
  for (const Language language : {Language{LocalizationManager::kEnglish, ""},
                                  Language{LocalizationManager::kRussian, "ru_"}}) {
    LocalizationManager::SetLanguage(language.name);
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      if (!language.prefix.empty() && theme == kit::ui::Theme::Black) continue;
      const std::string look = theme == kit::ui::Theme::White ? "white" : "black";
      for (const auto& size : ScreenSizes()) {
        const bool ru = !language.prefix.empty();
        Screen s(ru ? "249₽" : "$2.99", ru ? "699₽" : "$7.99", ru ? "3490₽" : "$39.99");
        kit::ui::SetLookTheme(s.popup, theme);
        const struct {
          const char* name;
          VipDurationType duration;
        } offers[] = {{"week", VipDurationType::Week},
                      {"month", VipDurationType::Month},
                      {"year", VipDurationType::Year}};
        for (const auto& offer : offers) {
          Select(s, offer.duration);
          s.Frames(90);  // the jump and the fades are over
          const std::string name =
              std::string(language.prefix) + "promo_vip_" + offer.name + "_" + look;
          EXPECT_FALSE(SaveScreenshot(Render(s.popup, size), name, size.name).empty());
        }
        s.popup.SetVipActive(true);
        EXPECT_FALSE(s.popup.Tile(VipDurationType::Week).isVisible());
        EXPECT_FALSE(SaveScreenshot(Render(s.popup, size),
                                    std::string(language.prefix) + "promo_vip_active_" + look,
                                    size.name)
                         .empty());
      }
    }
  }
  LocalizationManager::SetLanguage(LocalizationManager::kEnglish);
}

TEST(PromoVipViews, ATileJumpsWhenSelectedAndFadesItsFrameWhenNot) {
  Screen s;
  Render(s.popup, ScreenSizes()[3].window);
  VipOfferTile& week = s.popup.Tile(VipDurationType::Week);
  VipOfferTile& year = s.popup.Tile(VipDurationType::Year);
  s.Frames(90);
  EXPECT_DOUBLE_EQ(week.FrameAlpha(), 1);
  QTest::mouseClick(&year, Qt::LeftButton);
  EXPECT_EQ(s.presses.log, (std::vector<std::string>{"tile 2"}));
  Select(s, VipDurationType::Year);
  EXPECT_DOUBLE_EQ(year.FrameAlpha(), 1);  // at once
  s.Frames(6);
  EXPECT_GT(week.FrameAlpha(), 0);
  EXPECT_LT(week.FrameAlpha(), 1);
  EXPECT_GT(year.Scale(), 1);
  s.Frames(24);  // the jump's top, half a second in
  EXPECT_DOUBLE_EQ(week.FrameAlpha(), 0);
  EXPECT_NEAR(year.Scale(), 1.2, 0.01);
  s.Frames(31);
  EXPECT_DOUBLE_EQ(year.Scale(), 1);
  // The same selection again changes nothing.
  Select(s, VipDurationType::Year);
  s.Frames(2);
  EXPECT_DOUBLE_EQ(year.Scale(), 1);
  // Pressing an unselected tile shows its frame until it is let go.
  QTest::mousePress(&week, Qt::LeftButton);
  s.Frames(15);
  EXPECT_DOUBLE_EQ(week.FrameAlpha(), 1);
  QTest::mouseRelease(&week, Qt::LeftButton);
  s.Frames(15);
  EXPECT_DOUBLE_EQ(week.FrameAlpha(), 0);
}

TEST(PromoVipViews, ButtonsLinksAndTheCrownLoop) {
  Screen s;
  Render(s.popup, ScreenSizes()[3].window);
  QPushButton& purchase = s.popup.PurchaseButton();
  QTest::mouseClick(&purchase, Qt::LeftButton);
  for (const char* name : {kVipPolicyName, kVipTermsName, kVipBackName}) {
    auto* button = s.popup.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(s.presses.log, (std::vector<std::string>{"purchase", "policy", "terms", "back"}));
  s.popup.SetPurchaseRequesting(true);
  EXPECT_FALSE(purchase.isEnabled());
  s.popup.SetPurchaseRequesting(false);
  EXPECT_TRUE(purchase.isEnabled());
  s.popup.SetPurchaseEnabled(false);
  EXPECT_FALSE(purchase.isEnabled());

  EXPECT_EQ(s.popup.CrownPlays(), 0);
  s.clock.Advance(engine::Seconds(6.1));
  EXPECT_EQ(s.popup.CrownPlays(), 1);
  EXPECT_GT(s.popup.CrownScale(), 1);
  s.clock.Advance(engine::Seconds(6.6));
  EXPECT_EQ(s.popup.CrownPlays(), 2);
}

}  // namespace
}  // namespace store::ui
