// The shop screen's presenter and its pieces: the rows of three, the card fill rules, the
// presses, the banners in reply order, and the configurable texts of an offer banner.

#include "store/shop/shop_presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "advert_fakes.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/localization/localization_manager.h"
#include "core/log/debug.h"
#include "core/records/json_fields.h"
#include "engine/frame_loop.h"
#include "store/offers/offer_texts.h"
#include "store/views/shop_rows.h"

namespace store {
namespace {

using views::ShopCategory;

// Checks the shop screen from its row layout up to its offer texts, without a real view. The row,
// card and text tests call their code directly; the ShopScreen tests join a real Shop and
// ShopPresenter to a recording view and a signal bus. There, changes to the shop travel through
// the presenter into the view's records, and presses travel back through the view's delegate to
// the bus, where the fixture collects them. Start() has to run before a test uses the delegate.
TEST(ShopRows, SevenCardsMakeThreeRowsAndARebuildWithTwoReusesTheFirst) {
  views::ShopCategoryRows rows;
  for (int i = 0; i < 7; ++i) rows.AddCard(i);
  EXPECT_EQ(rows.CardsPerRow(), (std::vector<int>{3, 3, 1}));
  // Reset hides the rows but keeps them, so the next cards fill existing rows from the top.
  rows.Reset();
  EXPECT_EQ(rows.RowsShown(), 0);
  rows.AddCard(0);
  rows.AddCard(1);
  // Still the three rows of the first fill; the two new cards needed no new one.
  EXPECT_EQ(rows.RowsMade(), 3);
  // Only shown rows are listed, so the two hidden ones do not appear as zeros.
  EXPECT_EQ(rows.CardsPerRow(), std::vector<int>{2});
  EXPECT_TRUE(rows.IsRowShown(0));
  EXPECT_FALSE(rows.IsRowShown(1));
  EXPECT_FALSE(rows.IsRowShown(2));
}

// The type follows from the concrete class and is not a field to set, hence the choice of class; a
// type other than Tickets or Chest makes a coins product. The id, picture and price are the same
// for each pack.
ProductPtr Pack(ProductType type, int previous, int current, int extra, PromoType promo) {
  ProductPtr item;
  if (type == ProductType::Tickets) {
    item = std::make_shared<TicketsProduct>();
  } else if (type == ProductType::Chest) {
    item = std::make_shared<ChestProduct>();
  } else {
    item = std::make_shared<CoinsProduct>();
  }
  item->product_id = "p";
  item->preview = "Shop/pic";
  item->previous_amount = previous;
  item->current_amount = current;
  item->extra = extra;
  item->promo = promo;
  item->localized_price = "$1.99";
  return item;
}

TEST(ShopCards, FillRules) {
  // A previous amount of 0 hides the old value and leaves its text empty, and an extra of 0 gives
  // no bonus text instead of "+0%".
  const auto coins = MakeCardViewData(*Pack(ProductType::Coins, 0, 5000, 0, PromoType::None));
  EXPECT_EQ(coins.fallback_preview, "Shop/coins_default");
  EXPECT_FALSE(coins.old_value_shown);
  EXPECT_EQ(coins.old_value, "");
  EXPECT_EQ(coins.current_value, "5000");
  EXPECT_EQ(coins.bonus, "");
  EXPECT_EQ(coins.price, "$1.99");
  EXPECT_EQ(coins.currency, views::CardCurrency::Coins);
  EXPECT_FALSE(coins.most_popular || coins.best_deal);

  // With a previous amount of 100 and an extra of 20, the old value is shown as "100" and the
  // bonus as "+20%". The extra is printed as it is, not worked out from 100 and 120.
  const auto tickets =
      MakeCardViewData(*Pack(ProductType::Tickets, 100, 120, 20, PromoType::BestDeal));
  EXPECT_EQ(tickets.fallback_preview, "Shop/shop_default");
  EXPECT_TRUE(tickets.old_value_shown);
  EXPECT_EQ(tickets.old_value, "100");
  EXPECT_EQ(tickets.bonus, "+20%");
  EXPECT_TRUE(tickets.best_deal);
  EXPECT_FALSE(tickets.most_popular);
  EXPECT_EQ(tickets.currency, views::CardCurrency::Tickets);

  const auto chest = MakeCardViewData(*Pack(ProductType::Chest, 0, 1, 0, PromoType::MostPopular));
  // Chests have no currency sign; the promo marks work for them as for the other types.
  EXPECT_EQ(chest.currency, views::CardCurrency::None);
  EXPECT_TRUE(chest.most_popular);
}

// Keeps the latest content of cards and banners for lookup, and a log of adds, resets and scrolls
// for checks on order. Updates stay out of the log, so it shows only how the lists were rebuilt.
class FakeShopView final : public views::IShopView {
 public:
  views::IShopViewDelegate* delegate = nullptr;
  std::map<ShopCategory, bool> shown;
  std::vector<std::string> log;
  std::vector<views::BannerViewData> banners;
  std::map<std::pair<ShopCategory, int>, views::ProductCardViewData> cards;
  bool content = false;

