// The free rewards: the rung states of the settings reply, the collection by the "_free"
// advert with the balance it expects, and the advert state of the current rung; none of them
// reads a rung beyond the ladder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/feature_signals/effect_signals.h"
#include "core/models/player_global_data.h"
#include "engine/signal_bus.h"
#include "ostrin/value.h"
#include "rewards/free_rewards/free_reward_commands.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards {
namespace {

using core::RewardState;
using core::RewardType;

// Two ordinary rungs followed by a VIP one. Type 0 is coins and type 1 is tickets, so the tests
// can tell the balances apart by rung.
constexpr const char* kLadder = R"([
  {"preview": "a", "reward_type": 0, "reward_value": 100, "vip": false},
  {"preview": "b", "reward_type": 1, "reward_value": 5, "vip": false},
  {"preview": "c", "reward_type": 0, "reward_value": 500, "vip": true}])";

class FakeAdvert final : public core::IShowRewardedAd {
 public:
  // Records the placement and then returns whatever status holds at that moment, without
  // suspending. A test can therefore change the outcome between two collections, and an empty
  // placements list proves that no advert was asked for.
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(std::move(placement));
    co_return status;
  }
  core::AdStatus status = core::AdStatus::Ended;
  std::vector<std::string> placements;
};

// The three commands work on one shared model: the settings build its ladder, the collection takes
// the current rung and the update changes that rung's state. The balance signals are stored in
// full, the overlay signals only counted.
struct FreeRewardsTest : ::testing::Test {
  FreeRewardsTest() {
    bus->DeclareSignal<core::OverlayAnimationSignal>();
    bus->DeclareSignal<core::BalanceAnimationSignal>();
    subscriptions.push_back(bus->Subscribe<core::BalanceAnimationSignal>(
        [this](core::BalanceAnimationSignal& s) { balances.push_back(s); }));
    subscriptions.push_back(bus->Subscribe<core::OverlayAnimationSignal>(
        [this](core::OverlayAnimationSignal&) { ++overlays; }));
    player->SetCoinsBalance(1000);
    player->SetTicketsBalance(40);
  }
  // Places the ladder's text under byte key 3 of a settings reply and pushes it to the cache
  // before running the command, which reads it from there. A successful call replaces the ladder,
  // so it can be repeated within a test.
  core::ExecutionResult Settings(const std::string& ladder) {
    auto payload = std::make_shared<ostrin::OstrinHashtable>();
    payload->Set(ostrin::Value::Byte(3), ostrin::Value(ladder));
    cache->Push(core::ResponseKey::Settings(), payload);
    return settings.Execute();
  }
  std::vector<RewardState> States() {
    std::vector<RewardState> states;
    for (const auto& rung : model->Rewards().Items()) states.push_back(rung->RewardState());
    return states;
  }
  // The result is read straight after the start, which works only because the advert double never
  // waits.
  core::ExecutionResult Collect() {
    auto task = collect.Execute();
    return task.Result();
  }

  std::shared_ptr<FreeRewards> model = std::make_shared<FreeRewards>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<FakeAdvert> advert = std::make_shared<FakeAdvert>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  HandleFreeRewardsSettingsCommand settings{cache, model};
  CollectFreeRewardCommand collect{model, player, advert, bus};
  UpdateFreeRewardStateCommand update{model};
  std::vector<engine::Disposable> subscriptions;
  std::vector<core::BalanceAnimationSignal> balances;
  int overlays = 0;
};

// A rung below the level is collected, the one at the level is ready and those above it are
// unavailable; a VIP rung stays Vip at each level. Level 1 gives Collected, Ready, Vip, while -1
// is below the first rung and leaves both ordinary ones unavailable.
TEST_F(FreeRewardsTest, TheSettingsLadderTakesItsStatesFromTheCurrentLevel) {
  struct Case {
    int level;
    std::vector<RewardState> states;
  };
  const Case cases[] = {
      {1, {RewardState::Collected, RewardState::Ready, RewardState::Vip}},
      {-1, {RewardState::Unavailable, RewardState::Unavailable, RewardState::Vip}},
      {5, {RewardState::Collected, RewardState::Collected, RewardState::Vip}},
  };
  for (const auto& c : cases) {
    model->SetCurrentLevel(c.level);
    ASSERT_TRUE(Settings(kLadder).IsSuccess());
    EXPECT_EQ(States(), c.states) << c.level;
  }
  const auto& rung = *model->Rewards()[1];
  EXPECT_EQ(rung.RewardType(), RewardType::Tickets);
  EXPECT_EQ(rung.Value(), 5);
  EXPECT_EQ(rung.Preview(), "b");
  EXPECT_TRUE(model->Rewards()[2]->IsVip());

  // A text that does not parse, or a rung short of a field, leaves the ladder as it was.
  for (const char* bad : {"[{", R"([{"preview": "a", "reward_type": 0, "vip": false}])"}) {
    EXPECT_FALSE(Settings(bad).IsSuccess());
    // The second text lacks reward_value in its only rung. Had it been applied in part, the count
    // would no longer be three.
    EXPECT_EQ(model->Rewards().Count(), 3u);
  }
}

