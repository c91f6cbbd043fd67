// The mission list reply: the texts, the progress cap, hidden and locked missions, the change
// button, and a malformed record that ends the reading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions_fixture.h"
#include "rewards/missions/mission_commands.h"

namespace rewards {
namespace {

using testing::B;
using testing::ListReply;
using testing::Record;
using testing::RecordTable;

// Feeds built mission list replies through the cache to the list handler and reads the outcome
// from the model. A reply replaces the missions held before, so one fixture can take several in a
// row. Record tables are altered key by key to reach the cases the handler must refuse, and a
// refusal leaves the missions read up to that point. The player's VIP time is the one input from
// outside the reply that these tests vary.
struct MissionList : testing::MissionsFixture {
  core::ExecutionResult Arrive(std::shared_ptr<ostrin::OstrinHashtable> reply) {
    // Pushed first because the handler looks the reply up in the cache.
    cache->Push(core::ResponseKey::GetDailyMissions(), std::move(reply));
    return handler.Execute();
  }
  HandleDailyMissionsInfoCommand handler{cache, model, player};
};

TEST_F(MissionList, TextsFillTheirArgumentsInOrderAndAnAbsentOneShiftsTheRest) {
  struct Case {
    Record record;
    std::string text;
  };
  // In the first case the value 3 is {0}, the mode {1} and the bet 500 {2}. A key without a usable
  // text gives an empty name, but the reply still succeeds and the mission is still listed.
  const Case cases[] = {
      {{.key = "win_mode_bet", .value = 3, .mode = 1, .bet = 500}, "Win 3 in Block at 500"},
      // No value: the mode is {0} and the bet {1}.
      {{.key = "mode_at_bet", .value = std::nullopt, .mode = 2, .bet = 100}, "Play Fives at 100"},
      {{.key = "play_games", .value = 5, .mode = 0}, "Play 5 games"},
      {{.key = "untranslated", .value = 5}, ""},
      {{.key = "no_such_term", .value = 5, .mode = 3}, ""},
      // A mode without a term fills its place with the empty text.
      {{.key = "mode_at_bet", .value = std::nullopt, .mode = 7, .bet = 100}, "Play  at 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.key);
    ASSERT_TRUE(Arrive(ListReply({RecordTable(c.record)})).IsSuccess());
    // One mission after each reply shows that the lists do not add up.
    ASSERT_EQ(model->Missions().Count(), 1u);
    EXPECT_EQ(At(0)->name, c.text);
  }
}

TEST_F(MissionList, ProgressIsCappedHiddenMissionsAreSkippedAndVipOnesLockWithoutVipTime) {
  // Without VIP time the two VIP records below lock, whatever state they were sent with.
  player->SetVipTimer(0);
  ASSERT_TRUE(
      Arrive(ListReply({
                 RecordTable({.id = 1, .value = 5, .progress = 7}),
                 RecordTable({.id = 2, .key = "one_game", .value = std::nullopt, .progress = 2}),
                 RecordTable({.id = 3, .state = 2}),
                 RecordTable({.id = 4, .value = 3, .progress = 3, .state = 1}),
                 RecordTable({.id = 5, .state = 1, .vip = true}),
                 RecordTable({.id = 6, .vip = true}),
             }))
          .IsSuccess());
  // Mission 3, sent with state 2, is missing; the others keep the order of the reply.
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
  // Progress was sent as 7 with 5 required, so it is cut to 5.
  EXPECT_EQ(At(0)->current_progress, 5);
  EXPECT_EQ(At(0)->required_progress, 5);
  // Without a value argument the mission needs 0 and shows 0.
  EXPECT_EQ(At(1)->required_progress, 0);
  EXPECT_EQ(At(1)->current_progress, 0);
  // Mission 5 was sent with the same state as the completed mission 4, yet it locks: the missing
  // VIP time outweighs completion.
  const DailyMissionState states[] = {DailyMissionState::Active, DailyMissionState::Active,
                                      DailyMissionState::Completed, DailyMissionState::Locked,
                                      DailyMissionState::Locked};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(At(i)->state, states[i]) << i;
  // Change is offered on active missions only.
  const bool change[] = {true, true, false, false, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(At(i)->is_change_button_active.Get(), change[i]);
  EXPECT_TRUE(model->ChangeMissionAvailable());
  EXPECT_EQ(model->ChangeMissionCurrencyType(), ChangeMissionCurrencyType::Coins);
  EXPECT_EQ(model->ChangeMissionCost(), 50);

  // With VIP time left the same record becomes active. The reply's false turns changing off, so
  // even an active mission has no change button.
  player->SetVipTimer(100);
  ASSERT_TRUE(Arrive(ListReply({RecordTable({.id = 6, .vip = true})}, false)).IsSuccess());
  EXPECT_EQ(At(0)->state, DailyMissionState::Active);
  EXPECT_FALSE(At(0)->is_change_button_active.Get());
}

TEST_F(MissionList, AMalformedRecordKeepsTheMissionsReadBeforeIt) {
  // Each table differs from a good record in one respect, so a refusal can be put down to that
  // entry.
  auto wrong_width = RecordTable({.id = 2});
  wrong_width.Set(B(4), ostrin::Value::Byte(1));  // progress must be a 32-bit integer
  auto missing = RecordTable({.id = 2});
  missing.Remove(B(6));
  auto bad_argument = RecordTable({.id = 2});
  ostrin::OstrinHashtable args;
  // An argument sent as a Short is refused rather than widened.
  args.Set(B(0), ostrin::Value::Short(3));
  bad_argument.Set(B(2), ostrin::Value::Table(std::move(args)));
  // The text names a bet the mission does not carry.
  auto short_of_arguments = RecordTable({.id = 2, .key = "win_mode_bet", .value = 3});
  // The bad record stands between two good ones: mission 1 stays, and mission 3 shows that reading
  // stops instead of skipping ahead.
  for (auto* bad : {&wrong_width, &missing, &bad_argument, &short_of_arguments}) {
    EXPECT_FALSE(
        Arrive(ListReply({RecordTable({.id = 1}), *bad, RecordTable({.id = 3})})).IsSuccess());
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1}));
  }
  // No array at all: the list is left empty.
  auto no_array = ListReply({RecordTable({.id = 1})});
  no_array->Set(B(0), ostrin::Value::Int(1));
  // The loop above left mission 1 in the model, so a count of 0 means the list was emptied even
  // though the reply failed.
  EXPECT_FALSE(Arrive(no_array).IsSuccess());
  EXPECT_EQ(model->Missions().Count(), 0u);
}

// A Double and a Long are accepted here, whereas the fields of a mission record are held to their
// exact width.
TEST_F(MissionList, TheChangeSettingsConvertAnyNumber) {
  ASSERT_TRUE(Arrive(ListReply({RecordTable({})}, true, ostrin::Value::Double(1.0),
                               ostrin::Value::Long(75)))
                  .IsSuccess());
  EXPECT_EQ(model->ChangeMissionCurrencyType(), ChangeMissionCurrencyType::Coins);
  EXPECT_EQ(model->ChangeMissionCost(), 75);
}

}  // namespace
}  // namespace rewards