  void SetDelegate(views::IShopViewDelegate* d) override { delegate = d; }
  void SetTexts(const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
  void SetCategoryShown(ShopCategory c, bool on) override { shown[c] = on; }
  void AddCard(ShopCategory c, int index, const views::ProductCardViewData& card) override {
    log.push_back("add " + std::to_string(static_cast<int>(c)) + ":" + std::to_string(index));
    cards[{c, index}] = card;
  }
  void UpdateCard(ShopCategory c, int index, const views::ProductCardViewData& card) override {
    cards[{c, index}] = card;
  }
  void ResetCategory(ShopCategory c) override {
    log.push_back("reset " + std::to_string(static_cast<int>(c)));
  }
  void AddBanner(int index, const views::BannerViewData& banner) override {
    // Grows to fit the index, so a banner added at a wrong, higher index shows up as a wrong size.
    if (banners.size() <= static_cast<std::size_t>(index)) banners.resize(index + 1);
    banners[index] = banner;
  }
  void UpdateBanner(int index, const views::BannerViewData& banner) override {
    // Throws for an index that was never added, so an update ahead of its AddBanner fails the
    // test.
    banners.at(index) = banner;
  }
  void ClearBanners() override { banners.clear(); }
  void SetContentShown(bool on) override { content = on; }
  void ScrollToTop() override { log.push_back("top"); }
};

class ShopScreen : public ::testing::Test {
 protected:
  // Purchases and the ribbon's signal go into one list, so a test can check their order across
  // both kinds.
  ShopScreen() {
    bus_->DeclareSignal<core::PressBuySignal>();
    bus_->DeclareSignal<core::PromoVipSignal>();
    subs_.Add(bus_->Subscribe<core::PressBuySignal>(
        [this](core::PressBuySignal& s) { pressed.push_back(s.product_id); }));
    subs_.Add(bus_->Subscribe<core::PromoVipSignal>(
        [this](core::PromoVipSignal&) { pressed.push_back("vip"); }));
  }
  void Start() { presenter_.Initialize(); }
  // Makes coin products c0, c1 and so on. The comma goes before each entry but the first, so 0
  // gives an empty list and still valid JSON.
  void Rebuild(int coins) {
    std::string list;
    for (int i = 0; i < coins; ++i) {
      list += std::string(i ? "," : "") + R"({"product_id":"c)" + std::to_string(i) +
              R"(","product_type":0})";
    }
    RebuildProducts(*shop_,
                    *core::json_fields::TryReadJson<core::ShopSettingsData>(
                        R"({"store_products":[)" + list + "]}"),
                    {});
  }
  // The constructor takes only the loop and the parameters, so the id and name have to be set
  // afterwards.
  BundlePtr Bundle(const char* id, nlohmann::ordered_json params) {
    auto bundle = std::make_shared<BundleProduct>(loop_, std::move(params));
    bundle->product_id = id;
    bundle->name = "Offers/a";
    return bundle;
  }

