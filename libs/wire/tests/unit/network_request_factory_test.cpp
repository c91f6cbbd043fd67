// Request payloads keep their field order and value kinds; converters read server records.

#include "wire/messaging/network_request_factory.h"

#include <gtest/gtest.h>

#include "core/localization/localization_manager.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/ostrin_converter.h"

namespace core {
namespace {

using ostrin::ObjectArray;
using ostrin::OstrinHashtable;
using ostrin::Value;
using ostrin::ValueKind;
using F = NetworkRequestFactory;

// The table's entries as (key, value) in order.
std::vector<std::pair<Value, Value>> Entries(const OstrinHashtable& table) {
  // Copies the pairs out by iteration, so that a test can check field order by position; a lookup
  // by key would not show it.
  return {table.begin(), table.end()};
}

// The outer table has the action code under key 0 and a nested table under key 1.
// GetMoveRequest(5, 27) is therefore {0: Short 11, 1: {0: 5, 1: 27}}.
TEST(NetworkRequestFactoryTest, GameActionsCarryAShortCodeAndTheirData) {
  struct Case {
    OstrinHashtable request;
    std::int16_t action;
    OstrinHashtable data;
  };
  const Case cases[] = {
      {F::GetMoveRequest(5, 27), 11, {{HashtableKeys::Byte0, 5}, {HashtableKeys::Byte1, 27}}},
      {F::GetTakeRequest(3), 14, {{HashtableKeys::Byte0, 3}}},
      {F::GetReadyRequest(), 9, {}},
  };
  for (const Case& c : cases) {
    auto entries = Entries(c.request);
    // Fatal, because the checks below index the first two entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, HashtableKeys::Byte0);
    EXPECT_EQ(entries[0].second.Kind(), ValueKind::Short);  // not a 32-bit int
    EXPECT_EQ(entries[0].second, Value::Short(c.action));
    EXPECT_EQ(entries[1].first, HashtableKeys::Byte1);
    // Fatal too: AsTable gives a null pointer for a value that is not a table, and the next line
    // dereferences it.
    ASSERT_NE(entries[1].second.AsTable(), nullptr);
    // An action without arguments still has its key 1, holding an empty table, as the
    // GetReadyRequest case shows.
    EXPECT_EQ(*entries[1].second.AsTable(), c.data);
  }
  // Each call makes its own tables, so one caller's change never reaches another's request.
  auto first = F::GetReadyRequest();
  // Made before the first request is changed, so a nested table shared between calls would show
  // the added entry here as well.
  auto second = F::GetReadyRequest();
  first.Get(HashtableKeys::Byte1).AsTable()->Set(Value::Byte(9), 1);
  EXPECT_TRUE(second.Get(HashtableKeys::Byte1).AsTable()->Empty());
  // The first Empty is the factory's and makes a table; the second asks that table whether it has
  // entries.
  EXPECT_TRUE(F::Empty().Empty());
}

// Each row lists the expected values only; the loop derives the keys from their positions.
// ClaimTournamentRewardData(9, "cup") must hold Int 9 under key 0 and "cup" under key 1, so
// swapping two fields in the factory fails here.
TEST(NetworkRequestFactoryTest, PayloadsKeepKindsAndFieldOrder) {
  struct Case {
    // Printed with a failure, since the loop would otherwise not tell which row broke.
    const char* name;
    OstrinHashtable table;
    std::vector<Value> values;
  };
  const std::vector<Case> cases = {
      {"invite", F::InviteFriendToGameData(42, 2), {Value::Int(42), Value::Int(2)}},
      {"add", F::AddFriendData(7), {Value::Int(7)}},
      {"remove", F::RemoveFriendData(7), {Value::Int(7)}},
      {"respond", F::ResponseFriendRequestData(7, true), {Value::Int(7), Value::Bool(true)}},
      {"import",
       F::ImportFriendsData(1, {"a", "b"}),
       {Value::Int(1), Value::Array(ObjectArray{Value::String("a"), Value::String("b")})}},
      {"decline", F::DeclineInvitationToGame("123456"), {Value::String("123456")}},
      {"change", F::ChangeDailyMissionRequestData(4), {Value::Int(4)}},
      {"collect", F::CollectDailyMissionRewardRequestData(5), {Value::Int(5)}},
      {"missions", F::GetDailyMissionRequestData(4, 5), {Value::Int(4), Value::Int(5)}},
      {"enable", F::EnableInventoryItemData(77), {Value::Int(77)}},
      {"boneset", F::ClaimBoneSetRequestData(3), {Value::Int(3)}},
      {"rate", F::ProcessRateUsResponseData(5), {Value::Int(5)}},
      {"tournaments", F::RequestTournamentsData(), {}},
      {"leaderboard", F::RequestTournamentLeaderboardData("weekly"), {Value::String("weekly")}},
      {"claim", F::ClaimTournamentRewardData(9, "cup"), {Value::Int(9), Value::String("cup")}},
      {"bonus", F::CollectDailyBonus(2), {Value::Int(2)}},
      {"chest", F::ClaimDailyChestReward(1), {Value::Int(1)}},
  };
  for (const Case& c : cases) {
    auto entries = Entries(c.table);
    // Fatal, because the loop below indexes the expected values by the entries' count. For the
    // tournaments row both are 0 and the size is all that is checked.
    ASSERT_EQ(entries.size(), c.values.size()) << c.name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The position itself is the key: the entry at index 1 must be stored under byte key 1.
      EXPECT_EQ(entries[i].first, HashtableKeys::Key(static_cast<std::uint8_t>(i))) << c.name;
      EXPECT_EQ(entries[i].second, c.values[i]) << c.name;
    }
  }
}

// Here the code and the data lie under 244 and 245 instead of 0 and 1. The code 145 would fit an
// unsigned byte but is still written as a Short.
TEST(NetworkRequestFactoryTest, OpCustomContentUsesByteKeys244And245) {
  auto table = F::GetEmptyOpCustomContent(145);
  auto entries = Entries(table);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, Value::Byte(244));
  EXPECT_EQ(entries[0].second, Value::Short(145));
  EXPECT_EQ(entries[1].first, Value::Byte(245));
  // Having no content is expressed by an empty table, not by a null value.
  EXPECT_TRUE(entries[1].second.AsTable()->Empty());
}

