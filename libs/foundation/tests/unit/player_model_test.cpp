/*
 * Checks the player, badge, frame and reward models, whose setters feed reactive properties that
 * readers observe, and the VIP countdown that works on one of them. The countdown reaches the
 * player through a bind object and is moved by a virtual clock, so a test decides when a second
 * passes. The same countdown is also built by a container, to show that the bindings are enough to
 * start it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/avatar_frame.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/records/reactive_reward.h"
#include "core/timers/countdown.h"
#include "engine/container.h"
#include "engine/frame_loop.h"

namespace core {
namespace {

// Keeps the values a property reports after the recorder was made. It listens to Changes(), which
// does not repeat the current value, so the starting 0 of a balance is not in the list. The
// callback holds this, so a recorder must stay where it was built.
template <class T>
class Recorder {
 public:
  explicit Recorder(const engine::IReadOnlyReactiveProperty<T>& property)
      : handle_(property.Changes().Subscribe([this](const T& v) { values.push_back(v); })) {}
  std::vector<T> values;

 private:
  // Declared after values, so the vector exists before the subscription is made and is destroyed
  // after the handle.
  engine::Disposable handle_;
};

// Experience starts at -1, which tells "not known yet" apart from a real 0; the level and the
// coins start at 0.
TEST(PlayerGlobalData, StartsWithNoFiguresYet) {
  PlayerGlobalData player;
  const IReactivePlayerGlobalData& reactive = player;
  EXPECT_EQ(reactive.ExpOnLevelReactive().Get(), -1);
  EXPECT_EQ(reactive.LevelReactive().Get(), 0);
  EXPECT_EQ(reactive.UsernameReactive().Get(), "");
  EXPECT_EQ(reactive.AvatarFrameNameReactive().Get(), "");
  EXPECT_FALSE(reactive.IsVipTimerRunningReactive().Get());
  EXPECT_EQ(player.CoinsBalance(), 0);
}

TEST(PlayerGlobalData, WritesReachTheReactiveTwinOnlyWhenTheyChange) {
  PlayerGlobalData player;
  IPlayerGlobalData& writer = player;
  const IReactivePlayerGlobalData& reader = player;
  Recorder<int> coins(reader.CoinsBalanceReactive());
  // This property is fed by SetUseAlternativeMethodForPurchases, although the two names differ.
  Recorder<bool> alternative(reader.UseXsollaForPurchasesReactive());
  Recorder<std::string> frame(reader.AvatarFrameNameReactive());

  writer.SetCoinsBalance(150);
  // Writing the same value again is not reported, so 150, 150, 90 is recorded as 150, 90.
  writer.SetCoinsBalance(150);
  writer.SetCoinsBalance(90);
  writer.SetUseAlternativeMethodForPurchases(true);
  writer.SetAvatarFrameName("frame_gold");
  EXPECT_EQ(coins.values, (std::vector<int>{150, 90}));
  EXPECT_EQ(alternative.values, std::vector<bool>{true});
  EXPECT_EQ(frame.values, std::vector<std::string>{"frame_gold"});

  int current = -1;
  // Value() differs from Changes() here: it hands over the present value during Subscribe.
  auto late = reader.CoinsBalanceReactive().Value().Subscribe([&](const int& v) { current = v; });
  EXPECT_EQ(current, 90);  // a new subscriber hears the current value at once
}

// Wires the countdown by hand. The order of the members matters: the clock and the countdown take
// the loop, the bind takes the player, and the countdown takes the bind, so what is used is built
// first and destroyed last.
class VipCountdownTest : public ::testing::Test {
 protected:
  void SetUp() override { countdown_.Initialize(); }
  void Second() { clock_.Advance(engine::Seconds(1.0)); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  PlayerGlobalData player_;
  VipTimerBind bind_{player_};
  CountdownOf<VipTimerBind> countdown_{loop_, bind_};
};

// Setting 5 raises the flag at once. Five ticks give 4, 3, 2, 1, 0 with the flag still up, and the
// sixth tick finds 0 and lowers it. The timer can then be started again without another
// Initialize.
TEST_F(VipCountdownTest, RunsDownAndLowersTheFlagOneTickAfterZero) {
  player_.SetVipTimer(5);
  EXPECT_TRUE(player_.IsVipTimerRunningReactive().Get());
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Second();
    seen.push_back(player_.VipTimer());
    EXPECT_TRUE(player_.IsVipTimerRunningReactive().Get()) << i;
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1, 0}));
  Second();
  EXPECT_FALSE(player_.IsVipTimerRunningReactive().Get());

  player_.SetVipTimer(2);  // a positive value after the flag fell starts it again
  EXPECT_TRUE(player_.IsVipTimerRunningReactive().Get());
  Second();
  EXPECT_EQ(player_.VipTimer(), 1);
}

TEST_F(VipCountdownTest, ZeroWhileRunningStopsAtTheNextTick) {
  player_.SetVipTimer(100);
  Second();
  player_.SetVipTimer(0);
  EXPECT_TRUE(player_.IsVipTimerRunningReactive().Get());  // 0 does not lower it by itself
  Second();
  EXPECT_FALSE(player_.IsVipTimerRunningReactive().Get());
  // The stopping tick leaves the value at 0 and does not go below it.
  EXPECT_EQ(player_.VipTimer(), 0);
}

TEST(VipCountdownComposition, TheContainerBuildsAndStartsTheCountdown) {
  engine::FrameLoop loop;
  engine::VirtualClock clock(loop);
  engine::Container container(&loop);
  container.BindInterfacesAndSelfTo<PlayerGlobalData>();
  container.Bind<VipTimerBind>();
  // Nothing in this test resolves the countdown, so NonLazy is what gets it built.
  container.BindInterfacesAndSelfTo<CountdownOf<VipTimerBind>>().NonLazy();
  container.Start();
  // The value is written through one interface and read below through the other; seeing 1 there
  // shows that both lead to the same player and that the countdown works on it.
  container.Resolve<IPlayerGlobalData>()->SetVipTimer(2);
  clock.Advance(engine::Seconds(1.0));
  EXPECT_EQ(container.Resolve<IReactivePlayerGlobalData>()->VipTimerReactive().Get(), 1);
  container.Dispose();
}

TEST(SmallModels, BadgesFramesAndReactiveRewards) {
  BadgesInfo badges;
  Recorder<int> inventory(badges.InventoryBadgeReactive());
  badges.SetInventoryBadge(3);
  badges.SetInventoryBadge(0);
  EXPECT_EQ(inventory.values, (std::vector<int>{3, 0}));
  EXPECT_EQ(badges.CollectionBadgeReactive().Get(), 0);

  AvatarFrame frame;
  frame.SetAvatarFrameName("silver");
  EXPECT_EQ(frame.AvatarFrameNameReactive().Get(), "silver");

  InvitationReward reward;
  // Writing through the plain interface must still reach the reactive properties of the same
  // object.
  IReward& plain = reward;
  EXPECT_EQ(plain.RewardType(), RewardType::Coins);
  Recorder<int> value(reward.ValueReactive());
  plain.SetValue(200);
  plain.SetRewardType(RewardType::Tickets);
  EXPECT_EQ(value.values, std::vector<int>{200});
  EXPECT_EQ(reward.RewardTypeReactive().Get(), RewardType::Tickets);

  FreeReward rung;
  Recorder<RewardState> state(rung.RewardStateReactive());
  // The recorder does not show the starting state, so it is checked separately before the first
  // write.
  EXPECT_EQ(rung.RewardState(), RewardState::Unavailable);
  rung.SetRewardState(RewardState::Ready);
  EXPECT_EQ(state.values, std::vector<RewardState>{RewardState::Ready});
  rung.SetValue(5);
  // The copy carries the value that was set, not the default.
  EXPECT_EQ(rung.Clone().Value(), 5);
}

}  // namespace
}  // namespace core
