/*
 * Runs the boost selection and funds commands against a real model, player data, bus and executor,
 * with a virtual clock and a stub advert, and checks the two builders that fill a tournament room.
 * A test picks a tournament with Select, sets balances or the advert flag, then runs the funds
 * check directly or presses a boost through the executor. A boost press can finish later than the
 * call that started it, so its result lands in a shared slot that is read again once the clock has
 * moved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "engine/frame_loop.h"
#include "tournaments/commands/play_commands.h"
#include "tournaments/protocol/tournament_room.h"

namespace tournaments {
namespace {

using core::ExecutionResult;
using core::FailureReason;
using core::RewardType;
using Message = core::SystemMessageConfigurationSignal;

// Bet({}) makes a stake with no cost and no advert, used as the plain choice beside an advert
// boost.
Rewards Bet(std::vector<std::pair<RewardType, int>> entries) {
  Rewards bet;
  for (auto [type, value] : entries) bet.push_back(std::make_shared<core::Reward>(type, "", value));
  return bet;
}

// Multipliers follow position: three stakes get 1.0, 2.0 and 3.0, so the multiplier tells which
// boost was used. An empty list makes a tournament without boosts.
std::shared_ptr<OngoingTournament> Tournament(std::vector<Rewards> stakes) {
  WinBoosts boosts;
  float multiplier = 1.0F;
  for (auto& stake : stakes) boosts.push_back(std::make_shared<WinBoost>(multiplier++, stake));
  return std::make_shared<OngoingTournament>("cup", "n", "", "block", 4, 151,
                                             std::vector<RewardsTableRow>{}, std::move(boosts), 60,
                                             3, PlayerTournamentPosition{});
}

// The body awaits nothing and reports Ended, so a press that stays pending is waiting for
// something after the advert. The recorded placements show whether an advert was asked for at all.
class EndedAdvert final : public core::IShowRewardedAd {
 public:
  std::vector<std::string> placements;
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(placement);
    co_return core::AdStatus::Ended;
  }
};

class PlayRoad : public ::testing::Test {
 protected:
  PlayRoad() {
    bus->DeclareSignal<Message>({.may_have_no_subscriber = true});
    bus->DeclareSignal<core::SceneDeactivatedSignal>({.may_have_no_subscriber = true});
    messages_ = bus->Subscribe<Message>([this](Message& m) { messages.push_back(m); });
    // The executor below was built on this same guard, so the context set here applies to the
    // boost presses.
    guard->ActivateContext(core::ExecutionContext::TournamentDetails);
    boosts.SetExecutor(executor);
  }
  void Select(std::shared_ptr<OngoingTournament> t) {
    tournament = std::move(t);
    model->SetSelectedOngoingTournament(tournament);
  }
  // Starts a selection and lets one frame pass. An empty return means the command is still
  // running; its slot stays in results, in order of pressing, and fills when the command ends.
  std::optional<ExecutionResult> Press(int index) {
    // Shared with the callback because that may run after this function has returned, when a
    // captured local would be gone.
    auto result = std::make_shared<std::optional<ExecutionResult>>();
    boosts.RunFromValue(index, [result](ExecutionResult r) { *result = r; });
    clock.Frame();
    results.push_back(result);
    // This is a copy, so a later finish shows in results and not in the value returned here.
    return *result;
  }

  // Members are built in the order written, so the shared objects have to come before the executor
  // and the two commands that take them. Both commands hold the same model and player, which lets
  // a test steer them by changing those.
  std::shared_ptr<engine::FrameLoop> loop = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock{*loop};
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::ExecutionGuard> guard = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::CommandExecutor> executor = std::make_shared<core::CommandExecutor>(guard);
  std::shared_ptr<TournamentsCollection> model = std::make_shared<TournamentsCollection>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<EndedAdvert> advert = std::make_shared<EndedAdvert>();
  ChangeSelectedBoostCommand boosts{model, player, advert, loop, bus};
  EnsureSufficientFundsCommand funds{model, player, bus};
  std::shared_ptr<OngoingTournament> tournament;
  std::vector<Message> messages;
  std::vector<std::shared_ptr<std::optional<ExecutionResult>>> results;

 private:
  // Declared last and so destroyed first, which ends the subscription while the bus and the
  // messages vector its handler writes to still exist.
  engine::Disposable messages_;
};

TEST_F(PlayRoad, FundsAreCheckedEntryByEntryWithTicketsReportedFirst) {
  struct Case {
    const char* what;
    std::vector<std::pair<RewardType, int>> stake;
    int coins;
    int tickets;
    // Decides the whole expectation: empty means success and no message, a value means one message
    // of that type and InsufficientFunds.
    std::optional<Message::Type> offer;
  };
  // A balance equal to the stake is enough: 500 against 500 passes and 499 does not. In the third
  // case both are short, 1 ticket of 2 and 0 coins of 100, yet only the ticket offer goes out. An
  // advert entry passes with both balances at zero.
  const std::vector<Case> cases = {
      {"equal coins pass", {{RewardType::Coins, 500}}, 500, 0, std::nullopt},
      {"one coin short", {{RewardType::Coins, 500}}, 499, 0, Message::Type::InstantBuyCoins},
      {"tickets first",
       {{RewardType::Tickets, 2}, {RewardType::Coins, 100}},
       0,
       1,
       Message::Type::InstantBuyTickets},
      {"advert only", {{RewardType::RewardedAd, 1}}, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    Select(Tournament({Bet(c.stake)}));
    player->SetCoinsBalance(c.coins);
    player->SetTicketsBalance(c.tickets);
    // The fixture lasts through the loop, so offers from earlier cases would otherwise be counted
    // again.
    messages.clear();
    const auto result = funds.Execute();
    EXPECT_EQ(result.IsSuccess(), !c.offer.has_value()) << c.what;
    // Stops the test here on a mismatch, before messages[0] could be read from an empty vector.
    ASSERT_EQ(messages.size(), c.offer ? 1u : 0u) << c.what;
    if (c.offer) {
      EXPECT_EQ(messages[0].system_message_type, *c.offer) << c.what;
      EXPECT_EQ(result.FailureReason(), FailureReason::InsufficientFunds) << c.what;
    }
  }
  Select(Tournament({}));  // no boosts: nothing to pay
  EXPECT_TRUE(funds.Execute().IsSuccess());
}

TEST_F(PlayRoad, TheRoomCarriesTheTournamentAndTheChosenBoost) {
  Select(Tournament(
      {Bet({{RewardType::Coins, 100}}),
       Bet({{RewardType::Coins, 100}, {RewardType::Tickets, 3}, {RewardType::Tickets, 5}})}));
  auto first = BuildTournamentPlayerProperties(*tournament);
  // The bet property carries tickets, not coins: the first boost costs 100 coins and gives 0.
  EXPECT_EQ(first.Get(ostrin::Value("tournament_bet")).TryGetInt(), 0);
  tournament->SetSelectedWinBoostIndex(1);
  auto second = BuildTournamentPlayerProperties(*tournament);
  // Of the ticket entries 3 and 5 the first is sent, and the multiplier 2.0 below confirms that
  // the second boost was read.
  EXPECT_EQ(second.Get(ostrin::Value("tournament_bet")).TryGetInt(), 3);
  EXPECT_EQ(second.Get(ostrin::Value("boost")).AsFloat(), 2.0F);
  EXPECT_TRUE(second.Get(ostrin::Value("frame")).IsNull());

  // The values trace back to the Tournament helper: 4 is the player limit, 151 goes out under C4
  // and the key "cup" under C5.
  const auto options = BuildTournamentRoomOptions(*tournament);
  EXPECT_EQ(options.max_players, 4);
  ASSERT_TRUE(options.plugins.has_value());
  EXPECT_EQ((*options.plugins)[0], "tessoria_tournament");
  EXPECT_EQ(*options.custom_room_properties->Get(ostrin::Value("C5")).AsString(), "cup");
  EXPECT_EQ(options.custom_room_properties->Get(ostrin::Value("C4")).TryGetInt(), 151);

  Select(Tournament({}));  // no boosts: boost 1, no stake
  auto none = BuildTournamentPlayerProperties(*tournament);
  EXPECT_EQ(none.Get(ostrin::Value("boost")).AsFloat(), 1.0F);
  EXPECT_EQ(none.Get(ostrin::Value("tournament_bet")).TryGetInt(), 0);
}

TEST_F(PlayRoad, ABoostWithoutAdvertOrWithTheFlagSetIsSelectedAtOnce) {
  Select(Tournament({Bet({{RewardType::Coins, 1}}), Bet({{RewardType::RewardedAd, 1}})}));
  EXPECT_TRUE(Press(0)->IsSuccess());
  // With this flag already set, the advert boost is chosen within the frame and no advert is
  // requested. With it unset the same press would stay pending, as the next test shows.
  player->SetWatchedAdForTournamentBoost(true);
  EXPECT_TRUE(Press(1)->IsSuccess());
  EXPECT_EQ(tournament->SelectedWinBoostIndex(), 1);
  EXPECT_TRUE(advert->placements.empty());
  // Two boosts make 1 the last valid index. The press still ends with a result, a failure, so the
  // caller is not left waiting.
  EXPECT_EQ(Press(2)->FailureReason(), FailureReason::Unspecified);  // out of range
}

TEST_F(PlayRoad, AnAdvertBoostWaitsForTheServersConfirmation) {
  Select(Tournament({Bet({}), Bet({{RewardType::RewardedAd, 1}})}));
  // The advert has already ended, yet there is no result: watching it is not enough without the
  // flag in the player data.
  EXPECT_FALSE(Press(1).has_value());
  EXPECT_EQ(advert->placements, std::vector<std::string>{"_boost"});
  // While pending, the boost is marked as waiting and the old selection stays in force.
  EXPECT_TRUE(tournament->AvailableBoosts()[1]->IsWaiting());
  EXPECT_EQ(tournament->SelectedWinBoostIndex(), 0);

  // Stands in for the server's confirmation; one more frame is enough for the command to notice it
  // and finish.
  player->SetWatchedAdForTournamentBoost(true);
  clock.Frame();
  ASSERT_TRUE(results.back()->has_value());
  EXPECT_TRUE((*results.back())->IsSuccess());
  EXPECT_EQ(tournament->SelectedWinBoostIndex(), 1);
  EXPECT_FALSE(tournament->AvailableBoosts()[1]->IsWaiting());
}

TEST_F(PlayRoad, AWaitingBoostIsCancelledByAnotherPressByLeavingAndByTime) {
  Select(Tournament({Bet({}), Bet({{RewardType::RewardedAd, 1}})}));
  Press(1);
  Press(0);  // another press
  // Slot 0 belongs to the first press, which the second one ended. The cancelled boost also loses
  // its waiting mark.
  ASSERT_TRUE(results[0]->has_value());
  EXPECT_EQ((*results[0])->FailureReason(), FailureReason::CommandCancelled);
  EXPECT_FALSE(tournament->AvailableBoosts()[1]->IsWaiting());
  EXPECT_EQ(tournament->SelectedWinBoostIndex(), 0);

  Press(1);
  // No scene is running here; the signal carrying the details scene's name is what ends the wait.
  bus->Fire(core::SceneDeactivatedSignal(std::string(core::SceneNames::TournamentDetails)));
  clock.Frame();
  ASSERT_TRUE(results.back()->has_value());
  EXPECT_EQ((*results.back())->FailureReason(), FailureReason::CommandCancelled);
  EXPECT_FALSE(tournament->AvailableBoosts()[1]->IsWaiting());

  Press(1);
  // The extra 0.1 seconds puts the clock clearly past the limit, so the result does not depend on
  // how the exact moment is treated.
  clock.Advance(ChangeSelectedBoostCommand::kConfirmTimeout + engine::Seconds(0.1));
  ASSERT_TRUE(results.back()->has_value());
  // Running out of time gives Unspecified, unlike the two cancellations above, so a caller can
  // tell them apart.
  EXPECT_EQ((*results.back())->FailureReason(), FailureReason::Unspecified);
  EXPECT_EQ(tournament->SelectedWinBoostIndex(), 0);
}

}  // namespace
}  // namespace tournaments