TEST(NetworkRequestBuilderTest, ValuesKeepTheirOwnKind) {
  // The C++ type of each argument picks the kind, so the explicit types matter: a bare 1 would be
  // an int, not a Short.
  auto table =
      NetworkRequestBuilder::ByteKeyed(std::int16_t{1}, std::uint8_t{2}, true, std::string("s"));
  auto entries = Entries(table);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].second.Kind(), ValueKind::Short);
  EXPECT_EQ(entries[1].second.Kind(), ValueKind::Byte);
  EXPECT_EQ(entries[2].second.Kind(), ValueKind::Bool);
  EXPECT_EQ(entries[3].second.Kind(), ValueKind::String);
}

// Builds the record shape that ToReward reads: type, name and amount under keys 0, 1 and 2. Taking
// ready-made values lets a test pass a wrong kind in one place.
OstrinHashtable RewardTable(Value type, Value name, Value value) {
  return {
      {HashtableKeys::Byte0, type}, {HashtableKeys::Byte1, name}, {HashtableKeys::Byte2, value}};
}

// The type comes as a Byte and the amount as a Short, and both are read as plain integers. A
// record that cannot be read gives null, not an exception.
TEST(OstrinConverterTest, ReadsRewardsOfAnyIntegerWidth) {
  auto table = RewardTable(Value::Byte(0), Value::String("coins"), Value::Short(150));
  auto reward = OstrinConverter::ToReward(&table);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->RewardType(), RewardType::Coins);
  EXPECT_EQ(reward->Name(), "coins");
  EXPECT_EQ(reward->Value(), 150);

  // Each of the next three records breaks one rule; this one has no amount under key 2.
  OstrinHashtable no_value{{HashtableKeys::Byte0, Value::Byte(0)},
                           {HashtableKeys::Byte1, Value::String("coins")}};
  // The text "0" is not parsed into the type 0.
  auto wrong_kind = RewardTable(Value::String("0"), Value::String("coins"), Value::Byte(1));
  // 1 << 40 is far beyond 32 bits and its low 32 bits are all zero, so a truncating read would
  // turn it into a reward of 0 instead of refusing it.
  auto too_large = RewardTable(Value::Byte(0), Value::String("x"), Value::Long(1LL << 40));
  EXPECT_EQ(OstrinConverter::ToReward(&no_value), nullptr);
  EXPECT_EQ(OstrinConverter::ToReward(&wrong_kind), nullptr);
  EXPECT_EQ(OstrinConverter::ToReward(&too_large), nullptr);
  EXPECT_EQ(OstrinConverter::ToReward(static_cast<const OstrinHashtable*>(nullptr)), nullptr);
}

