// The game-over event into the results model: result and header flags, rows in stable place
// order with the table's identities, rewards, pack previews and boosts, the cashback offer
// (the flag and exactly five sectors), the entry animation on the virtual clock, top-level
// faults that stop silently and later faults that keep what came before.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "results/model/game_over.h"
#include "results/protocol/handle_game_over_command.h"
#include "results/signals/results_signals.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace results {
namespace {

using core::HashtableKeys;
using ostrin::OstrinHashtable;
using ostrin::Value;

// One player's entry in a payload. It has no id, because the handler takes the id from the entry's
// position in the list.
struct Entry {
  int place = 1;
  int score = 0;
  std::vector<std::pair<int, int>> rewards;
  std::optional<std::string> pack;  // nullopt: nil
  int boost = 0;
};

// Packs an entry in the layout the reader expects: place, score, rewards, pack and boost under
// byte keys 0 to 4.
Value EntryValue(const Entry& e) {
  auto table = std::make_shared<OstrinHashtable>();
  table->Set(HashtableKeys::Byte0, Value::Int(e.place));
  table->Set(HashtableKeys::Byte1, Value::Int(e.score));
  OstrinHashtable rewards;
  for (auto [type, value] : e.rewards) {
    // The reward type is the key of the table, so a type given twice would keep one value.
    rewards.Set(Value::Byte(static_cast<std::uint8_t>(type)), Value::Int(value));
  }
  table->Set(HashtableKeys::Byte2, Value::Table(std::move(rewards)));
  // A missing pack is sent as an explicit null and an empty one as an empty string. Both must end
  // as an empty preview.
  table->Set(HashtableKeys::Byte3, e.pack ? Value::String(*e.pack) : Value::Null());
  table->Set(HashtableKeys::Byte4, Value::Int(e.boost));
  return Value::Table(std::move(*table));
}

// Builds a whole event: result, player list, cashback flag and sectors under byte keys 0 to 3.
// Tests overwrite single keys afterwards to make a faulty one.
std::shared_ptr<OstrinHashtable> Payload(int result, const std::vector<Entry>& entries,
                                         bool flag = false, int cashback_entries = 0) {
  auto payload = std::make_shared<OstrinHashtable>();
  payload->Set(HashtableKeys::Byte0, Value::Int(result));
  ostrin::ObjectArray players;
  for (const auto& e : entries) players.push_back(EntryValue(e));
  payload->Set(HashtableKeys::Byte1, Value::Array(std::move(players)));
  payload->Set(HashtableKeys::Byte2, Value::Bool(flag));
  ostrin::ObjectArray cashback;
  for (int i = 0; i < cashback_entries; ++i) {
    OstrinHashtable sector;
    sector.Set(HashtableKeys::Byte0, Value::Byte(0));
    // Sector amounts rise in tens, 10, 20, 30 and so on, so each amount shows its position. They
    // are sent as shorts to prove that the reader is not tied to one integer width.
    sector.Set(HashtableKeys::Byte2, Value::Short(static_cast<std::int16_t>(10 * (i + 1))));
    cashback.push_back(Value::Table(std::move(sector)));
  }
  payload->Set(HashtableKeys::Byte3, Value::Array(std::move(cashback)));
  return payload;
}

// Runs the real command through its cache, with a table of four where the local player has id 2.
// Giving the local player an id other than 1 catches code that takes the first entry as the local
// one.
class GameOverHandling : public ::testing::Test {
 protected:
  // The same players object is passed twice because it serves as both the identity list and the
  // reactive table list.
  GameOverHandling()
      : loop_(std::make_shared<engine::FrameLoop>()),
        clock_(*loop_),
        bus_(std::make_shared<engine::SignalBus>()),
        cache_(std::make_shared<core::testing_support::FakeResponseCache>()),
        model_(std::make_shared<GameOver>()),
        players_(std::make_shared<game::Players>()),
        command_(cache_, model_, players_, players_, loop_, bus_) {
    // Allowed to have no subscriber, so firing the signal does not depend on the counter below
    // being attached.
    bus_->DeclareSignal<GameOverHandledSignal>({.may_have_no_subscriber = true});
    handled_ = bus_->Subscribe<GameOverHandledSignal>([this](GameOverHandledSignal&) { ++fired_; });
    players_->SetPlayerCount(4);
    players_->Local().SetID(2);
    players_->Local().SetUsername("me");
    const char* names[] = {"ann", "bob", "cid"};
    // Id 2 is left out because the local player holds it; together they cover ids 1 to 4.
    const int ids[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
      players_->Seat(i).SetID(ids[i]);
      players_->Seat(i).SetUsername(names[i]);
      // Just the first seat is eligible, so a wrong identity on a row also shows up in the friend
      // flag.
      players_->Seat(i).SetEligibleForFriendRequest(i == 0);
    }
  }

