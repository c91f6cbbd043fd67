// The shop's catalogue: the coin and ticket lists rebuilt from the shop settings, and the
// bundles read from their reply, bad elements skipped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "core/records/json_fields.h"
#include "engine/frame_loop.h"
#include "ostrin/value.h"
#include "store/protocol/shop_bundles_reply.h"
#include "store/shop/shop_model.h"

namespace store {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Text;
using ostrin::Value;

// Feeds small JSON and table replies to the catalogue code and checks the lists that come out. The
// shop tests turn JSON into settings here, run RebuildProducts on a fresh Shop and compare ids
// through Ids(). The bundle tests build nested tables with Table, T, Banner and Params, then pass
// them to ReadBundles with a callback that collects the reasons for skipped elements. The result
// is dereferenced unchecked, so the text given here must be readable settings.
core::ShopSettingsData Settings(const char* json) {
  return *core::json_fields::TryReadJson<core::ShopSettingsData>(json);
}

std::vector<std::string> Ids(const engine::ReactiveCollection<ProductPtr>& list) {
  std::vector<std::string> ids;
  for (const auto& item : list) ids.push_back(item->product_id);
  return ids;
}

TEST(ShopCatalogue, StoreProductsAreSortedIntoCoinsAndTicketsByType) {
  Shop shop;
  // Type 0 goes to coins and type 1 to tickets; the chest with type 2 lands in neither list. The
  // callback looks up the localized price by product id.
  RebuildProducts(shop, Settings(R"({"store_products":[
      {"product_id":"c1","product_type":0,"previous_amount":0,"current_amount":500},
      {"product_id":"t1","product_type":1,"extra":20,"promo":2},
      {"product_id":"chest","product_type":2},
      {"product_id":"c2","product_type":0,"prices":{"usd":0.99}}]})"),
                  [](const std::string& id) { return id == "c1" ? "$0.99" : ""; });
  // Coins keep the order of the reply even with other types listed between them.
  EXPECT_EQ(Ids(shop.Coins()), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(Ids(shop.Tickets()), std::vector<std::string>{"t1"});
  EXPECT_TRUE(shop.IsCoinsCategoryActive().Get());
  EXPECT_TRUE(shop.IsTicketsCategoryActive().Get());
  EXPECT_TRUE(shop.IsInitialized().Get());
  const auto& c1 = *shop.Coins()[0];
  EXPECT_EQ(c1.Type(), ProductType::Coins);
  EXPECT_EQ(c1.previous_amount, 0);
  EXPECT_EQ(c1.current_amount, 500);
  EXPECT_EQ(c1.localized_price, "$0.99");
  EXPECT_EQ(shop.Coins()[1]->prices->at("usd"), 0.99);
  EXPECT_EQ(shop.Tickets()[0]->promo, PromoType::BestDeal);
  EXPECT_EQ(shop.Tickets()[0]->Type(), ProductType::Tickets);
}

TEST(ShopCatalogue, OnlyOtherTypesOrNoListLeaveBothCategoriesOff) {
  for (const char* json : {R"({"store_products":[{"product_type":2},{"product_type":3}]})",
                           R"({"store_products":[]})", R"({})"}) {
    Shop shop;
    // Switched on beforehand, so that the false below proves the rebuild wrote it and is not just
    // the starting value.
    shop.IsCoinsCategoryActive().Set(true);
    RebuildProducts(shop, Settings(json), {});
    EXPECT_TRUE(shop.Coins().Empty()) << json;
    EXPECT_TRUE(shop.Tickets().Empty()) << json;
    EXPECT_FALSE(shop.IsCoinsCategoryActive().Get()) << json;
    EXPECT_FALSE(shop.IsTicketsCategoryActive().Get()) << json;
    // Initialized means that a rebuild has run, not that there is something to sell.
    EXPECT_TRUE(shop.IsInitialized().Get()) << json;
  }
}

TEST(ShopCatalogue, ARebuildClearsTheListsFirst) {
  Shop shop;
  int resets = 0;
  auto watch = shop.Coins().ObserveReset().Subscribe([&](engine::Unit) { ++resets; });
  // There is no product_type here, yet the product is counted among the coins below: a missing
  // type reads as 0.
  const auto settings = Settings(R"({"store_products":[{"product_id":"c1"}]})");
  // An empty price callback is accepted, even with a product in the list.
  RebuildProducts(shop, settings, {});
  RebuildProducts(shop, settings, {});
  // One reset per rebuild, the first included, although the list was still empty then.
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(shop.Coins().Count(), 1u);
}

