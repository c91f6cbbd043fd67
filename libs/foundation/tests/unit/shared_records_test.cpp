/*
 * Checks how the shared records are written to JSON and read back, and ends with cloning, progress
 * arithmetic and the bet pool. Literal text goes through TryReadJson, which gives an empty result
 * for input it refuses. Output of WriteJson is parsed before it is compared, so key order and
 * spacing do not matter. An absent or null field keeps its default, while a field of the wrong
 * type refuses the whole record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/records/free_reward_data.h"
#include "core/records/game_creation.h"
#include "core/records/json_fields.h"
#include "core/records/progress.h"
#include "core/records/reward.h"
#include "core/records/shop_settings.h"
#include "core/records/user_info.h"

namespace core {
namespace {

using json_fields::TryReadJson;
using json_fields::WriteJson;
using nlohmann::json;

TEST(SharedRecords, RewardReadsItsTypeAsTheIntegerValue) {
  const struct {
    const char* text;
    RewardType type;
  } cases[] = {
      {R"({"RewardType": 14, "Name": "frame_gold", "Value": 1})", RewardType::AvatarFrame},
      {R"({"RewardType": -1, "Name": "", "Value": 0})", RewardType::Unspecified},
      {R"({"RewardType": 0, "Name": "", "Value": 0})", RewardType::Coins},
      {R"({"RewardType": 99, "Name": "", "Value": 0})", static_cast<RewardType>(99)},
  };
  for (const auto& c : cases) {
    const auto reward = TryReadJson<Reward>(c.text);
    ASSERT_TRUE(reward) << c.text;
    EXPECT_EQ(reward->RewardType(), c.type) << c.text;
  }
  // The loop has already asserted that this text can be read, so the result is used without
  // another check.
  const auto frame = TryReadJson<Reward>(cases[0].text);
  EXPECT_EQ(frame->Name(), "frame_gold");
  EXPECT_EQ(frame->Value(), 1);
}

// The key names belong to the wire format and follow no single style: Reward writes "RewardType",
// FreeRewardResponseData writes "reward_type". Renaming a member in C++ must not change them.
TEST(SharedRecords, RoundTripsKeepTheWireNames) {
  Reward reward(RewardType::Tickets, "ticket", 25);
  EXPECT_EQ(json::parse(WriteJson(reward)),
            json::parse(R"({"RewardType": 1, "Name": "ticket", "Value": 25})"));
  EXPECT_EQ(TryReadJson<Reward>(WriteJson(reward)), reward);

  const FreeRewardResponseData rung{"chest_small", RewardType::Chest, 3, true};
  EXPECT_EQ(json::parse(WriteJson(rung)),
            json::parse(R"({"preview": "chest_small", "reward_type": 3, "reward_value": 3,
                            "vip": true})"));
  EXPECT_EQ(TryReadJson<FreeRewardResponseData>(WriteJson(rung)), rung);

  const UserInfo user{"vk-123", "Anna", "https://example.org/a.png", 2};
  EXPECT_EQ(json::parse(WriteJson(user)), json::parse(R"({"AccId": "vk-123", "Name": "Anna",
                            "AvatarUrl": "https://example.org/a.png", "AccType": 2})"));
  EXPECT_EQ(TryReadJson<UserInfo>(WriteJson(user)), user);

  GameCreation game;
  game.SetPlayers(4);
  game.SetMode(std::string(ModeNames::KozelPairs));
  game.SetFinalScore(101);
  game.SetBet(500);
  game.SetVsFriends(true);
  game.SetRoomCode("123456");
  // Written through the IGameCreation interface but read back as the concrete GameCreation, whose
  // fields are then compared one by one.
  EXPECT_EQ(json::parse(WriteJson<IGameCreation>(game)),
            json::parse(R"({"Players": 4, "Mode": "pair_kozel", "FinalScore": 101, "Bet": 500,
                            "VsFriends": true, "RoomCode": "123456"})"));
  const auto back = TryReadJson<GameCreation>(WriteJson<IGameCreation>(game));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Mode(), "pair_kozel");
  EXPECT_EQ(back->RoomCode(), "123456");
  EXPECT_EQ(back->Players(), 4);
  EXPECT_TRUE(back->VsFriends());
}

TEST(SharedRecords, ShopSettingsReadTheStoreReply) {
  const char* text = R"({
    "store_products": [{"product_id": "coins_1", "name": "Pile", "preview": "pile.png",
                        "previous_amount": 1000, "current_amount": 1500, "extra": 50,
                        "promo": 1, "product_type": 0, "prices": {"usd": 0.99, "rub": 79}}],
    "vip_products": [{"product_id": "vip_week", "duration_type": 0, "extra": 10,
                      "prices": {"usd": 2.99}}],
    "offers": ["starter"],
    "extra": ["x1", "x2"]
  })";
  const auto shop = TryReadJson<ShopSettingsData>(text);
  ASSERT_TRUE(shop);
  // The list itself may be absent, so its presence is tested before its size. The assertion ends
  // the test before the index below could go wrong.
  ASSERT_TRUE(shop->store_products && shop->store_products->size() == 1u);
  const auto& product = (*shop->store_products)[0];
  EXPECT_EQ(product.product_id, "coins_1");
  EXPECT_EQ(product.current_amount, 1500);
  EXPECT_EQ(product.promo, 1);
  EXPECT_DOUBLE_EQ(product.prices.at("usd"), 0.99);
  // The text holds the whole number 79, which a price field accepts as a double.
  EXPECT_DOUBLE_EQ(product.prices.at("rub"), 79.0);
  ASSERT_TRUE(shop->vip_products && shop->vip_products->size() == 1u);
  EXPECT_EQ((*shop->vip_products)[0].extra, 10);
  EXPECT_EQ(shop->offers, std::vector<std::string>{"starter"});
  EXPECT_EQ(shop->extra, (std::vector<std::string>{"x1", "x2"}));
  // Comparing whole records also covers the fields not checked one by one above.
  EXPECT_EQ(TryReadJson<ShopSettingsData>(WriteJson(*shop)), shop);
}

TEST(SharedRecords, ShopSettingsTellAnAbsentListFromAnEmptyOne) {
  // An empty array gives a list that is present with no elements; null and a missing key both give
  // no list. The round trip at the end must keep that difference, so an absent list may not be
  // written as an empty array.
  const auto shop = TryReadJson<ShopSettingsData>(R"({"store_products": [], "offers": null})");
  ASSERT_TRUE(shop);
  ASSERT_TRUE(shop->store_products);
  EXPECT_TRUE(shop->store_products->empty());
  EXPECT_FALSE(shop->vip_products);
  EXPECT_FALSE(shop->offers);
  EXPECT_FALSE(shop->extra);
  EXPECT_EQ(TryReadJson<ShopSettingsData>(WriteJson(*shop)), shop);
}

TEST(SharedRecords, MissingFieldsKeepDefaultsAndIllTypedOnesAreRefused) {
  // Null counts as missing: Value stays 0, and the absent RewardType stays Coins.
  const auto partial = TryReadJson<Reward>(R"({"Name": "x", "Value": null})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->RewardType(), RewardType::Coins);
  EXPECT_EQ(partial->Value(), 0);

  // One bad field is enough to refuse the record: text for a number, a fraction, a number for
  // text, or 3000000000, which is above the largest signed 32-bit value, 2147483647. An array at
  // the top and text that is not JSON are refused as well.
  for (const char* bad : {R"({"Value": "12"})", R"({"Value": 1.5})", R"({"Value": 3000000000})",
                          R"({"Name": 5})", R"([1, 2])", "not json"}) {
    EXPECT_FALSE(TryReadJson<Reward>(bad)) << bad;
  }
  // Written with a decimal point but without a fraction, so it passes where 1.5 does not.
  EXPECT_TRUE(TryReadJson<Reward>(R"({"Value": 5.0})"));
  // The number 1 is not taken as true.
  EXPECT_FALSE(TryReadJson<FreeRewardResponseData>(R"({"vip": 1})"));
  EXPECT_FALSE(TryReadJson<ShopSettingsData>(R"({"offers": "starter"})"));
}

TEST(SharedRecords, CloneIsIndependent) {
  Reward original(RewardType::Coins, "coins", 100);
  Reward copy = original.Clone();
  copy.SetValue(5);
  copy.SetName("other");
  EXPECT_EQ(original.Value(), 100);
  EXPECT_EQ(original.Name(), "coins");
}

TEST(SharedRecords, ProgressAndBetPool) {
  // Evaluated at compile time, so these operations must stay constexpr. The empty progress also
  // counts as complete; only Exists() tells it from a finished one. Adding moves the first number
  // alone: 1 of 5 plus 2 is 3 of 5.
  static_assert(Progress{3, 3}.IsComplete());
  static_assert(!Progress{2, 3}.IsComplete());
  static_assert(!kEmptyProgress.Exists() && kEmptyProgress.IsComplete());
  static_assert(Progress{1, 5} + 2 == Progress{3, 5});

  GameCreation game;
  EXPECT_EQ(BetPool(game), 0);
  game.SetPlayers(4);
  game.SetBet(100);
  EXPECT_EQ(BetPool(game), 400);
  game.SetBet(1'000'000'000);
  // The pool is players times bet, 4 * 100 = 400 above. Here the product no longer fits 32 bits,
  // so the multiplication itself must be done in a wider type.
  EXPECT_EQ(BetPool(game), 4'000'000'000);
}

}  // namespace
}  // namespace core