// The new balance is the player's current one plus the reward: 40 tickets and 5 give 45, 1000
// coins and 100 give 1100. A chest has no balance to add to, so its new value is 0.
TEST_F(FreeRewardsTest, CollectingExpectsTheBalanceOfItsRewardTypeAndFliesAfterTheAdvert) {
  struct Case {
    std::string ladder;
    RewardType type;
    int amount;
    int new_balance;
  };
  const Case cases[] = {
      {R"([{"preview": "", "reward_type": 1, "reward_value": 5, "vip": false}])",
       RewardType::Tickets, 5, 45},
      {R"([{"preview": "", "reward_type": 0, "reward_value": 100, "vip": false}])",
       RewardType::Coins, 100, 1100},
      {R"([{"preview": "", "reward_type": 3, "reward_value": 1, "vip": false}])", RewardType::Chest,
       1, 0},
  };
  // Each ladder below has one rung, so level 0 makes it the current one.
  model->SetCurrentLevel(0);
  for (const auto& c : cases) {
    ASSERT_TRUE(Settings(c.ladder).IsSuccess());
    // Emptied for each case so that the size check counts the signals of this collection alone.
    balances.clear();
    ASSERT_TRUE(Collect().IsSuccess());
    EXPECT_EQ(model->RewardType(), c.type);
    EXPECT_EQ(model->RewardAmount(), c.amount);
    EXPECT_EQ(model->NewBalance(), c.new_balance);
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0].reward_type, c.type);
    EXPECT_EQ(balances[0].add_value, c.amount);
    EXPECT_EQ(balances[0].new_value, c.new_balance);
  }
  // One advert for each case, all with the same placement; the parentheses build three copies of
  // the text.
  EXPECT_EQ(advert->placements, (std::vector<std::string>(3, "_free")));
  EXPECT_EQ(overlays, 3);

  // A skipped or failed advert animates nothing.
  for (auto status : {core::AdStatus::Skipped, core::AdStatus::Failed}) {
    advert->status = status;
    // The collection reports failure unless the advert ended, and the overlay count below has to
    // stay at the three from before.
    EXPECT_FALSE(Collect().IsSuccess());
  }
  EXPECT_EQ(overlays, 3);
}

// Setting the index to 1 twice would be no change for those who watch it. The second collection
// therefore passes through -1 first, and the watcher sees 1, -1, 1.
TEST_F(FreeRewardsTest, CollectingTheSameRungAgainAnnouncesItAgain) {
  model->SetCurrentLevel(1);
  ASSERT_TRUE(Settings(kLadder).IsSuccess());
  std::vector<int> announced;
  // Subscribed before the first collection and kept in a named variable, so the handle lives
  // through both.
  auto watch = model->RewardIndexReactive().Changes().Subscribe(
      [&announced](int index) { announced.push_back(index); });
  ASSERT_TRUE(Collect().IsSuccess());
  ASSERT_TRUE(Collect().IsSuccess());
  EXPECT_EQ(announced, (std::vector<int>{1, -1, 1}));
}

// Level 3 equals the rung count and is the first index past the end, since the rungs are 0 to 2.
// The collection has to fail before it asks for an advert, and the update must leave all the
// states alone.
TEST_F(FreeRewardsTest, ALevelBeyondTheLadderIsNeverRead) {
  model->SetCurrentLevel(3);
  ASSERT_TRUE(Settings(kLadder).IsSuccess());
  EXPECT_FALSE(Collect().IsSuccess());
  EXPECT_TRUE(advert->placements.empty());
  update.Run(true);
  EXPECT_EQ(States(), (std::vector<RewardState>{RewardState::Collected, RewardState::Collected,
                                                RewardState::Vip}));
}

// While no countdown runs, the current rung switches between Ready and Unavailable with the
// advert. With 30 seconds left, the same update leaves it at Ready.
TEST_F(FreeRewardsTest, AdvertStateMovesTheCurrentRungOnlyWhileTheCountdownIsOver) {
  model->SetCurrentLevel(1);
  ASSERT_TRUE(Settings(kLadder).IsSuccess());
  update.Run(false);
  EXPECT_EQ(model->Rewards()[1]->RewardState(), RewardState::Unavailable);
  update.Run(true);
  EXPECT_EQ(model->Rewards()[1]->RewardState(), RewardState::Ready);
  model->SetTimerToReset(30);
  update.Run(false);
  EXPECT_EQ(model->Rewards()[1]->RewardState(), RewardState::Ready);
  // No level yet: nothing to update.
  model->SetTimerToReset(0);
  model->SetCurrentLevel(-1);
  // Without the check for a negative level, this call would index the ladder at -1. The states
  // stay as the earlier updates left them.
  update.Run(false);
  EXPECT_EQ(States(), (std::vector<RewardState>{RewardState::Collected, RewardState::Ready,
                                                RewardState::Vip}));
}

}  // namespace
}  // namespace rewards
