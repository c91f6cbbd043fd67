/*
 * Feeds hand-built server replies to the tournament handlers and checks what they leave in the
 * models. A reply is put in a fake cache under its response key, the handler for that key reads it
 * when executed, and the result says whether the reply could be read. The list reply is shared by
 * two handlers, one for the tournament lists and one for the reward progress, while the claim
 * reply changes both the selected ended tournament and the progress. Many tests fill the models
 * first, because what a bad or empty reply leaves untouched matters as much as what a good one
 * writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "tournament_payloads.h"
#include "tournaments/protocol/tournament_handlers.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace tournaments {
namespace {

using core::ResponseKey;
using core::RewardType;
using namespace tournaments::testing;

// All handlers share one cache and write to models that the fixture keeps, so a test can run
// several replies in a row and see how each one builds on the state before it.
class Replies : public ::testing::Test {
 protected:
  // Runs both handlers that read this reply, but returns the result of the list handler alone. A
  // test that cares whether the progress part failed has to execute the progress handler itself.
  core::ExecutionResult HandleInfo(std::shared_ptr<OstrinHashtable> reply) {
    cache->Cache(ResponseKey::TournamentsInfo(), std::move(reply));
    progress_handler.Execute();
    return info_handler.Execute();
  }
  // Here a single handler does the work, and it acts on the ended tournament selected in the
  // model, so the selection has to be set before the call.
  core::ExecutionResult HandleResult(OstrinHashtable reply) {
    cache->Cache(ResponseKey::ClaimTournamentRewards(), std::move(reply));
    return rewards_handler.Execute();
  }
  // Reduces the ongoing list to its keys in list order, so one comparison checks both contents and
  // order.
  std::vector<std::string> OngoingKeys() const {
    std::vector<std::string> keys;
    for (const auto& t : model->OngoingTournamentsReactive()) keys.push_back(t->Key());
    return keys;
  }

  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<TournamentsCollection> model = std::make_shared<TournamentsCollection>();
  std::shared_ptr<TournamentRewardProgress> progress = std::make_shared<TournamentRewardProgress>();
  std::shared_ptr<TournamentLeaderboard> board = std::make_shared<TournamentLeaderboard>();
  // The handlers copy in the pointers above them at construction, so the cache and the models must
  // stay declared first.
  HandleTournamentsInfoCommand info_handler{cache, model};
  HandleTournamentsRewardProgressCommand progress_handler{cache, progress};
  HandleTournamentsLeaderboardCommand board_handler{cache, board};
  HandleTournamentRewardsCommand rewards_handler{cache, model, progress};
};

TEST_F(Replies, ListReplyFillsEveryFieldInReplyOrder) {
  const auto result = HandleInfo(
      InfoReply({Ended(11, "spring"), Ended(12, "summer")},
                {Ongoing("weekly", {Boost(1.0F, {RewardEntry(0, "", 100)}),
                                    Boost(2.5F, {RewardEntry(1, "", 2), RewardEntry(6, "", 1)})}),
                 Ongoing("daily")},
                {Upcoming("autumn")},
                Progress(86400, 120,
                         {RewardEntry(7, "chest_small", 100), RewardEntry(3, "chest_big", 500)})));
  ASSERT_TRUE(result.IsSuccess());

  // Counts are asserted before indexing, since a missing entry would make the lines below read
  // past the end.
  ASSERT_EQ(model->EndedTournamentsReactive().Count(), 2u);
  const auto& ended = *model->EndedTournamentsReactive()[0];
  EXPECT_EQ(ended.RewardClaimId(), 11);
  EXPECT_EQ(ended.Name(), "spring");
  // The builder writes the score as a short and the rank as a byte; both must arrive as plain
  // integers.
  EXPECT_EQ(ended.PlayerScore(), 340);
  EXPECT_EQ(ended.PlayerRank(), 2);
  EXPECT_EQ(ended.IconAddress(), "icon/spring");
  EXPECT_EQ(ended.InternalName(), "internal_spring");

  EXPECT_EQ(OngoingKeys(), (std::vector<std::string>{"weekly", "daily"}));
  const auto& weekly = *model->OngoingTournamentsReactive()[0];
  EXPECT_EQ(weekly.Name(), "name_weekly");
  EXPECT_EQ(weekly.GameMode(), "block");
  EXPECT_EQ(weekly.GameModeLocalized(), "Block");
  EXPECT_EQ(weekly.PlayerCount(), 2);
  EXPECT_EQ(weekly.MaxScore(), 101);
  EXPECT_EQ(weekly.TimeLeft(), 3600);
  EXPECT_EQ(weekly.TotalPlayers(), 1200);
  EXPECT_EQ(weekly.IconAddress(), "icon/weekly");
  EXPECT_EQ(weekly.PlayerPosition().Score, 420);
  EXPECT_EQ(weekly.PlayerPosition().Rank, 7);
  ASSERT_EQ(weekly.AvailableBoosts().size(), 2u);
  EXPECT_FLOAT_EQ(weekly.AvailableBoosts()[1]->Multiplier(), 2.5F);
  EXPECT_TRUE(weekly.AvailableBoosts()[1]->DoesBetRequireAd());
  ASSERT_EQ(weekly.RewardsTable().size(), 1u);
  // The place text is made from a term and its arguments: "tourn_place" with the argument 1 gives
  // "Place 1".
  EXPECT_EQ(weekly.RewardsTable()[0].Place, "Place 1");
  EXPECT_EQ(weekly.RewardsTable()[0].MinScore, 50);
  EXPECT_EQ(weekly.RewardsTable()[0].RowRewards[0]->Value(), 500);

  ASSERT_EQ(model->UpcomingTournamentsReactive().Count(), 1u);
  const auto& autumn = *model->UpcomingTournamentsReactive()[0];
  EXPECT_EQ(autumn.Name, "autumn");  // read although the entry has no key 1
  EXPECT_EQ(autumn.GameMode, "draw");
  EXPECT_EQ(autumn.MaxScore, 151);
  EXPECT_EQ(autumn.Countdown, 7200);

  EXPECT_EQ(progress->StartTimerFrom().Get(), 86400);
  // The second value is false after a list reply; a claim reply that adds points sets it to true.
  EXPECT_EQ(progress->CurrentProgressReactive().Get(), (ProgressPoints{120, false}));
  // A checkpoint takes its points from the reward's value and its name from the reward's name. The
  // reward types, 7 and 3 here, leave no trace in it.
  EXPECT_EQ(progress->CheckpointsReactive().Items(),
            (std::vector<TournamentRewardCheckpoint>{{100, "chest_small"}, {500, "chest_big"}}));
}

TEST_F(Replies, EmptyArraysEmptyTheListsAndStillSetTheProgress) {
  HandleInfo(InfoReply({Ended(1, "a")}, {Ongoing("k")}, {Upcoming("u")}));
  // Holds a second reference to the record, so it can be compared after the list has let go of it.
  const auto selected = model->OngoingTournamentsReactive()[0];
  model->SetSelectedOngoingTournament(selected);

  // Empty arrays are valid content, unlike a null array: the reply succeeds and replaces the old
  // entries with nothing.
  ASSERT_TRUE(HandleInfo(InfoReply({}, {}, {}, Progress(30, 5))).IsSuccess());

  EXPECT_TRUE(model->EndedTournamentsReactive().Empty());
  EXPECT_TRUE(model->OngoingTournamentsReactive().Empty());
  EXPECT_TRUE(model->UpcomingTournamentsReactive().Empty());
  EXPECT_EQ(progress->CurrentProgress(), 5);
  EXPECT_EQ(model->SelectedOngoingTournament(), selected);  // the record outlives its list
}

// The lists are read in the order ended, ongoing, upcoming and written as they are read, with no
// rollback. A failure therefore leaves a mix of new and old contents, and callers cannot take it
// to mean that nothing changed.
TEST_F(Replies, FaultyListReplyKeepsWhatCameBeforeTheFault) {
  HandleInfo(InfoReply({Ended(1, "old")}, {Ongoing("old")}, {Upcoming("old")}));
  engine::LogCapture log;

  // The second ongoing entry lacks its key: ended are replaced, ongoing hold the first entry,
  // upcoming keep their previous contents.
  auto broken = Ongoing("broken");
  // Changes the built entry in place; byte key 1 holds the tournament's key, which an ongoing
  // entry must have.
  broken.AsTable()->Remove(Value::Byte(1));
  auto reply = InfoReply({Ended(2, "new")}, {Ongoing("good")}, {});
  // Replaces the array that the builder put under this key, so the faulty entry comes second and
  // the good one before it has already been read.
  reply->Set(Value::Byte(1), A({Ongoing("good"), broken}));
  const auto result = HandleInfo(reply);

  EXPECT_TRUE(result.IsFailure());
  EXPECT_EQ(model->EndedTournamentsReactive()[0]->Name(), "new");
  EXPECT_EQ(OngoingKeys(), (std::vector<std::string>{"good"}));
  EXPECT_EQ(model->UpcomingTournamentsReactive()[0]->Name, "old");
  // The failure must also reach the log, not just the returned result.
  EXPECT_NE(log.AllText().find("Error handling"), std::string::npos);
}

TEST_F(Replies, EntriesThatDoNotReadFailTheReply) {
  struct Case {
    const char* what;
    std::shared_ptr<OstrinHashtable> reply;
  };
  auto no_position = Ongoing("k");
  // Key 9 normally holds a table with the player's score and rank; a number in its place cannot be
  // read as one.
  no_position.AsTable()->Set(Value::Byte(9), Value::Int(3));
  auto null_array = InfoReply({}, {}, {});
  // The key is present but its value is null, which must fail, while a null number inside an entry
  // reads as zero.
  null_array->Set(Value::Byte(2), Value::Null());
  auto no_progress = InfoReply({}, {}, {});
  // Key 3 carries the progress, so this case is there for the progress handler.
  no_progress->Remove(Value::Byte(3));
  const std::vector<Case> cases = {
      {"position not a table", InfoReply({}, {no_position}, {})},
      {"null upcoming array", null_array},
      {"entry not a table", InfoReply({Value::Int(3)}, {}, {})},
      {"no progress", no_progress},
  };
  for (const auto& c : cases) {
    cache->Cache(ResponseKey::TournamentsInfo(), c.reply);
    // Either handler may be the one that fails. HandleInfo is not used here because it would drop
    // the progress handler's result. The second handler runs only if the first succeeded.
    const bool failed =
        info_handler.Execute().IsFailure() || progress_handler.Execute().IsFailure();
    EXPECT_TRUE(failed) << c.what;
  }
}

TEST_F(Replies, NullScalarsReadAsZeroAndUnreadableRewardsAreSkipped) {
  // Four rewards go in: a good one, a null, one whose type is text, and another good one. The bad
  // two are dropped without failing the entry or the reply.
  auto entry = Ongoing("k", {Boost(1.0F, {RewardEntry(0, "", 100), Value::Null(),
                                          T({{0, "not a type"}}), RewardEntry(1, "", 2)})});
  // Key 8 is the total number of players.
  entry.AsTable()->Set(Value::Byte(8), Value::Null());
  // A place term without a translation gives an empty place.
  entry.AsTable()->Set(Value::Byte(6),
                       A({T({{0, "no_such_term"}, {1, A({})}, {2, A({})}, {3, Value::Byte(0)}})}));
  engine::LogCapture log;
  ASSERT_TRUE(HandleInfo(InfoReply({}, {entry}, {})).IsSuccess());

  const auto& t = *model->OngoingTournamentsReactive()[0];
  EXPECT_EQ(t.TotalPlayers(), 0);
  EXPECT_EQ(t.RewardsTable()[0].Place, "");
  const auto& bet = t.AvailableBoosts()[0]->Bet();
  // Two of the four rewards remain in their old order, so index 1 is now the last one sent, whose
  // type 1 reads as Tickets.
  ASSERT_EQ(bet.size(), 2u);
  EXPECT_EQ(bet[1]->RewardType(), RewardType::Tickets);
  EXPECT_NE(log.AllText().find("skipped an unreadable reward"), std::string::npos);
}

TEST_F(Replies, LeaderboardRowsKeepReplyOrderAndAreNeverLocal) {
  // The row with place 2 is sent first, so a handler that sorted by place would fail the checks on
  // the first row.
  cache->Cache(
      ResponseKey::TournamentLeaderboard(),
      std::make_shared<OstrinHashtable>(Keyed({{0, A({Row("bob", 90, 2), Row("ann", 120, 1)})}})));
  ASSERT_TRUE(board_handler.Execute().IsSuccess());
  ASSERT_EQ(board->ReactiveItems().Count(), 2u);
  const auto& first = *board->ReactiveItems()[0];
  EXPECT_EQ(first.Username(), "bob");
  EXPECT_EQ(first.Avatar(), "avatar/bob");
  EXPECT_EQ(first.Score(), 90);
  EXPECT_EQ(first.Place(), 2);
  EXPECT_FALSE(first.IsLocal());

  // A table without key 0 fails, and the two rows from the earlier reply stay on the board.
  cache->Cache(ResponseKey::TournamentLeaderboard(), std::make_shared<OstrinHashtable>(Keyed({})));
  EXPECT_TRUE(board_handler.Execute().IsFailure());  // no key 0
  EXPECT_EQ(board->ReactiveItems().Count(), 2u);
}

TEST_F(Replies, ResultReplyFillsTheSelectionAndAddsTheFirstPoints) {
  auto ended = std::make_shared<EndedTournament>(5, "", "a", 1, 1, "a");
  model->SetSelectedEndedTournament(ended);
  progress->SetProgress(100, false);

  // Key 0 is false, so the handler stops there: the selected tournament gets no rewards and the
  // points stay at 100.
  HandleResult(Keyed({{0, false}}));
  EXPECT_FALSE(ended->PlayerRewards().has_value());
  EXPECT_EQ(progress->CurrentProgress(), 100);

  // Two rewards have type 7, worth 15 and 5 points. Only the first is added to the progress, 100 +
  // 15 = 115 and not 120, though all three rewards are kept on the tournament.
  HandleResult(
      Keyed({{0, true},
             {1, A({Row("ann", 300, 1)})},
             {2, A({RewardEntry(7, "", 15), RewardEntry(0, "", 200), RewardEntry(7, "", 5)})}}));
  // Winners and rewards are dereferenced below, so the test must stop here if they were not set.
  ASSERT_TRUE(ended->PlayerRewards().has_value());
  EXPECT_EQ(ended->PlayerRewards()->size(), 3u);
  EXPECT_EQ((*ended->Winners())[0]->Username(), "ann");
  EXPECT_EQ(progress->CurrentProgressReactive().Get(), (ProgressPoints{115, true}));
}

TEST_F(Replies, ResultReplyWithoutASelectionOnlyLogs) {
  engine::LogCapture log;
  progress->SetProgress(100, false);
  // The reply offers 15 points, but with no ended tournament selected they are not added either,
  // so the progress stays at 100 instead of 115.
  HandleResult(Keyed({{0, true}, {1, A({})}, {2, A({RewardEntry(7, "", 15)})}}));
  EXPECT_EQ(progress->CurrentProgress(), 100);
  EXPECT_NE(log.AllText().find("Selected tournament in null"), std::string::npos);
}

}  // namespace
}  // namespace tournaments
