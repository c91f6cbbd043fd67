// Reward tiles and their pools: a pool that runs out makes one more tile and the row reuses the
// parked ones in making order; the amount texts of both tile kinds; which release resets the
// scale.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/reward_containers/reward_container_pool.h"

namespace core::reward_containers {
namespace {

// A place for tiles known only by its name, so a test can ask where a tile is by comparing text.
struct Parent final : ITileParent {
  explicit Parent(std::string n) : name(std::move(n)) {}
  std::string name;
};

// A tile that remembers where it is, what it shows and how it is scaled.
struct FakeTile final : ICurrencyTileObject {
  void SetActive(bool a) override { active = a; }
  bool IsActive() const override { return active; }
  void SetLocalScale(engine::Vec3 s) override { scale = s; }
  engine::Vec3 LocalScale() const override { return scale; }
  // The cast holds because each parent in these tests is a Parent.
  void MoveUnder(ITileParent& p) override { parent = static_cast<Parent*>(&p)->name; }
  void ShowPicture(kit::TexturePtr p) override { picture = p != nullptr; }
  void SetText(const std::string& t) override { text = t; }
  void SetTextColour(TileColour c) override { colour = c; }
  bool active = true;  // made active, as a fresh copy of a template is
  bool picture = false;
  engine::Vec3 scale{1, 1, 1};
  // The starting text differs from anything a tile would show, so finding it later means SetText
  // was never called.
  std::string parent, text = "(none)";
  TileColour colour;
};

// Its loads never finish, so no picture arrives during these tests. Only the addresses asked for
// are recorded.
class NoSystem final : public kit::IRemoteAssetSystem {
 public:
  kit::AssetHandle Load(const std::string& address) override {
    loads.push_back(address);
    return std::make_shared<kit::AssetOperation>();
  }
  void Release(const kit::AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> loads;
};

// Needed just to build a loader; with no load ever finishing, there is nothing to decode.
struct NoCodec final : kit::IImageCodec {
  std::optional<kit::Texture> Decode(std::string_view) const override { return std::nullopt; }
  std::string EncodePng(const kit::Texture&) const override { return {}; }
};

class RewardContainersTest : public ::testing::Test {
 protected:
  // Each tile gets a loader of its own, and with it its own asset name, while all of them share
  // one system that records the requests.
  std::unique_ptr<kit::RemoteSpriteProvider> Loader() {
    return std::make_unique<kit::RemoteSpriteProvider>(system_, std::make_shared<NoCodec>());
  }
  // Each template records the tiles it makes, in making order.
  RewardContainerGetter Templates() {
    RewardContainerGetter getter;
    getter.currency_container_template = [this](ITileParent& parent) {
      auto tile = std::make_unique<FakeTile>();
      tile->MoveUnder(parent);
      // The raw pointer is taken before the tile is moved into its container. It stays valid only
      // as long as that container lives, which the pools see to.
      made_.push_back(tile.get());
      return std::make_shared<CurrencyRewardContainer>(std::move(tile), Loader());
    };
    getter.item_container_template = [this](ITileParent& parent) {
      auto tile = std::make_unique<FakeTile>();
      tile->MoveUnder(parent);
      made_.push_back(tile.get());
      return std::make_shared<ItemRewardContainer>(std::move(tile), Loader());
    };
    return getter;
  }
  FakeTile& TileOf(const std::shared_ptr<IRewardContainer>& tile) {
    // Valid for tiles made by the templates above, which put a FakeTile into each container.
    return static_cast<FakeTile&>(tile->GetTileObject());
  }

  // The order of these members matters. The pools make their first tiles while being constructed,
  // and that already uses the system, made_, the parking place and the templates.
  std::shared_ptr<NoSystem> system_ = std::make_shared<NoSystem>();
  std::vector<FakeTile*> made_;
  Parent parking_{"parking"};
  Parent row_{"row"};
  RewardContainerGetter templates_ = Templates();
  RewardContainerPool currency_{RewardContainerType::Currency, templates_, parking_};
  RewardContainerPool items_{RewardContainerType::Item, templates_, parking_};
  RewardsContainerListView list_{currency_, items_, row_};
};

TEST_F(RewardContainersTest, PoolsStartWithTwoParkedInactiveTilesOfTheirKind) {
  // Two pools with two tiles each, made before any reward was set. A fresh tile is active, so
  // finding it inactive shows that the pool switched it off.
  ASSERT_EQ(made_.size(), 4u);
  for (FakeTile* tile : made_) {
    EXPECT_FALSE(tile->active);
    EXPECT_EQ(tile->parent, "parking");
  }
  EXPECT_EQ(currency_.PoolOfObjects()[0]->GetType(), RewardContainerType::Currency);
  EXPECT_EQ(items_.PoolOfObjects()[0]->GetType(), RewardContainerType::Item);
  // A kind outside the enumeration gives an empty template and no exception.
  EXPECT_FALSE(RewardContainerGetter{}.GetTemplate(static_cast<RewardContainerType>(5)));
}

TEST_F(RewardContainersTest, AThirdRewardMakesATileAndAfterClearingTheRowReusesThemInOrder) {
  // One reward more than the pool has tiles, so the third has to be made on demand.
  for (int value : {1, 2, 3}) list_.SetReward(true, value, "coin");
  ASSERT_EQ(currency_.PoolOfObjects().size(), 3u) << "the pool of two made a third tile";
  // A copy, because clearing the row empties its own list and the tiles are compared again
  // afterwards.
  const std::vector<std::shared_ptr<IRewardContainer>> first = list_.GetRewards();
  ASSERT_EQ(first.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i], currency_.PoolOfObjects()[i]) << "tiles handed out in making order";
    EXPECT_TRUE(TileOf(first[i]).active);
    EXPECT_EQ(TileOf(first[i]).parent, "row");
    EXPECT_EQ(TileOf(first[i]).text, "x" + std::to_string(i + 1));
  }
  EXPECT_EQ(system_->loads, (std::vector<std::string>(3, "coin"))) << "each tile loads its picture";

