// The daily chest's shared half: reading the information reply, the model it writes and in
// which order, the per-player score keys, the request's failures and the close wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "core/feature_signals/navigation_signals.h"
#include "engine/signal_bus.h"

namespace rewards::daily_chest {
namespace {

using testing::ChestRow;
using testing::ChestWorld;
using testing::InfoReply;
using testing::Payload;
using testing::Started;
using testing::Value;

TEST(DailyChestInfoReply, ReadsIntegersOfAnyWidth) {
  // The same field comes as a byte, a short and a long in turn, and the scores mix widths too; a
  // reader tied to one width would lose some of them.
  auto reply = Payload({{0, Value::Array({ChestRow(true, Value::Byte(50), true),
                                          ChestRow(false, Value::Short(300), false),
                                          ChestRow(false, Value::Long(900), false)})},
                        {1, Value::Byte(0)},
                        {2, Value::Short(120)},
                        {3, Value::Long(300)}});
  const auto info = protocol::ReadDailyChestInfo(reply.get());
  // Stops here on a failed read, since the lines below look inside the optional.
  ASSERT_TRUE(info);
  EXPECT_EQ(info->chests, (std::vector<ChestRewardData>{
                              {50, true, true}, {300, false, false}, {900, false, false}}));
  EXPECT_EQ(info->current_score, 120);
  EXPECT_EQ(info->max_score, 300);
}

TEST(DailyChestInfoReply, AMissingKeyOrAChestOfTheWrongKindDoesNotRead) {
  // In order: no chest list, a number in place of the list, a number in place of a row, and no
  // maximum score. None of them may give a partly filled result.
  const std::shared_ptr<ostrin::OstrinHashtable> replies[] = {
      Payload({{1, Value::Int(0)}, {2, Value::Int(0)}, {3, Value::Int(1)}}),
      Payload({{0, Value::Int(3)}, {1, Value::Int(0)}, {2, Value::Int(0)}, {3, Value::Int(1)}}),
      Payload({{0, Value::Array({Value::Int(1)})},
               {1, Value::Int(0)},
               {2, Value::Int(0)},
               {3, Value::Int(1)}}),
      Payload({{0, Value::Array({})}, {1, Value::Int(0)}, {2, Value::Int(0)}}),
  };
  for (const auto& reply : replies) EXPECT_FALSE(protocol::ReadDailyChestInfo(reply.get()));
}

TEST(DailyChestModelSetup, WritesTheChestsBeforeTheScoresAndANegativeCooldownIsZero) {
  ChestWorld w;
  std::vector<std::string> journal;
  // Writes down how many chests the model holds at the moment the score changes, which is how the
  // order of the writes becomes visible.
  auto on_score = w.model->CurrentScoreReactive().Changes().Subscribe([&](int score) {
    journal.push_back("score " + std::to_string(score) + " with " +
                      std::to_string(w.model->Chests().size()) + " chests");
  });
  auto on_max = w.model->MaxScoreReactive().Changes().Subscribe(
      [&](int max) { journal.push_back("max " + std::to_string(max)); });
  auto on_update =
      w.model->ChestsDataUpdated().Subscribe([&](engine::Unit) { journal.push_back("updated"); });
  w.setup->Execute({{{100, false, false}, {200, false, false}}, -5, 40, 100});
  // Scores written first would have journalled "with 0 chests". The update notice comes last, when
  // a listener can read the whole new state.
  EXPECT_EQ(journal, (std::vector<std::string>{"score 40 with 2 chests", "max 100", "updated"}));
  EXPECT_EQ(w.model->Cooldown(), 0);
  // Runs the clock to show that the corrected cooldown also stays at zero and does not count below
  // it.
  w.Advance(2);
  EXPECT_EQ(w.model->Cooldown(), 0);
}

TEST(DailyChestModel, TheCooldownCountsItselfDown) {
  ChestWorld w;
  w.model->SetCooldown(3);
  // Two full seconds take 3 down to 1; the extra 0.05 makes sure the second one has passed despite
  // rounding in the frame times.
  w.Advance(2.05);
  EXPECT_EQ(w.model->Cooldown(), 1);
  // Five more seconds against the one left: the count stops at zero.
  w.Advance(5);
  EXPECT_EQ(w.model->Cooldown(), 0);
}

TEST(ChestScoreKeys, PerPlayerScreenAndChest) {
  EXPECT_EQ(ChestScoreKey(1234, kChestInPopupScoreKey, 1), "1234_DailyChest_Score_1");
  EXPECT_EQ(ChestScoreKey(1234, kChestInLobbyScoreKey, 1), "1234_DailyChestInLobby_Score_1");
  ChestWorld w;
  // A lobby write touches the lobby key alone, so the popup can still animate from its own older
  // score.
  w.scores->CacheLobbyProgress(30, 0);
  EXPECT_EQ(w.scores->LobbyScore(0), 30);
  EXPECT_EQ(w.scores->PopupScore(0), 0);
  // A popup write goes to both keys, so the lobby does not replay progress the player has already
  // seen there.
  w.scores->CachePopupProgress(70, 0);
  EXPECT_EQ(w.scores->LobbyScore(0), 70);
  EXPECT_EQ(w.scores->PopupScore(0), 70);
  EXPECT_EQ(w.preferences->GetInt("1234_DailyChestInLobby_Score_0"), 70);
  // The key is built from the current player at each read, so player 99 does not inherit the 70 of
  // player 1234.
  w.player->SetPlayerId(99);
  EXPECT_EQ(w.scores->LobbyScore(0), 0);
}

TEST(DailyChestInfoRequest, SendsSeventyTwoAndAppliesTheReply) {
  ChestWorld w;
  Started<bool> run(w.request->Execute());
  // The request goes out within Execute itself; no frame has to pass.
  EXPECT_EQ(w.Sent(72), 1);
  w.Reply(core::ResponseKey::DailyChestInfo(), InfoReply({{100, false, false}}, 0, 40, 100));
  EXPECT_EQ(run.Result(), true);
  EXPECT_EQ(w.model->CurrentScore(), 40);
  EXPECT_EQ(w.model->Chests().size(), 1u);
}

TEST(DailyChestInfoRequest, SilenceACancelledCallerOrABadReplyIsFalseAndChangesNothing) {
  {
    ChestWorld w;
    Started<bool> run(w.request->Execute());
    // Still waiting at 4.9 seconds and given up at 5.1, so the time limit lies between the two.
    w.Advance(4.9);
    EXPECT_EQ(run.Result(), std::nullopt);
    w.Advance(0.2);
    EXPECT_EQ(run.Result(), false);
  }
  {
    ChestWorld w;
    engine::CancellationSource caller;
    Started<bool> run(w.request->Execute(caller.Token()));
    // Cancelling ends the request at once with false; no time is advanced and the task is not left
    // hanging.
    caller.Cancel();
    EXPECT_EQ(run.Result(), false);
  }
  {
    ChestWorld w;
    Started<bool> run(w.request->Execute());
    // An unreadable reply also ends the wait at once instead of letting it run to the time limit.
    w.Reply(core::ResponseKey::DailyChestInfo(), Payload({{1, Value::Int(0)}}));
    EXPECT_EQ(run.Result(), false);
    EXPECT_TRUE(w.model->Chests().empty());
  }
}

TEST(DailyChestInfoHandler, AReplyNobodyAskedForStillUpdatesTheModel) {
  ChestWorld w;
  HandleDailyChestSettingsCommand handler(w.cache, w.setup);
  // No request is running here: the handler reads the cached reply on its own and passes it
  // through the same setup command.
  w.cache->Cache(core::ResponseKey::DailyChestInfo(),
                 InfoReply({{100, true, false}}, 60, 100, 100));
  EXPECT_TRUE(handler.Execute().IsSuccess());
  EXPECT_EQ(w.model->Cooldown(), 60);
  w.cache->Cache(core::ResponseKey::DailyChestInfo(), Payload({{1, Value::Int(0)}}));
  EXPECT_FALSE(handler.Execute().IsSuccess());
  // The bad reply fails before the model is written, so the 60 from the good one stays.
  EXPECT_EQ(w.model->Cooldown(), 60);
}

TEST(WaitForCloseChestOpening, ASecondWaitWhileOnePendsEndsAtOnceAndTheFirstWaitsForTheSignal) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::CloseChestOpeningSignal>();
  WaitForCloseChestOpeningCommand wait(bus);
  auto first = wait.Execute();
  // There is room for one waiter. The second call returns a finished task and leaves the first one
  // waiting.
  auto second = wait.Execute();
  EXPECT_TRUE(second.IsDone());
  EXPECT_FALSE(first.IsDone());
  bus->Fire<core::CloseChestOpeningSignal>();
  EXPECT_TRUE(first.IsDone());
  bus->Fire<core::CloseChestOpeningSignal>();  // nobody waits: ignored
  auto third = wait.Execute();
  // Still pending, so the signal fired while nobody waited was not saved up for the next wait.
  EXPECT_FALSE(third.IsDone());
  bus->Fire<core::CloseChestOpeningSignal>();
  EXPECT_TRUE(third.IsDone());
}

}  // namespace
}  // namespace rewards::daily_chest