  engine::FrameLoop loop_;
  std::shared_ptr<Shop> shop_ = std::make_shared<Shop>();
  std::shared_ptr<FakeShopView> view_ = std::make_shared<FakeShopView>();
  std::shared_ptr<engine::SignalBus> bus_ = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay_ =
      std::make_shared<core::overlay_animation::OverlayAnimationData>();
  std::shared_ptr<testing::FakeClientInfo> client_ = std::make_shared<testing::FakeClientInfo>();
  // Members are initialised in the order they are declared, so the presenter must stay below the
  // objects passed to it.
  ShopPresenter presenter_{shop_, view_, bus_, overlay_, client_};
  engine::CompositeDisposable subs_;
  std::vector<std::string> pressed;
};

TEST_F(ShopScreen, ARebuildResetsTheCategoryThenAddsCardsAndShowsTheTop) {
  Start();
  Rebuild(2);
  // Coins are category 1 and tickets 2. Both are reset although only coins arrive, and the scroll
  // comes after the last card. Start() itself left nothing in the log.
  EXPECT_EQ(view_->log,
            (std::vector<std::string>{"reset 1", "reset 2", "add 1:0", "add 1:1", "top"}));
  EXPECT_TRUE(view_->content);
  EXPECT_TRUE(view_->shown[ShopCategory::Coins]);
  EXPECT_FALSE(view_->shown[ShopCategory::Tickets]);
}

TEST_F(ShopScreen, PressesBuyUnlessThePurchaseRunsAndTheRibbonOpensVip) {
  Start();
  Rebuild(2);
  view_->delegate->OnCardPressed(ShopCategory::Coins, 1, 10, 20);
  // The press position is stored for the overlay animation along with the purchase signal.
  EXPECT_EQ(overlay_->StartPosition.x, 10);
  // The presenter follows this flag: the card in the view is updated at once, and further presses
  // on it are ignored.
  shop_->Coins()[1]->is_purchasing.Set(true);
  EXPECT_TRUE((view_->cards[{ShopCategory::Coins, 1}].purchasing));
  view_->delegate->OnCardPressed(ShopCategory::Coins, 1, 0, 0);
  // Only two cards exist, so index 7 must be ignored and not looked up.
  view_->delegate->OnCardPressed(ShopCategory::Coins, 7, 0, 0);
  view_->delegate->OnVipRibbonPressed();
  // Four presses, two signals: the running purchase blocks the second press of c1 but not the
  // ribbon.
  EXPECT_EQ(pressed, (std::vector<std::string>{"c1", "vip"}));
}

TEST_F(ShopScreen, BannersKeepReplyOrderFollowTheirCountdownAndAreReplacedWhole) {
  Start();
  shop_->Bundles().Add(Bundle("b0", {{"coins", 1500}}));
  auto timed = Bundle("b1", {{"coins", 2500000}});
  shop_->Bundles().Add(timed);
  ASSERT_EQ(view_->banners.size(), 2u);
  EXPECT_EQ(view_->banners[0].amount, "1.5K");
  EXPECT_EQ(view_->banners[1].amount, "2.5M");
  // 65 s reads as 1:05, and the banner is updated without the clock moving.
  timed->SetSecondsLeft(65);
  EXPECT_EQ(view_->banners[1].timer, "1:05");
  view_->delegate->OnBannerBuyPressed(1);
  EXPECT_EQ(pressed, std::vector<std::string>{"b1"});
  shop_->Bundles().Clear();
  EXPECT_TRUE(view_->banners.empty());
  // After the clear, numbering starts again at 0. An index carried on from the old banners would
  // be 2 and grow the view's list to 3.
  shop_->Bundles().Add(Bundle("b2", {}));
  EXPECT_EQ(view_->banners.size(), 1u);
}