  list_.ClearRewards();
  EXPECT_TRUE(list_.GetRewards().empty());
  for (const auto& tile : first) {
    EXPECT_FALSE(TileOf(tile).active);
    EXPECT_EQ(TileOf(tile).parent, "parking");
  }

  for (int value : {4, 5, 6}) list_.SetReward(true, value, "ticket");
  EXPECT_EQ(currency_.PoolOfObjects().size(), 3u) << "no tile made on reuse";
  // Compares pointers, so the row must hold the very same tiles in the same order, not merely
  // equal ones.
  EXPECT_EQ(list_.GetRewards(), first);
  EXPECT_EQ(TileOf(first[2]).text, "x6");
  // The reused tile's loader must have moved on from "coin", or the row would show the old picture
  // beside the new amount.
  EXPECT_EQ(first[2]->GetLoader().AssetName(), "ticket");
}

TEST_F(RewardContainersTest, CurrencyTilesShowTheShortAmountAndItemTilesNone) {
  struct Case {
    bool currency;
    int value;
    const char* text;
  };
  // 1500 is shortened to 1.5K and 2000000 to 2M, while 7 stays as it is. An item tile keeps
  // "(none)" whatever its value, so its text is left untouched rather than set to something empty.
  for (const Case& c : {Case{true, 1500, "x1.5K"}, Case{true, 7, "x7"}, Case{true, 2000000, "x2M"},
                        Case{false, 1500, "(none)"}, Case{false, 0, "(none)"}}) {
    SCOPED_TRACE(std::to_string(c.value) + (c.currency ? " currency" : " item"));
    list_.SetReward(c.currency, c.value, "chest");
    EXPECT_EQ(TileOf(list_.GetRewards().back()).text, c.text);
    // Hands the tile back, so the next case starts with an empty row.
    list_.ClearRewards();
  }
}

TEST_F(RewardContainersTest, CurrencyTextColourFollowsTheTheme) {
  // The pool returns the general interface; the cast is valid because this pool makes only
  // currency tiles.
  auto tile = std::static_pointer_cast<CurrencyRewardContainer>(currency_.GetPooledObject());
  tile->SetColorTheme(true);
  // Channels from 0 to 255 are scaled to the range 0 to 1, so 50 becomes about 0.196. True selects
  // the darker of the two colours.
  EXPECT_EQ(TileOf(tile).colour, (TileColour{50 / 255.0f, 53 / 255.0f, 62 / 255.0f, 1}));
  tile->SetColorTheme(false);
  EXPECT_EQ(TileOf(tile).colour, (TileColour{186 / 255.0f, 186 / 255.0f, 198 / 255.0f, 1}));
}

TEST_F(RewardContainersTest, ReturningATileKeepsItsScaleWhileResettingAllRestoresIt) {
  struct Case {
    const char* name;
    std::function<void(RewardContainerPool&, IRewardContainer&)> release;
    float scale_after;
  };
  // The three ways to release share one signature so that one loop can run them. Resetting all
  // takes no particular tile and ignores the argument.
  const std::vector<Case> cases = {
      {"return", [](RewardContainerPool& p, IRewardContainer& t) { p.ReturnObjectToPool(t); },
       0.5f},
      {"reset one", [](RewardContainerPool& p, IRewardContainer& t) { p.ResetObject(t); }, 0.5f},
      {"reset all", [](RewardContainerPool& p, IRewardContainer&) { p.ResetAllObjects(); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_.SetReward(false, 1, "pack");
    auto tile = list_.GetRewards().back();
    TileOf(tile).scale = {0.5f, 0.5f, 1};  // shrunk by a caller's animation
    // The release goes straight to the pool, past the row. All three ways switch the tile off and
    // park it, but only resetting all brings the scale back to 1. After the other two, the next
    // user gets the tile at 0.5 unless it sets the scale itself.
    c.release(items_, *tile);
    EXPECT_FALSE(TileOf(tile).active);
    EXPECT_EQ(TileOf(tile).parent, "parking");
    EXPECT_FLOAT_EQ(TileOf(tile).scale.x, c.scale_after);
    // The row still lists the tile that the pool has already taken back, so it is cleared before
    // the next case.
    list_.ClearRewards();
  }
}

TEST_F(RewardContainersTest, APoolWithoutATemplateHandsOutNothingAndTheRowSkipsIt) {
  // Without a template the pool can make nothing, neither at the start nor on demand, and answers
  // with null instead of throwing.
  RewardContainerPool bare{RewardContainerType::Currency, RewardContainerGetter{}, parking_};
  EXPECT_TRUE(bare.PoolOfObjects().empty());
  EXPECT_EQ(bare.GetPooledObject(), nullptr);
  RewardsContainerListView list{bare, items_, row_};
  list.SetReward(true, 5, "coin");
  EXPECT_TRUE(list.GetRewards().empty());
  // A template may also be given later. The next request makes a tile through it, and the row then
  // holds one reward: the skipped one left no gap and is not added afterwards.
  bare.SetTemplate(templates_.currency_container_template);
  list.SetReward(true, 5, "coin");
  EXPECT_EQ(list.GetRewards().size(), 1u);
}

}  // namespace
}  // namespace core::reward_containers
