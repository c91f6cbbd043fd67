// The missions' requests and the collect and change replies: what is sent, the flying reward
// and the row leaving a second later, the replaced mission's place, and refusals that only
// clear the waiting flags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions_fixture.h"
#include "rewards/missions/mission_commands.h"
#include "wire/messaging/network_codes.h"

namespace rewards {
namespace {

using core::connection::ConnectionInternalState;
using testing::B;
using testing::Record;
using testing::RecordTable;

// Follows a mission through its requests and replies: a command marks the mission and sends an
// operation, and a reply pushed into the cache is handled into the model, the signals or a
// failure. The commands share one model, whose collect index links the collect request to the
// row's later removal. Time moves only when the loop is ticked, so the waits for the lobby and for
// the leaving row are stepped by hand. The fake client records what was sent.
struct MissionRequests : testing::MissionsFixture {
  MissionRequests() {
    player->SetCoinsBalance(1000);
    player->SetTicketsBalance(40);
    // Ids double as reward values, and mission 20 alone pays tickets, so a mixed-up row shows in
    // both the kind and the amount of the reward.
    for (std::int32_t id : {10, 20, 30}) {
      auto mission = std::make_shared<DailyMission>();
      mission->id = id;
      mission->reward_type = id == 20 ? core::RewardType::Tickets : core::RewardType::Coins;
      mission->reward_value = id;
      model->Missions().Add(mission);
    }
    model->SetChangeMissionAvailable(true);
  }
  // Key 0 holds whether the server agreed and key 1 the mission id; a change reply adds the new
  // mission under key 2.
  std::shared_ptr<ostrin::OstrinHashtable> Reply(bool ok, std::int32_t id) {
    auto t = std::make_shared<ostrin::OstrinHashtable>();
    t->Set(B(0), ostrin::Value::Bool(ok));
    t->Set(B(1), ostrin::Value::Int(id));
    return t;
  }
  core::ExecutionResult ArriveCollect(std::shared_ptr<ostrin::OstrinHashtable> reply) {
    cache->Push(core::ResponseKey::CollectDailyMission(), std::move(reply));
    return handle_collect.Execute();
  }
  core::ExecutionResult ArriveChange(std::shared_ptr<ostrin::OstrinHashtable> reply) {
    cache->Push(core::ResponseKey::ChangeDailyMission(), std::move(reply));
    return handle_change.Execute();
  }
  void Run(engine::Seconds seconds) {
    // Ticks of 0.1 seconds, with the count cut to a whole number: 0.9 seconds makes 9 ticks.
    for (int i = 0; i < static_cast<int>(seconds.count() * 10); ++i)
      loop->Tick(engine::Seconds(0.1));
  }

  std::shared_ptr<DailyMissionsTimings> timings = std::make_shared<DailyMissionsTimings>();
  CollectDailyMissionRewardCommand collect{model, sender};
  HandleCollectDailyMissionRewardCommand handle_collect{cache, model, player, bus};
  RemoveDailyMissionCommand remove{model, loop, timings};
  ChangeDailyMissionCommand change{model, sender};
  HandleChangeDailyMissionCommand handle_change{cache, model, player};
};

TEST_F(MissionRequests, TheListIsAskedForOnceInTheLobbyAndGivenUpWithoutOne) {
  // Being in a room does not count as the lobby, so a second of ticks must send nothing.
  network->state.Set(ConnectionInternalState::InRoom);
  DailyMissionsInfoCommand ask(loop, network, sender, timings);
  auto task = ask.Execute();
  Run(engine::Seconds(1));
  EXPECT_TRUE(client->SentOperations().empty());
  network->state.Set(ConnectionInternalState::InLobby);
  // A single tick after the state changes is enough for the waiting task to send and finish.
  loop->Tick(engine::Seconds(0.1));
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result().IsSuccess());
  EXPECT_EQ(client->SentOperations(), (std::vector<std::uint8_t>{48}));
  EXPECT_TRUE(client->sent[0].content.Empty());

  network->state.Set(ConnectionInternalState::Disconnected);
  auto given_up = ask.Execute();
  // Runs a second past the configured wait. The request then fails, and the count of sent
  // operations stays at the one from before.
  Run(timings->lobby_wait + engine::Seconds(1));
  ASSERT_TRUE(given_up.IsDone());
  EXPECT_FALSE(given_up.Result().IsSuccess());
  EXPECT_EQ(client->SentOperations().size(), 1u);
}

TEST_F(MissionRequests, ACollectedRewardFliesAtOnceAndItsRowLeavesASecondLater) {
  // The press sets the spinner and the index before any reply has come.
  ASSERT_TRUE(collect.Execute(20).IsSuccess());
  EXPECT_TRUE(At(1)->is_collecting.Get());
  EXPECT_EQ(model->CollectMissionIndex(), 1);
  ASSERT_EQ(client->SentOperations(), (std::vector<std::uint8_t>{46}));
  EXPECT_EQ(*client->sent[0].content.Find(B(0)), ostrin::Value::Int(20));

  ASSERT_TRUE(ArriveCollect(Reply(true, 20)).IsSuccess());
  EXPECT_EQ(overlays, (std::vector<core::RewardType>{core::RewardType::Tickets}));
  ASSERT_EQ(balances.size(), 1u);
  EXPECT_EQ(balances[0].reward_type, core::RewardType::Tickets);
  EXPECT_EQ(balances[0].add_value, 20);
  // The ticket balance of 40 from the fixture plus the reward of 20.
  EXPECT_EQ(balances[0].new_value, 60);
  auto leaving = remove.Execute();
  // After 0.9 seconds the row must still be there; the next 0.2 bring the total to 1.1 and pass
  // the one-second mark.
  Run(engine::Seconds(0.9));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));
  Run(engine::Seconds(0.2));
  ASSERT_TRUE(leaving.IsDone());
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 30}));
}

