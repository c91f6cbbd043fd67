// The daily bonus: its rewards from the settings reply, the collect request of a row, and the
// reply that restarts that row's countdown and sends its reward flying.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/effect_signals.h"
#include "core/models/player_global_data.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/signal_bus.h"
#include "ostrin/value.h"
#include "rewards/daily_bonus/daily_bonus_commands.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_realtime_messaging.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards {
namespace {

using core::RewardType;
using ostrin::Value;

// Row 0 is the ordinary reward, 500 coins, and row 1 the VIP one, 10 tickets. With 1200 coins and
// 25 tickets in hand, the expected new balances are 1700 and 35.
struct DailyBonusTest : ::testing::Test {
  DailyBonusTest() {
    bus->DeclareSignal<core::OverlayAnimationSignal>();
    bus->DeclareSignal<core::BalanceAnimationSignal>();
    subscriptions.push_back(bus->Subscribe<core::OverlayAnimationSignal>(
        [this](core::OverlayAnimationSignal& s) { overlays.push_back(s.reward_type); }));
    // The whole signal is kept, because its amounts are checked too; for the overlay the reward
    // type is enough.
    subscriptions.push_back(bus->Subscribe<core::BalanceAnimationSignal>(
        [this](core::BalanceAnimationSignal& s) { balances.push_back(s); }));
    model->SetRewardType(RewardType::Coins);
    model->SetRewardValue(500);
    model->SetVipRewardType(RewardType::Tickets);
    model->SetVipRewardValue(10);
    player->SetCoinsBalance(1200);
    player->SetTicketsBalance(25);
  }
  // Calls Execute directly, with no executor in between, so no context has to be active. An empty
  // ok leaves key 0 out of the reply, which is a different case from a false one.
  core::ExecutionResult Reply(std::optional<bool> ok, int index = 0, int seconds = 0) {
    auto payload = std::make_shared<ostrin::OstrinHashtable>();
    if (ok) payload->Set(Value::Byte(0), Value::Bool(*ok));
    payload->Set(Value::Byte(1), Value::Int(index));
    payload->Set(Value::Byte(3), Value::Int(seconds));
    cache->Push(core::ResponseKey::DailyBonus(), payload);
    return handle.Execute();
  }

