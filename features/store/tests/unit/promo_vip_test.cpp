// The VIP popup: the offers built from the shop settings (first selected, rebuilt on each
// opening), the selection, the tile texts per length, continuing as a VIP, a non-VIP and
// without offers, the loader's mirror, the shop reply's VIP list (good, absent, malformed), and
// the presenter between a fake view and the model.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/store_signals.h"
#include "core/localization/localization_manager.h"
#include "core/models/player_global_data.h"
#include "core/signals/app_signals.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "engine/signal_bus.h"
#include "ostrin/value.h"
#include "store/protocol/shop_reply_vip_products.h"
#include "store/vip/promo_vip_presenter.h"
#include "store/vip/vip_commands.h"
#include "store/vip/vip_offer_texts.h"
#include "wire/testing/fake_response_cache.h"

namespace store {
namespace {

using views::VipTileTexts;

// Holds what the shop settings would offer: an unset optional stands for no settings at all, an
// empty list for settings without VIP offers. The opening command fails on the first and succeeds
// on the second, so a test must pick the right one.
class FakeSource final : public IVipProductsSource {
 public:
  std::optional<std::vector<core::VipProductData>> products;
  std::optional<std::vector<core::VipProductData>> VipProducts() override { return products; }
};

// The currency code picks the price and the format wraps it: usd with ${0} turns 7.99 into $7.99.
class FakeClientInfo final : public core::IClientInfo {
 public:
  std::string GetUserId() override { return "u"; }
  std::string GetPlatformString() const override { return "desktop"; }
  std::string GetCurrencyCode() const override { return "usd"; }
  std::string GetCurrencyFormat() const override { return "${0}"; }
  std::string GetCultureInfo() const override { return "en-US"; }
  std::string GetUserEmail() override { return {}; }
  void SetUserEmail(std::string_view) override {}
};

// Carries a rouble price beside the dollar one, so choosing the wrong currency would show in the
// price text.
core::VipProductData Offer(std::string id, int duration, int extra = 0, double usd = 2.99) {
  return {std::move(id), duration, extra, {{"usd", usd}, {"rub", 249.0}}, false};
}

// Lengths are plain numbers, as in the settings: 0 becomes Week, 1 Month and 2 Year.
std::vector<core::VipProductData> WeekMonthYear() {
  return {Offer("vip_week", 0), Offer("vip_month", 1, 20, 7.99), Offer("vip_year", 2, 50, 39)};
}

// Three real commands share one model: handle fills it from source, select moves the selection and
// press acts on it through the bus. The constructor listens where the rest of the game would,
// counting back presses and noting the product ids asked for, so tests check effects and not
// calls. Its handlers capture this, so a World has to stay where it was built.
struct World {
  World() {
    bus->DeclareSignal<core::HardwareBackPressSignal>();
    subscriptions.push_back(bus->Subscribe<core::HardwareBackPressSignal>(
        [this](core::HardwareBackPressSignal&) { ++back_presses; }));
    bus->DeclareSignal<core::PressBuySignal>();
    subscriptions.push_back(bus->Subscribe<core::PressBuySignal>(
        [this](core::PressBuySignal& s) { bought.push_back(s.product_id); }));
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& p : model->Products()) ids.push_back(p->product_id);
    return ids;
  }
  // Lines up index by index with Ids(), so two selected offers, or none, would be visible too.
  std::vector<bool> Selection() const {
    std::vector<bool> selected;
    for (const auto& p : model->Products()) selected.push_back(p->is_selected.Get());
    return selected;
  }