TEST_F(MissionRequests, ARefusedCollectClearsTheSpinnersAndKeepsTheRow) {
  // Two collects are pending, but the refusal names mission 10 alone; the spinner of 30 has to
  // clear as well.
  ASSERT_TRUE(collect.Execute(10).IsSuccess());
  ASSERT_TRUE(collect.Execute(30).IsSuccess());
  EXPECT_FALSE(ArriveCollect(Reply(false, 10)).IsSuccess());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(At(i)->is_collecting.Get());
  EXPECT_TRUE(overlays.empty());
  // An id no longer listed animates nothing and, later, removes nothing.
  ASSERT_TRUE(ArriveCollect(Reply(true, 99)).IsSuccess());
  EXPECT_TRUE(overlays.empty());
  // The earlier presses had set a collect index, yet after a reply for an unlisted id the removal
  // leaves all three rows.
  auto leaving = remove.Execute();
  Run(engine::Seconds(1.1));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));
}

TEST_F(MissionRequests, ANewMissionTakesTheReplacedOnesPlaceOrTheTop) {
  struct Case {
    std::int32_t replaced;
    std::vector<std::int32_t> ids;
  };
  // Replacing 20 puts 77 in the middle and replacing 30 puts it at the end. The unlisted 99
  // removes nothing, so 77 goes on top and the list grows to four.
  const Case cases[] = {{20, {10, 77, 30}}, {30, {10, 20, 77}}, {99, {77, 10, 20, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaced);
    // The list is rebuilt for every case, since the previous one left mission 77 in it.
    model->Missions().Clear();
    for (std::int32_t id : {10, 20, 30}) {
      auto mission = std::make_shared<DailyMission>();
      mission->id = id;
      model->Missions().Add(mission);
    }
    // The request succeeds and is sent for the unlisted 99 too, which is why three operations are
    // counted at the end.
    ASSERT_TRUE(change.Execute(c.replaced).IsSuccess());
    auto reply = Reply(true, c.replaced);
    auto record = RecordTable({.id = 77, .value = 5, .progress = 7});
    // Keys 9 to 11 travel inside the new mission's record and carry the change settings:
    // availability, currency and cost.
    record.Set(B(9), ostrin::Value::Bool(false));
    record.Set(B(10), ostrin::Value::Byte(0));
    record.Set(B(11), ostrin::Value::Short(20));
    reply->Set(B(2), ostrin::Value::Table(std::move(record)));
    ASSERT_TRUE(ArriveChange(reply).IsSuccess());
    EXPECT_EQ(Ids(), c.ids);
    // The index mirrors the cases: the top for 99, the middle for 20, the end for 30.
    const auto& fresh = *model->Missions()[c.replaced == 99 ? 0 : (c.replaced == 20 ? 1 : 2)];
    // A changed-in mission keeps its progress as sent.
    EXPECT_EQ(fresh.current_progress, 7);
    EXPECT_FALSE(model->ChangeMissionAvailable());
    EXPECT_EQ(model->ChangeMissionCurrencyType(), ChangeMissionCurrencyType::Ad);
    EXPECT_EQ(model->ChangeMissionCost(), 20);
    // Availability came back false, so the button goes from the old missions and the new one
    // alike.
    for (const auto& m : model->Missions().Items()) {
      EXPECT_FALSE(m->is_change_button_active.Get());
      EXPECT_FALSE(m->is_changing.Get());
    }
  }
  EXPECT_EQ(client->SentOperations(), (std::vector<std::uint8_t>{47, 47, 47}));
}

TEST_F(MissionRequests, ARefusedOrMalformedChangeClearsOnlyWhatItMust) {
  At(1)->is_change_button_active.Set(true);
  ASSERT_TRUE(change.Execute(20).IsSuccess());
  EXPECT_TRUE(At(1)->is_changing.Get());
  // A refused change still counts as a handled reply and returns success, unlike a refused
  // collect.
  ASSERT_TRUE(ArriveChange(Reply(false, 20)).IsSuccess());
  EXPECT_FALSE(At(1)->is_changing.Get());
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));
  EXPECT_TRUE(At(1)->is_change_button_active.Get());
  EXPECT_TRUE(model->ChangeMissionAvailable());

  // A malformed new mission: the replaced one stays removed, the settings still apply.
  auto reply = Reply(true, 20);
  auto record = RecordTable({.id = 77});
  // Without key 8 the mission cannot be read, while key 9 is still there to be applied.
  record.Remove(B(8));
  record.Set(B(9), ostrin::Value::Bool(true));
  reply->Set(B(2), ostrin::Value::Table(std::move(record)));
  EXPECT_FALSE(ArriveChange(reply).IsSuccess());
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 30}));
  EXPECT_TRUE(model->ChangeMissionAvailable());
  // Mission 10 was not part of the request; its button comes from the availability sent in the
  // failed reply.
  EXPECT_TRUE(At(0)->is_change_button_active.Get());
}

}  // namespace
}  // namespace rewards