  std::shared_ptr<DailyBonus> model = std::make_shared<DailyBonus>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<core::testing_support::FakeRealtimeMessaging> client =
      std::make_shared<core::testing_support::FakeRealtimeMessaging>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  // Must stay below the pointers it is built from: members are initialised in the order they are
  // declared, so higher up it would take pointers that do not exist yet.
  HandleCollectDailyBonusRewardCommand handle{cache, model, player, bus, analytics};
  std::vector<engine::Disposable> subscriptions;
  std::vector<RewardType> overlays;
  std::vector<core::BalanceAnimationSignal> balances;
};

TEST_F(DailyBonusTest, AReplyRestartsItsRowAndSendsItsRewardFlying) {
  // timer and vip_timer are the countdowns expected afterwards, and claims is the number of
  // analytics calls. The overlays also fix how many balance signals must arrive.
  struct Case {
    std::optional<bool> ok;
    int index;
    int seconds;
    int timer;
    int vip_timer;
    std::vector<RewardType> overlays;
    int add;
    int new_value;
    std::size_t claims;
  };
  // The first row restarts only the VIP countdown and gives 25 + 10 = 35 tickets; the second
  // restarts only the ordinary one and gives 1200 + 500 = 1700 coins. A refusal, a missing flag
  // and the unknown row 2 change no timer and send nothing.
  const Case cases[] = {
      {true, 1, 86400, 0, 86400, {RewardType::Tickets}, 10, 35, 1},
      {true, 0, 3600, 3600, 0, {RewardType::Coins}, 500, 1700, 1},
      {false, 0, 3600, 0, 0, {}, 0, 0, 0},
      {std::nullopt, 0, 3600, 0, 0, {}, 0, 0, 0},
      {true, 2, 3600, 0, 0, {}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // The cases share one fixture, so timers, flags and recordings are set back each time. The
    // balances are not, which is harmless because each currency is paid in one case only.
    model->SetTimerToReset(0);
    model->SetVipTimerToReset(0);
    // Both flags are raised, because a reply must release both rows, whichever row it names and
    // even when it is refused.
    model->SetIsRequesting(true);
    model->SetIsVipRequesting(true);
    overlays.clear();
    balances.clear();
    analytics->calls.clear();
    // A refused or unknown row still counts as a handled reply, so success here does not mean that
    // a reward was given.
    EXPECT_TRUE(Reply(c.ok, c.index, c.seconds).IsSuccess());
    EXPECT_FALSE(model->IsRequesting());
    EXPECT_FALSE(model->IsVipRequesting());
    EXPECT_EQ(model->TimerToReset(), c.timer);
    EXPECT_EQ(model->VipTimerToReset(), c.vip_timer);
    EXPECT_EQ(overlays, c.overlays);
    // Stops the test on a mismatch, so the element reads below stay inside both lists.
    ASSERT_EQ(balances.size(), c.overlays.size());
    if (!balances.empty()) {
      EXPECT_EQ(balances[0].reward_type, c.overlays[0]);
      EXPECT_EQ(balances[0].add_value, c.add);
      EXPECT_EQ(balances[0].new_value, c.new_value);
    }
    EXPECT_EQ(analytics->calls.size(), c.claims);
  }
}

TEST_F(DailyBonusTest, CollectAndReplyRunOnlyWhileTheRewardsPopupIsActive) {
  // Starts with no active context. Both commands share one executor over this guard, so one switch
  // opens and closes both.
  auto contexts = std::make_shared<core::ExecutionGuard>();
  auto executor = std::make_shared<core::CommandExecutor>(contexts);
  CollectDailyBonusRewardCommand collect(model, std::make_shared<core::Sender>(client));
  collect.SetExecutor(executor);
  handle.SetExecutor(executor);

  collect.Run(1);
  EXPECT_TRUE(client->SentOperations().empty());
  contexts->ActivateContext(core::ExecutionContext::Popup_Rewards);
  collect.Run(1);
  // Exactly one request after two runs: the run outside the popup was dropped, not kept for later.
  ASSERT_EQ(client->SentOperations(), (std::vector<std::uint8_t>{39}));
  EXPECT_EQ(*client->sent[0].content.Find(Value::Byte(0)), Value::Int(1));
  // Row 1 is the VIP row, so the ordinary row's button is not blocked by this request.
  EXPECT_TRUE(model->IsVipRequesting());
  EXPECT_FALSE(model->IsRequesting());

  // A reply after the popup closed is not applied.
  contexts->DeactivateContext(core::ExecutionContext::Popup_Rewards);
  // Built by hand because Reply would call Execute and pass by the executor; the context check is
  // met only through Run.
  auto payload = std::make_shared<ostrin::OstrinHashtable>();
  payload->Set(Value::Byte(0), Value::Bool(true));
  payload->Set(Value::Byte(1), Value::Int(1));
  payload->Set(Value::Byte(3), Value::Int(86400));
  cache->Push(core::ResponseKey::DailyBonus(), payload);
  handle.Run();
  EXPECT_EQ(model->VipTimerToReset(), 0);
  // Clearing the flag is the handler's work, so a reply that is not applied leaves it raised.
  EXPECT_TRUE(model->IsVipRequesting());
  EXPECT_TRUE(overlays.empty());
}

TEST_F(DailyBonusTest, TheSettingsGiveBothRewardsAndABadTextKeepsThem) {
  HandleDailyBonusSettingsCommand settings(cache, model);
  // The rewards travel as JSON text under key 5 of the settings reply, so a bad text is a parsing
  // failure inside a well-formed reply.
  auto arrive = [&](const char* text) {
    auto payload = std::make_shared<ostrin::OstrinHashtable>();
    payload->Set(Value::Byte(5), Value(text));
    cache->Push(core::ResponseKey::Settings(), payload);
    return settings.Execute();
  };
  ASSERT_TRUE(arrive(R"([{"RewardType": 0, "Name": "", "Value": 500},
                         {"RewardType": 1, "Name": "", "Value": 10}])")
                  .IsSuccess());
  ASSERT_EQ(model->Rewards().size(), 2u);
  // The JSON number 1 becomes Tickets, and the rows keep the order of the text.
  EXPECT_EQ(model->Rewards()[1].RewardType(), RewardType::Tickets);
  EXPECT_EQ(model->Rewards()[1].Value(), 10);
  EXPECT_FALSE(arrive("{").IsSuccess());
  // The failed text must not empty the list: the two rewards read before are still there.
  EXPECT_EQ(model->Rewards().size(), 2u);
}

}  // namespace
}  // namespace rewards