// The configurable-text family over one table of parameters.
TEST(OfferTexts, EachComponentReadsItsParameterOrKeepsItsText) {
  // One table serves all the cases: n lies below the first shortening step, s holds digits as
  // text, bad is an array that cannot be read as a number, and rub_only has no usd price.
  const offers::Params params = {{"n", 999},
                                 {"k", 1500},
                                 {"m", 2500000},
                                 {"s", "1500"},
                                 {"word", "x"},
                                 {"flag", true},
                                 {"prices", {{"usd", 4.99}}},
                                 {"rub_only", {{"rub", 99}}},
                                 {"term", "bonus"},
                                 {"bad", {1, 2}}};
  auto client = std::make_shared<testing::FakeClientInfo>();
  // make is a plain function pointer, so the lambdas in the table cannot capture; the slot and the
  // client reach them as arguments.
  struct Case {
    const char* name;
    std::shared_ptr<offers::DynamicContent> (*make)(offers::TextSlot*,
                                                    std::shared_ptr<core::IClientInfo>);
    const char* expected;
  };
  using A = std::vector<std::shared_ptr<offers::FormatArg>>;
  const Case cases[] = {
      {"raw present",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         return std::make_shared<offers::RawText>("word", s);
       },
       "x"},
      {"raw missing keeps",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // The parameter is missing, so the slot keeps the text it started with.
         return std::make_shared<offers::RawText>("none", s);
       },
       "template"},
      {"kmb 999",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // Below 1000 the number is written out in full; the next case, 1500, becomes 1.5K.
         return std::make_shared<offers::KMBText>("n", s);
       },
       "999"},
      {"kmb 1500",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         return std::make_shared<offers::KMBText>("k", s);
       },
       "1.5K"},
      {"kmb text digits",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // A number sent as text is parsed and shortened just like a real one.
         return std::make_shared<offers::KMBText>("s", s);
       },
       "1.5K"},
      {"kmb wrong type keeps",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         return std::make_shared<offers::KMBText>("bad", s);
       },
       "template"},
      {"format with n arguments",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // The arguments fill {0} and {1} in list order, and a boolean is written as "True" with a
         // capital.
         return std::make_shared<offers::FormatText>(
             s,
             A{std::make_shared<offers::ArgFromParameter>("word"),
               std::make_shared<offers::ArgFromParameter>("flag")},
             "{0}-{1}");
       },
       "x-True"},
      {"format missing argument reads empty",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // Two kinds of gap in one case: {0} has an argument whose parameter is missing, {1} has
         // no argument at all. Both turn into empty text and the rest of the format stays.
         return std::make_shared<offers::FormatText>(
             s, A{std::make_shared<offers::ArgFromParameter>("none")}, "[{0}|{1}]");
       },
       "[|]"},
      {"format with 0 arguments keeps",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // Without arguments the format is not applied at all, so the slot keeps its text and does
         // not become empty.
         return std::make_shared<offers::FormatText>(s, A{}, "{0}");
       },
       "template"},
      {"currency",
       [](auto* s, auto c) -> std::shared_ptr<offers::DynamicContent> {
         // The argument picks the price for the client's currency, here 4.99 under usd, and adds
         // the sign.
         return std::make_shared<offers::FormatText>(
             s, A{std::make_shared<offers::CurrencyArg>("prices", c)}, "{0}");
       },
       "$4.99"},
      {"currency of another code is empty",
       [](auto* s, auto c) -> std::shared_ptr<offers::DynamicContent> {
         // The price table exists but has no entry for the client's currency, so the argument is
         // empty while the text around it is still written.
         return std::make_shared<offers::FormatText>(
             s, A{std::make_shared<offers::CurrencyArg>("rub_only", c)}, "<{0}>");
       },
       "<>"},
      {"localised format by parameter",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // The second name is a parameter that holds the term to use: "term" gives "bonus", which
         // wins over the fixed term "none". Its translation is then filled with n, giving +999%.
         return std::make_shared<offers::LocalizableFormatText>(
             "none", "term", s, A{std::make_shared<offers::ArgFromParameter>("n")});
       },
       "+999%"},
      {"unknown term keeps",
       [](auto* s, auto) -> std::shared_ptr<offers::DynamicContent> {
         // With no parameter name the fixed term is used; it has no translation, so the slot is
         // left alone.
         return std::make_shared<offers::LocalizableFormatText>(
             "no/such/term", "", s, A{std::make_shared<offers::ArgFromParameter>("n")});
       },
       "template"},
  };
  for (const Case& c : cases) {
    // A new slot for each case, so that "template" in the result really means untouched.
    offers::TextSlot slot{"template"};
    c.make(&slot, client)->Setup(params);
    EXPECT_EQ(slot.text, c.expected) << c.name;
  }
}