  std::shared_ptr<VipSubscription> model = std::make_shared<VipSubscription>();
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  HandleVipSubscriptionCommand handle{model, source, std::make_shared<FakeClientInfo>()};
  SelectVipSubscriptionCommand select{model};
  PressContinueCommand press{model, player, bus};
  std::vector<engine::Disposable> subscriptions;
  int back_presses = 0;
  std::vector<std::string> bought;  // the purchase flow's requests
};

TEST(PromoVipOffers, BuiltFromTheSettingsFirstSelectedAndRebuiltOnEveryOpening) {
  World w;
  EXPECT_EQ(w.handle.Execute().FailureReason(), core::FailureReason::Unspecified);  // no settings
  EXPECT_EQ(w.model->Products().Count(), 0u);
  w.source->products = WeekMonthYear();
  // Stands for a loader left on by an earlier purchase; opening the popup has to switch it off.
  w.model->IsPurchasing().Set(true);
  ASSERT_TRUE(w.handle.Execute().IsSuccess());
  EXPECT_FALSE(w.model->IsPurchasing().Get());
  EXPECT_EQ(w.Ids(), (std::vector<std::string>{"vip_week", "vip_month", "vip_year"}));
  EXPECT_EQ(w.Selection(), (std::vector<bool>{true, false, false}));
  const auto& month = *w.model->Products()[1];
  EXPECT_EQ(month.duration, VipDurationType::Month);
  EXPECT_EQ(month.extra, 20);
  EXPECT_EQ(month.localized_price, "$7.99");
  // A whole amount is shown without decimals, while a fraction gets two, as 2.5 does further down
  // in becoming $2.50.
  EXPECT_EQ(w.model->Products()[2]->localized_price, "$39");

  // Reopened with another list (and a length the popup has no tile for, left out).
  w.select.Execute(VipDurationType::Year);
  // The odd offer stands first in the list, so the selection has to fall on the first offer kept,
  // and the Year chosen just before must not survive the rebuild.
  w.source->products = {Offer("vip_odd", 7), Offer("vip_month", 1)};
  ASSERT_TRUE(w.handle.Execute().IsSuccess());
  EXPECT_EQ(w.Ids(), (std::vector<std::string>{"vip_month"}));
  EXPECT_EQ(w.Selection(), (std::vector<bool>{true}));
  // Settings without VIP offers: an empty popup.
  w.source->products.emplace();
  // emplace() has set the optional to an empty list, which counts as success, whereas the unset
  // optional at the start of this test was a failure.
  ASSERT_TRUE(w.handle.Execute().IsSuccess());
  EXPECT_EQ(w.model->Products().Count(), 0u);
}

TEST(PromoVipOffers, SelectingALengthSelectsExactlyItsOffer) {
  World w;
  w.source->products = WeekMonthYear();
  w.handle.Execute();
  w.select.Execute(VipDurationType::Year);
  EXPECT_EQ(w.Selection(), (std::vector<bool>{false, false, true}));
  w.select.Execute(VipDurationType::Month);
  EXPECT_EQ(w.Selection(), (std::vector<bool>{false, true, false}));
}

TEST(PromoVipOffers, TileTextsPerLength) {
  // The language is a static setting shared by the process, so it is set here instead of relying
  // on what ran before.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
  struct Case {
    VipDurationType duration;
    int extra;
    bool trial;
    VipTileTexts texts;
  };
  // Week shows its fixed label and ignores the extra; a trial changes its price line and button
  // but leaves Year's texts alone. Month and Year show the extra as +50%, and nothing when it is
  // 0.
  const std::vector<Case> cases = {
      {VipDurationType::Week, 0, true, {"Most popular", "3 days free\n$2.99/week", "Try for free"}},
      {VipDurationType::Week, 50, false, {"Most popular", "$2.99\n/week", "$2.99"}},
      {VipDurationType::Month, 0, false, {"", "$2.99\n/month", "$2.99"}},
      {VipDurationType::Month, 50, false, {"+50%", "$2.99\n/month", "$2.99"}},
      {VipDurationType::Year, 50, true, {"+50%", "$2.99\n/year", "$2.99"}},
      {VipDurationType::Year, 0, false, {"", "$2.99\n/year", "$2.99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.duration)) + " extra " +
                 std::to_string(c.extra));
    EXPECT_EQ(TileTexts(c.duration, "$2.99", c.extra, c.trial), c.texts);
  }
  EXPECT_EQ(ServerPriceText({{"rub", 249.0}}, "rub", "{0}₽"), "249₽");
  EXPECT_EQ(ServerPriceText({{"usd", 2.5}}, "usd", "${0}"), "$2.50");
  // With no price in the requested currency the text is empty; it does not fall back to the dollar
  // price.
  EXPECT_EQ(ServerPriceText({{"usd", 2.5}}, "rub", "{0}₽"), "");
}

TEST(PromoVipContinue, ANonVipBuysTheSelectedOfferAVipClosesAndNoOfferBuysNothing) {
  World w;
  w.source->products = WeekMonthYear();
  w.handle.Execute();
  w.select.Execute(VipDurationType::Month);
  w.press.Execute();
  EXPECT_EQ(w.bought, (std::vector<std::string>{"vip_month"}));
  EXPECT_EQ(w.back_presses, 0);

  // With VIP time left, the same button sends a back press instead of a purchase, though Month is
  // still selected.
  w.player->SetVipTimer(3600);
  w.press.Execute();
  EXPECT_EQ(w.bought.size(), 1u);
  EXPECT_EQ(w.back_presses, 1);

  // Back to a non-VIP, now with nothing selected: the command still succeeds, but neither a
  // purchase nor another back press goes out.
  w.player->SetVipTimer(0);
  w.source->products.emplace();
  w.handle.Execute();
  EXPECT_TRUE(w.press.Execute().IsSuccess());
  EXPECT_EQ(w.bought.size(), 1u);
  EXPECT_EQ(w.back_presses, 0 + 1);
}

TEST(PromoVipContinue, TheLoaderMirrorRunsOnlyInThePopup) {
  World w;
  auto guard = std::make_shared<core::ExecutionGuard>();
  // Run() goes through the executor, which is built on the guard. Until the PromoVip context is
  // activated the call has no effect and the flag stays off; afterwards it copies its argument
  // into IsPurchasing.
  SetVipPurchasingLoaderCommand loader(w.model);
  loader.SetExecutor(std::make_shared<core::CommandExecutor>(guard));
  loader.Run(true);
  EXPECT_FALSE(w.model->IsPurchasing().Get());
  guard->ActivateContext(core::ExecutionContext::PromoVip);
  loader.Run(true);
  EXPECT_TRUE(w.model->IsPurchasing().Get());
  loader.Run(false);
  EXPECT_FALSE(w.model->IsPurchasing().Get());
}

TEST(ShopReplyVipProducts, ReadsTheListAndTurnsABadOneIntoNoOffers) {
  auto cache = std::make_shared<core::testing_support::FakeResponseCache>();
  protocol::ShopReplyVipProducts source(cache);
  EXPECT_EQ(source.VipProducts(), std::nullopt);  // no shop reply yet

  // Files the value under byte key 0 of a table and caches that table as the shop reply, so the
  // next read sees this value.
  const auto reply = [&](ostrin::Value value) {
    ostrin::OstrinHashtable table;
    table.Set(ostrin::Value::Byte(0), std::move(value));
    cache->Cache(core::ResponseKey::Shop(), std::move(table));
  };
  reply(ostrin::Value::String(
      R"({"vip_products": [{"product_id": "vip_week", "duration_type": 0, "extra": 0,)"
      R"( "prices": {"usd": 2.99}, "free_trial": true}, {"product_id": "vip_year",)"
      R"( "duration_type": 2, "extra": 50, "prices": {}}]})"));
  // The second offer omits free_trial and has no prices, yet it is read: the flag defaults to
  // false and an empty price table is accepted.
  const auto products = source.VipProducts();
  ASSERT_TRUE(products.has_value());
  ASSERT_EQ(products->size(), 2u);
  EXPECT_TRUE((*products)[0].free_trial);
  EXPECT_FALSE((*products)[1].free_trial);
  EXPECT_EQ((*products)[1].extra, 50);

  // One bad offer, a list of the wrong type, text that is not JSON, and a reply that is not text.
  // The result is a set but empty list, unlike the unset one before the first reply, so the
  // opening command would succeed with an empty popup rather than fail.
  const std::vector<ostrin::Value> bad = {
      ostrin::Value::String(R"({"vip_products": [{"product_id": 5}]})"),
      ostrin::Value::String(R"({"vip_products": "none"})"), ostrin::Value::String("not json"),
      ostrin::Value::Int(3)};
  for (const auto& value : bad) {
    // Created per round, so the single warning counted below belongs to this value alone.
    engine::LogCapture log;
    reply(value);
    const auto read = source.VipProducts();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(log.Records("store", engine::LogLevel::kWarning).size(), 1u);
  }
}

// Records what the popup was told.
class FakePromoVipView final : public views::IPromoVipView {
 public:
  views::IPromoVipViewDelegate* delegate = nullptr;
  std::map<VipDurationType, VipTileTexts> tiles;
  std::map<VipDurationType, bool> selected;
  std::vector<std::string> benefits;
  // Optional, so that a test can tell a false that was passed in from no call at all.
  std::optional<bool> vip, requesting, enabled, cancel_shown;

  void SetDelegate(views::IPromoVipViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::PromoVipTexts&) override {}
  void SetBenefits(const std::vector<std::string>& b) override { benefits = b; }
  // Drops the selection marks with the tiles; otherwise a length no longer on offer would keep its
  // old mark.
  void ClearTiles() override {
    tiles.clear();
    selected.clear();
  }
  void ShowTile(VipDurationType d, const VipTileTexts& t) override { tiles[d] = t; }
  void SetTileSelected(VipDurationType d, bool s) override { selected[d] = s; }
  void SetVipActive(bool a) override { vip = a; }
  void SetPurchaseRequesting(bool r) override { requesting = r; }
  void SetPurchaseEnabled(bool e) override { enabled = e; }
  void SetCancelSubscriptionShown(bool s) override { cancel_shown = s; }
};

class RecordingSounds final : public core::ISoundPlayer {
 public:
  int clicks = 0;
  void Play(core::Sounds sound) override { Play(sound, false); }
  // The comparison adds 1 for a button click and 0 for other sounds. The short overload comes here
  // too, so a click counts once either way.
  void Play(core::Sounds sound, bool) override {
    clicks += sound == core::Sounds::IngameButtonClick;
  }
  void Stop(core::Sounds) override {}
};

class RecordingOpener final : public core::IUrlOpener {
 public:
  std::vector<std::string> urls;
  void OpenUrl(const std::string& url) override { urls.push_back(url); }
};

// Closes the loop around the popup: a tap on the fake view reaches the presenter, which fires a
// signal; the handlers here run the real command, the model changes and the presenter updates the
// view. World is built first, so the model, player and bus exist when the presenter is made.
struct PresenterWorld : World {
  PresenterWorld() {
    bus->DeclareSignal<SelectVipSubscriptonSignal>();
    bus->DeclareSignal<PressContinueSignal>();
    subscriptions.push_back(bus->Subscribe<SelectVipSubscriptonSignal>(
        [this](SelectVipSubscriptonSignal& s) { select.Execute(s.duration); }));
    subscriptions.push_back(
        bus->Subscribe<PressContinueSignal>([this](PressContinueSignal&) { press.Execute(); }));
    open_url->SetExecutor(std::make_shared<core::CommandExecutor>(guard));
    presenter.Initialize();
  }
  // Runs before the members are destroyed, so the presenter lets go while the view, the model and
  // the bus are still there.
  ~PresenterWorld() { presenter.Dispose(); }

  std::shared_ptr<FakePromoVipView> view = std::make_shared<FakePromoVipView>();
  std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<core::ExecutionGuard> guard = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::OpenURLCommand> open_url = std::make_shared<core::OpenURLCommand>(opener);
  // Has to stay below the members it is given, because their default initialisers must have run
  // first.
  PromoVipPresenter presenter{model,
                              player,
                              view,
                              bus,
                              open_url,
                              sounds,
                              std::make_shared<VipPageAddresses>(VipPageAddresses{
                                  "https://policy.example", "https://terms.example"})};
};

TEST(PromoVipPresenter, TilesFollowTheOffersAndATapSelectsWithOneClick) {
  PresenterWorld w;
  EXPECT_EQ(w.view->enabled, false);  // nothing to buy yet
  EXPECT_EQ(w.view->benefits.size(), static_cast<std::size_t>(kVipBenefitRows));
  EXPECT_EQ(w.view->benefits[0], core::LocalizationManager::GetTranslation("vip/adv_2.0_0"));
  w.source->products = WeekMonthYear();
  w.handle.Execute();
  ASSERT_EQ(w.view->tiles.size(), 3u);
  EXPECT_EQ(w.view->tiles[VipDurationType::Year].special, "+50%");
  EXPECT_EQ(w.view->selected[VipDurationType::Week], true);
  EXPECT_EQ(w.view->selected[VipDurationType::Year], false);
  EXPECT_EQ(w.view->enabled, true);

  w.view->delegate->OnTileClicked(VipDurationType::Year);
  EXPECT_EQ(w.sounds->clicks, 1);
  EXPECT_EQ(w.view->selected[VipDurationType::Week], false);
  EXPECT_EQ(w.view->selected[VipDurationType::Year], true);
  w.view->delegate->OnTileClicked(VipDurationType::Year);  // already selected: no sound
  EXPECT_EQ(w.sounds->clicks, 1);
  EXPECT_EQ(w.view->selected[VipDurationType::Year], true);

  // Goes from the button through PressContinueSignal and PressContinueCommand to PressBuySignal,
  // and so buys the Year tapped above, not the Week selected at first.
  w.view->delegate->OnPurchase();
  EXPECT_EQ(w.bought, (std::vector<std::string>{"vip_year"}));
  // Reopened without offers: no tiles and no buying.
  w.source->products.emplace();
  w.handle.Execute();
  EXPECT_TRUE(w.view->tiles.empty());
  EXPECT_EQ(w.view->enabled, false);
}

TEST(PromoVipPresenter, FollowsTheVipTimeTheLoaderAndOpensThePages) {
  PresenterWorld w;
  EXPECT_EQ(w.view->vip, false);
  EXPECT_EQ(w.view->cancel_shown, false);
  // The timer is observed: the view is updated within this call, with no frame or reopening
  // needed.
  w.player->SetVipTimer(600);
  EXPECT_EQ(w.view->vip, true);
  // No offers were loaded in this test, so the button is on only because the player is a VIP.
  EXPECT_EQ(w.view->enabled, true);  // a VIP's button closes the popup
  w.model->IsPurchasing().Set(true);
  EXPECT_EQ(w.view->requesting, true);
  w.view->delegate->OnPrivacyPolicy();
  w.view->delegate->OnTerms();
  EXPECT_EQ(w.opener->urls, (std::vector<std::string>{"https://policy.example/tessoria/policy.html",
                                                      "https://terms.example/tessoria/tos.html"}));
  w.view->delegate->OnBack();
  EXPECT_EQ(w.back_presses, 1);
}

}  // namespace
}  // namespace store