Value Table(OstrinHashtable table) {
  return Value(std::make_shared<OstrinHashtable>(std::move(table)));
}
Value T(const char* text) {
  return Value(Text(text));
}

// A null url leaves the key out altogether, which is how the case without offer_url is made.
OstrinHashtable Banner(Value params, const char* url = "Offers/a") {
  OstrinHashtable banner;
  if (url) banner.Set(T("offer_url"), T(url));
  banner.Set(T("params"), std::move(params));
  return banner;
}

// A null product or an absent duration leaves its key out. The integer key and the nested price
// table are added to each result, to show what the copy of the parameters keeps.
OstrinHashtable Params(const char* product, std::optional<Value> duration = std::nullopt) {
  OstrinHashtable params;
  if (product) params.Set(T("product_id"), T(product));
  if (duration) params.Set(T("duration"), *duration);
  params.Set(Value(std::int32_t{5}), T("not text-keyed"));
  params.Set(T("old_prices"), Table({{T("usd"), Value(1.5)}}));
  return params;
}

TEST(ShopBundlesReply, ReadsGoodElementsAndSkipsBadOnes) {
  // Only b1 and b2 are good. The other four fail on params that are text, a missing product_id, a
  // missing offer_url and a duration that is text, which gives the four reasons counted at the
  // end.
  ostrin::ObjectArray items{
      Table(Banner(Table(Params("b1", Value(std::int32_t{60}))))),
      Table(Banner(T("params not a table"))),
      Table(Banner(Table(Params(nullptr)))),
      Table(Banner(Table(Params("no_url")), nullptr)),
      Table(Banner(Table(Params("b2")), "Offers/b")),
      Table(Banner(Table(Params("b3", T("soon"))))),
  };
  OstrinHashtable reply;
  // The list sits under the byte key 0; under another key it is not found, as the next test shows.
  reply.Set(Value(std::uint8_t{0}), Value(ostrin::ValueArray(std::move(items))));
  std::vector<std::string> reasons;
  const auto bundles =
      protocol::ReadBundles(&reply, [&](const std::string& reason) { reasons.push_back(reason); });
  ASSERT_TRUE(bundles);
  ASSERT_EQ(bundles->size(), 2u);
  EXPECT_EQ((*bundles)[0].product_id, "b1");
  EXPECT_EQ((*bundles)[0].duration, 60);
  // The parameters keep their insertion order and the nested table, while the entry with the
  // integer key is dropped.
  EXPECT_EQ((*bundles)[0].params.dump(),
            R"({"product_id":"b1","duration":60,"old_prices":{"usd":1.5}})");
  EXPECT_EQ((*bundles)[1].product_id, "b2");
  EXPECT_EQ((*bundles)[1].offer_url, "Offers/b");
  // A missing duration is allowed and stays empty; only an unreadable one, as in b3, rejects the
  // element.
  EXPECT_FALSE((*bundles)[1].duration);
  EXPECT_EQ(reasons.size(), 4u);
}

TEST(ShopBundlesReply, AnEmptyListIsNoBundlesAndAMissingKeyIsNoReply) {
  OstrinHashtable empty;
  empty.Set(Value(std::uint8_t{0}), Value(ostrin::ValueArray{}));
  // An empty list gives a value holding no bundles, so callers can tell it from a reply without
  // the list, which gives no value.
  const auto none = protocol::ReadBundles(&empty, {});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  OstrinHashtable other;
  other.Set(Value(std::uint8_t{1}), Value(ostrin::ValueArray{}));
  EXPECT_FALSE(protocol::ReadBundles(&other, {}));
  EXPECT_FALSE(protocol::ReadBundles(nullptr, {}));
}

TEST(ShopBundles, ACountdownRunsFromItsDurationOnly) {
  engine::FrameLoop loop;
  engine::VirtualClock clock(loop);
  BundleProduct timed(loop, nlohmann::ordered_json::object());
  BundleProduct plain(loop, nlohmann::ordered_json::object());
  timed.SetSecondsLeft(3);
  clock.Advance(engine::Seconds(2.0));
  // 3 s set minus 2 s passed leaves 1. The plain bundle shares the loop but was given no time, so
  // it stays at 0.
  EXPECT_EQ(timed.TimeLeft().Get(), 1);
  EXPECT_EQ(plain.TimeLeft().Get(), 0);
}

}  // namespace
}  // namespace store