TEST(OfferTexts, OldPriceAndDiscountFollowTheirKeysAndSpritesTheTheme) {
  auto client = std::make_shared<testing::FakeClientInfo>();
  offers::OfferView with(std::string("Offers/a"), client);
  // The values are null and 0, yet both blocks are shown: the presence of the key decides, not
  // what it holds.
  with.SetupContent({{"old_prices", nullptr}, {"deal_format", 0}});
  EXPECT_TRUE(with.Data().old_price_shown);
  EXPECT_FLOAT_EQ(with.Data().price_y, -9.2f);
  EXPECT_TRUE(with.Data().discount_shown);
  offers::OfferView without(std::string("Offers/a"), client);
  // An explicit empty object, because a default-made JSON value would be null. Without the old
  // price the price sits at 7.2 and not at -9.2.
  without.SetupContent(offers::Params::object());
  EXPECT_FALSE(without.Data().old_price_shown);
  EXPECT_FLOAT_EQ(without.Data().price_y, 7.2f);
  EXPECT_FALSE(without.Data().discount_shown);
  const std::vector<std::string> names{"a"}, alternative{"b"};
  // The alternative names are used only when both flags are true; either one alone gives the
  // ordinary names.
  EXPECT_EQ(offers::NamedSpriteNames(names, alternative, false, true), names);
  EXPECT_EQ(offers::NamedSpriteNames(names, alternative, true, true), alternative);
  EXPECT_EQ(offers::NamedSpriteNames(names, alternative, true, false), names);
}

TEST(OfferTexts, TheCountdownShowsThreeTwoOneZeroOnceASecondThenStops) {
  // The language is global state, and the expected texts below are in English, so it is set here
  // and not left to an earlier test.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
  engine::FrameLoop loop;
  // Frames of a quarter second, so four of them make one second of the countdown.
  engine::VirtualClock clock(loop, engine::Seconds(0.25));
  offers::TextSlot slot{"template"};
  offers::TimerText timer(loop, "left", "top_bar_game_mod", &slot);
  timer.Setup({{"left", 3}});
  std::vector<std::string> shown;
  // 28 frames are 7 s, well past the end of a countdown from 3, so a text that went on below 0:00
  // would be recorded.
  for (int frame = 0; frame < 4 * 7; ++frame) {
    clock.Frame();
    // Only changes are recorded, so a text that stays for several frames gives one entry.
    if (shown.empty() || shown.back() != slot.text) shown.push_back(slot.text);
  }
  // The first entry is the untouched text: neither Setup nor the first frame writes to the slot,
  // and 0:03 comes with a later frame.
  EXPECT_EQ(shown, (std::vector<std::string>{"template", "Mode: 0:03", "Mode: 0:02", "Mode: 0:01",
                                             "Mode: 0:00"}));
  EXPECT_FALSE(timer.IsCounting());

  // A term without a translation or an unreadable number: logged, and nothing starts.
  core::DebugCapture log;
  offers::TimerText untranslated(loop, "left", "no/such/term", &slot);
  untranslated.Setup({{"left", 3}});
  // The earlier countdown has already ended, so this shows that an unreadable number does not
  // start a new one.
  timer.Setup({{"left", "soon"}});
  EXPECT_FALSE(untranslated.IsCounting());
  EXPECT_FALSE(timer.IsCounting());
  // One error from each of the two failed setups.
  EXPECT_EQ(log.Count(core::LogLevel::Error, "Countdown"), 2u);
  // A new countdown replaces a running one.
  timer.Setup({{"left", 100}});
  clock.Advance(engine::Seconds(1));
  timer.Setup({{"left", 5}});
  clock.Advance(engine::Seconds(1));
  // One second after the new Setup the text is at the new starting number, with nothing left of
  // the count from 100. The full number is shown first and taken down afterwards.
  EXPECT_EQ(slot.text, "Mode: 0:05");
  EXPECT_TRUE(timer.IsCounting());
}

}  // namespace
}  // namespace store