  std::vector<std::shared_ptr<GameOverPlayer>> Rows() const {
    const auto& list = model_->Players();
    return {list.begin(), list.end()};
  }
  // Goes through the cache and Execute instead of calling Handle on the command, so exceptions
  // arrive as a failed result in last_.
  void Handle(std::shared_ptr<OstrinHashtable> payload) {
    cache_->Cache(core::ResponseKey::GameOver(), std::move(payload));
    last_ = command_.Execute();
  }

  std::shared_ptr<engine::FrameLoop> loop_;
  engine::VirtualClock clock_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::testing_support::FakeResponseCache> cache_;
  std::shared_ptr<GameOver> model_;
  std::shared_ptr<game::Players> players_;
  // Declared after the objects passed to its constructor, since members are initialized in the
  // order of declaration.
  HandleGameOverCommand command_;
  // Holds the subscription for the life of the fixture; the counter relies on it.
  engine::Disposable handled_;
  int fired_ = 0;
  core::ExecutionResult last_;
};

// Winning means result 0 and nothing else; even the value 5 is stored as it came and counts as not
// won.
TEST_F(GameOverHandling, ResultsGiveWinLossOrDraw) {
  for (auto [result, won] : {std::pair{0, true}, {1, false}, {2, false}, {5, false}}) {
    Handle(Payload(result, {{1, 10}, {2, 5}}));
    EXPECT_EQ(model_->GameResult().Get(), result);
    EXPECT_EQ(model_->DidWin().Get(), won) << result;
  }
}

// Positions give ids 1 to 4 with places 2, 1, 2 and 3, so the sorted order of ids is 2, 1, 3, 4.
TEST_F(GameOverHandling, RowsInStablePlaceOrderWithTheTablesIdentities) {
  Handle(Payload(0, {{2, 40, {{0, 100}, {2, 30}}, "gold", 0},
                     {1, 120, {}, std::nullopt, 3},
                     {2, 35, {}, "", 0},
                     {3, 0, {}, std::nullopt, 0}}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  // Place 1 first; the two second places keep the event's order (ids 1 and 3).
  EXPECT_EQ(rows[0]->Username, "me");
  EXPECT_TRUE(rows[0]->IsLocal);
  // The local row's score of 120 times its boost of 3.
  EXPECT_EQ(rows[0]->FinalScore, 360);
  EXPECT_EQ(rows[1]->Username, "ann");
  EXPECT_EQ(rows[1]->FriendSystemId, 1);
  EXPECT_TRUE(rows[1]->EligibleForFriendRequest);
  EXPECT_EQ(rows[1]->PackPreview, "gold_s");
  ASSERT_EQ(rows[1]->Rewards.size(), 2u);
  EXPECT_EQ(rows[1]->Rewards[0].RewardType(), core::RewardType::Coins);
  EXPECT_EQ(rows[1]->Rewards[1].Value(), 30);
  // The score is 40, but a boost of 0 makes the product 0 instead of leaving the score unchanged.
  EXPECT_EQ(rows[1]->FinalScore, 0);  // boost 0
  EXPECT_EQ(rows[2]->Username, "bob");
  EXPECT_EQ(rows[2]->PackPreview, "");  // empty pack name
  EXPECT_EQ(rows[3]->PackPreview, "");  // nil pack name
  EXPECT_EQ(fired_, 1);
}

// The handler searches two lists. A seat dropped from the identity list can still be in the table
// list, and then the row is kept without a name instead of being an error.
TEST_F(GameOverHandling, ASeatNotInTheRoomGivesAnAnonymousRow) {
  players_->SetPlayerCount(2);  // only seat 0 (ann, id 1) stays in the room
  Handle(Payload(1, {{1, 10}, {2, 5}, {3, 1}}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The third entry has id 3, which was bob's seat before the player count shrank.
  EXPECT_EQ(rows[2]->Username, "");
  EXPECT_EQ(rows[2]->FriendSystemId, -1);
  EXPECT_FALSE(rows[2]->EligibleForFriendRequest);
}

TEST_F(GameOverHandling, CashbackIsOfferedOnlyWithTheFlagAndExactlyFiveSectors) {
  struct Case {
    bool flag;
    int sectors;
    bool offered;
  };
  for (const Case c :
       {Case{true, 5, true}, Case{true, 4, false}, Case{true, 6, false}, Case{false, 5, false}}) {
    // Set to values the handler has to undo, so the checks below cannot pass on leftovers from the
    // previous case.
    model_->SetCashbackShown(true);
    model_->SetReceivedCashback(7);
    Handle(Payload(0, {{1, 10}}, c.flag, c.sectors));
    EXPECT_EQ(model_->HasCashback(), c.offered) << c.flag << " " << c.sectors;
    // The sectors are stored even when there is no offer; the flag alone tells whether they may be
    // used.
    EXPECT_EQ(model_->CashbackRewards().Count(), static_cast<std::size_t>(c.sectors));
    EXPECT_FALSE(model_->CashbackShown());
    EXPECT_EQ(model_->ReceivedCashback(), 0);
  }
  // The last case left five sectors, and the one at index 4 was written as 10 * 5.
  EXPECT_EQ(model_->CashbackRewards()[4].Amount, 50);  // any integer width is read
}

// After the restart 2.5 s have passed since the first event but 1.0 s since the second, so the
// flag must still be on. Another 1.1 s brings the second delay to 2.1 s and past its end.
TEST_F(GameOverHandling, EntryAnimationRunsTwoSecondsAndRestartsOnANewEvent) {
  Handle(Payload(0, {{1, 10}}));
  EXPECT_TRUE(model_->IsAnimating().Get());
  clock_.Advance(engine::Seconds(1.5));
  Handle(Payload(0, {{1, 10}}));  // activated again: the animation plays again in full
  clock_.Advance(engine::Seconds(1.0));
  EXPECT_TRUE(model_->IsAnimating().Get());
  clock_.Advance(engine::Seconds(1.1));
  EXPECT_FALSE(model_->IsAnimating().Get());
}

// Three payloads in a row on one model, each failing at a later or earlier stage. The values left
// by the one before are what the next checks compare against.
TEST_F(GameOverHandling, TopLevelFaultsStopSilentlyAndLaterFaultsKeepWhatCameBefore) {
  Handle(Payload(0, {{1, 10}}, true, 5));
  ASSERT_EQ(fired_, 1);
  // Stands for a request still running, so the check below proves that the flag is cleared even
  // when the message cannot be read.
  model_->SetIsConnecting(true);

  auto no_list = Payload(1, {});
  no_list->Set(HashtableKeys::Byte1, Value::Int(3));  // not a list: stops before the result
  Handle(no_list);
  EXPECT_TRUE(last_.IsSuccess());
  // The payload carried result 1, so the 0 from the first event shows that it was not applied.
  EXPECT_EQ(model_->GameResult().Get(), 0);
  EXPECT_EQ(model_->Players().Count(), 0u);
  EXPECT_FALSE(model_->IsConnecting().Get());
  EXPECT_TRUE(model_->HasCashback());  // untouched
  EXPECT_EQ(fired_, 1);

  // The players are valid and one sector is not, so the fault is raised after the rows and the
  // animation but before the signal.
  auto bad_sector = Payload(1, {{1, 10}}, true, 5);
  ostrin::ObjectArray sectors{Value::Int(1)};  // a sector that is not a table
  bad_sector->Set(HashtableKeys::Byte3, Value::Array(std::move(sectors)));
  Handle(bad_sector);
  EXPECT_TRUE(last_.IsFailure());
  EXPECT_EQ(model_->Players().Count(), 1u);  // the rows are shown
  EXPECT_TRUE(model_->IsAnimating().Get());
  EXPECT_EQ(fired_, 1);  // no signal

  // Carries result 0 while the previous payload left 1 in the model, which makes the last check
  // meaningful.
  auto bad_entry = Payload(0, {{1, 10}});
  ostrin::ObjectArray entries{Value::String("x")};
  bad_entry->Set(HashtableKeys::Byte1, Value::Array(std::move(entries)));
  Handle(bad_entry);
  EXPECT_TRUE(last_.IsFailure());
  // The previous row was cleared at the start, and the bad entry stopped the new rows from being
  // added.
  EXPECT_EQ(model_->Players().Count(), 0u);
  EXPECT_EQ(model_->GameResult().Get(), 0);  // the result was applied before the fault
}

}  // namespace
}  // namespace results