// A null element keeps its place as a null reward, so later rewards stay at their index:
// "chest_gold" is still at 2.
TEST(OstrinConverterTest, RewardListsKeepTheirLength) {
  ObjectArray rewards = {
      Value(RewardTable(Value::Byte(1), Value::String("tickets"), Value::Byte(3))),
      Value::Null(),
      Value(RewardTable(Value::Byte(3), Value::String("chest_gold"), Value::Byte(1))),
  };
  auto list = OstrinConverter::ToRewards(rewards);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->RewardType(), RewardType::Tickets);
  EXPECT_EQ((*list)[1], nullptr);
  EXPECT_EQ((*list)[2]->Name(), "chest_gold");
  // An element that is neither a table nor null makes the whole list fail, which nullopt tells
  // apart from an empty list.
  EXPECT_EQ(OstrinConverter::ToRewards({Value::Int(1)}), std::nullopt);
}

// The translations are static state shared by all tests in the process, so the fixture clears them
// both before and after each test.
class LocalizedRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    LocalizationManager::Reset();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its translation.
    ASSERT_TRUE(LocalizationManager::LoadJson(
        R"({"tournaments/place_range": {"English": "Places {0} to {1}"}})"));
  }
  void TearDown() override { LocalizationManager::Reset(); }
};

TEST_F(LocalizedRecordTest, FillsTheTranslationWithTheRecordsArguments) {
  OstrinHashtable record{
      {HashtableKeys::Byte0, Value::String("tournaments/place_range")},
      {HashtableKeys::Byte1, Value::Array(ObjectArray{Value::Byte(4), Value::Int(10)})}};
  // The arguments fill the places by index, {0} from Byte 4 and {1} from Int 10, whatever their
  // integer width.
  EXPECT_EQ(OstrinConverter::ToLocalizedFormatString(&record), "Places 4 to 10");
  // Too few arguments for the translation, or a malformed record: nothing.
  OstrinHashtable short_args{{HashtableKeys::Byte0, Value::String("tournaments/place_range")},
                             {HashtableKeys::Byte1, Value::Array(ObjectArray{Value::Byte(4)})}};
  // {1} has no argument here, and the result is nothing at all, not a half-filled text.
  EXPECT_EQ(OstrinConverter::ToLocalizedFormatString(&short_args), std::nullopt);
  // A missing key 1 is malformed, whereas a key 1 that holds null is accepted, as the next test
  // shows.
  OstrinHashtable no_args{{HashtableKeys::Byte0, Value::String("tournaments/place_range")}};
  EXPECT_EQ(OstrinConverter::ToLocalizedFormatString(&no_args), std::nullopt);
}

// The empty string means a well-formed record whose term has no translation; nullopt is kept for
// records that cannot be used. Callers have to tell the two apart.
TEST_F(LocalizedRecordTest, TermWithoutTranslationGivesTheEmptyString) {
  OstrinHashtable record{{HashtableKeys::Byte0, Value::String("tournaments/unknown")},
                         {HashtableKeys::Byte1, Value::Array(ObjectArray{Value::Byte(1)})}};
  EXPECT_EQ(OstrinConverter::ToLocalizedFormatString(&record), "");
  OstrinHashtable nil_args{{HashtableKeys::Byte0, Value::String("tournaments/unknown")},
                           {HashtableKeys::Byte1, Value::Null()}};
  EXPECT_EQ(OstrinConverter::ToLocalizedFormatString(&nil_args), "");
}

TEST(OstrinConverterTest, ArgumentTexts) {
  // Read as a signed byte, 200 would come out as -56.
  EXPECT_EQ(OstrinConverter::ToText(Value::Byte(200)), "200");
  EXPECT_EQ(OstrinConverter::ToText(Value::SByte(-5)), "-5");
  // This is 2^64 - 1, which a conversion through a signed 64-bit integer would print as -1.
  EXPECT_EQ(OstrinConverter::ToText(Value::ULong(18446744073709551615ULL)), "18446744073709551615");
  EXPECT_EQ(OstrinConverter::ToText(Value::String("x")), "x");
  // The word is capitalised, unlike the "false" or "0" that a C++ stream prints.
  EXPECT_EQ(OstrinConverter::ToText(Value::Bool(false)), "False");
  EXPECT_EQ(OstrinConverter::ToText(Value::Double(2.5)), "2.5");
  EXPECT_EQ(OstrinConverter::ToText(Value::Null()), "");
}

}  // namespace
}  // namespace core
