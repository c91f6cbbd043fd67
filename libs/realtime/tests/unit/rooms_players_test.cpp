// Players, rooms, the actor table and the property caches, against a small fake context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_network.h"
#include "ostrin/actor_table.h"
#include "ostrin/message_center.h"
#include "ostrin/ostrin_player.h"
#include "ostrin/property_extensions.h"
#include "ostrin/room.h"

namespace ostrin {
namespace {

using testing::LogLines;

// Stands in for the network side of players and rooms. Its fields are public, so a test sets the
// current room and player count directly and reads back what was sent or logged.
class FakeContext final : public IRoomContext {
 public:
  bool IsCurrentRoom(const RoomInfo& room) const override {
    // Uses room equality, not the address, so another room object with the same name would count
    // as current too. A null `current` means that no room is joined.
    return current != nullptr && *current == room;
  }
  int PlayerListLength() const override { return player_count; }
  MessageCenter& Messages() override { return messages; }
  bool SendActorProperties(int actor_nr, const OstrinHashtable& properties) override {
    // Keeps a copy of the table with its actor number and reports success, so a test can check
    // exactly what would have travelled.
    sent.emplace_back(actor_nr, properties);
    return true;
  }
  void Log(LogLevel level, std::string_view line) override { log.Sink()(level, line); }

  const RoomInfo* current = nullptr;
  int player_count = 0;
  MessageCenter messages;
  std::vector<std::pair<int, OstrinHashtable>> sent;
  LogLines log;
};

class RoomsPlayersTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so sent tables, log lines and subscribers do not
  // carry over from one test to the next.
  std::shared_ptr<FakeContext> context = std::make_shared<FakeContext>();
};

TEST_F(RoomsPlayersTest, CachingKeepsStringKeysDropsNilAndFollowsUid) {
  OstrinPlayer player(false, 2, context);
  player.CustomProperties().Set(Value("frame"), Value::Int(3));
  // Each entry exercises one rule: "uid" is stored and also becomes the user id, the integer key 5
  // is dropped, and the nil under "frame" removes the 3 stored above. One entry is left.
  const OstrinHashtable update{
      {Value("uid"), Value("u1")}, {Value::Int(5), Value("x")}, {Value("frame"), Value()}};
  player.InternalCacheProperties(&update);
  EXPECT_EQ(player.UserId(), "u1");
  EXPECT_EQ(player.CustomProperties(), (OstrinHashtable{{Value("uid"), Value("u1")}}));

  // Missing, empty and the player's own table change nothing.
  player.InternalCacheProperties(nullptr);
  const OstrinHashtable empty;
  player.InternalCacheProperties(&empty);
  // Source and target are the same object here, so a merge that inserted or erased while walking
  // the source would change the table under its own iterator.
  player.InternalCacheProperties(&player.CustomProperties());
  EXPECT_EQ(player.CustomProperties().Size(), 1u);
}

TEST_F(RoomsPlayersTest, SetCustomPropertiesAppliesLocallyAndSendsOnlyWithAnActorNumber) {
  // `stored` says whether the local table holds "ready" afterwards, `sent` whether one table
  // reached the context. Sending depends on the actor number alone; the local store is skipped
  // only when expected values go out with a real actor number.
  struct Case {
    const char* name;
    int actor;
    bool with_expected;
    bool stored;
    bool sent;
  };
  const Case cases[] = {
      {"in a room", 2, false, true, true},
      {"no actor number yet", -1, false, true, false},
      {"expected values, in a room: sent, not applied", 2, true, false, true},
      {"expected values, no actor number: cached", -1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The context outlives the cases, so the previous case's table has to go before the count
    // below means anything.
    context->sent.clear();
    OstrinPlayer player(true, c.actor, context);
    const OstrinHashtable ready{{Value("ready"), Value::Bool(true)}, {Value::Byte(1), Value()}};
    const OstrinHashtable expected{{Value("x"), Value::Int(1)}};
    player.SetCustomProperties(&ready, c.with_expected ? &expected : nullptr);
    EXPECT_EQ(player.CustomProperties().ContainsKey(Value("ready")), c.stored);
    // Fatal on purpose: with an empty `sent`, the index below would read past the end.
    ASSERT_EQ(context->sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(context->sent[0].first, c.actor);
      // Only string keys travel.
      EXPECT_EQ(context->sent[0].second, (OstrinHashtable{{Value("ready"), Value::Bool(true)}}));
    }
  }
}

TEST_F(RoomsPlayersTest, NilValuesAreSentButRemovedLocally) {
  OstrinPlayer player(true, 2, context);
  player.CustomProperties().Set(Value("ready"), Value::Bool(true));
  // Nil works as a delete marker. The local entry goes at once, while the key must still travel
  // with its nil, because a receiver that caches it removes its entry the same way.
  const OstrinHashtable clear{{Value("ready"), Value()}};
  player.SetCustomProperties(&clear);
  EXPECT_TRUE(player.CustomProperties().Empty());
  ASSERT_EQ(context->sent.size(), 1u);
  EXPECT_TRUE(context->sent[0].second.Get(Value("ready")).IsNull());
  EXPECT_TRUE(context->sent[0].second.ContainsKey(Value("ready")));
}

TEST_F(RoomsPlayersTest, OnlyTheLocalPlayerChangesItsNumber) {
  OstrinPlayer other(false, 3, context);
  // For a player that is not local the call is refused: the number stays 3 and an error is logged.
  other.InternalChangeLocalId(5);
  EXPECT_EQ(other.Id(), 3);
  EXPECT_TRUE(
      context->log.Contains(LogLevel::Error, "ERROR You should never change OstrinPlayer IDs!"));
  // -1 is the number a local player carries before it has a real one, and this call is how it gets
  // 5.
  OstrinPlayer local(true, -1, context);
  local.InternalChangeLocalId(5);
  EXPECT_EQ(local.Id(), 5);
}

TEST_F(RoomsPlayersTest, PlayersCompareByActorNumber) {
  // `a` and `b` differ in the local flag but share number 2, so they are equal and must hash alike
  // to work in hashed containers.
  OstrinPlayer a(false, 2), b(true, 2), c(false, 4);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_LT(a, c);
  EXPECT_GT(c, 3);
  EXPECT_EQ(a.CompareTo(&c), -1);
  EXPECT_EQ(c.CompareTo(&a), 1);
  // A null argument gives 0, the same result as an equal number, so 0 alone does not prove that
  // there was another player.
  EXPECT_EQ(a.CompareTo(nullptr), 0);
  EXPECT_EQ(a.Hash(), b.Hash());
}

TEST_F(RoomsPlayersTest, ActorTableKeepsOrderRefusesDuplicatesAndResets) {
  LogLines log;
  auto local = std::make_shared<OstrinPlayer>(true, -1);
  ActorTable table(local, log.Sink());
  table.AddNewPlayer(-1, local, true);
  auto p3 = std::make_shared<OstrinPlayer>(false, 3);
  table.AddNewPlayer(3, p3, true);
  // This is a different object under a number already taken, and inactive. The table logs an error
  // and keeps `p3`, which is why `p3` is still active below.
  table.AddNewPlayer(3, std::make_shared<OstrinPlayer>(false, 3), false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Adding player twice: 3"));
  // Matches one line per AddNewPlayer call, the refused one included.
  EXPECT_EQ(log.Count("Actors length: "), 3);
  EXPECT_TRUE(p3->IsActive());

  // A placeholder under the local number is replaced by the local player.
  table.UpdatedActorList({2, 3, 4}, {true, true, false});
  // Before this call the table holds -1, 2, 3 and 4, with 2 and 4 created from the list. Moving
  // the local player to 2 drops both its old entry and the placeholder, which leaves three.
  table.ChangeLocalID(2);
  ASSERT_EQ(table.Players().size(), 3u);
  // Comparing the shared pointers checks for the very same object; comparing players would pass
  // for a placeholder with number 2 as well.
  EXPECT_EQ(table.GetPlayerWithId(2), local);
  EXPECT_EQ(table.GetPlayerWithId(-1), nullptr);
  EXPECT_FALSE(table.GetPlayerWithId(4)->IsActive());
  ASSERT_EQ(table.OtherPlayers().size(), 2u);
  EXPECT_EQ(table.OtherPlayers()[0]->Id(), 3);
  EXPECT_EQ(table.OtherPlayers()[1]->Id(), 4);

  // A copy the caller holds does not change with the table.
  const PlayerList before = table.Players();
  table.RemovePlayer(3, p3);
  EXPECT_EQ(before.size(), 3u);
  EXPECT_EQ(table.Players().size(), 2u);

  // Reset drops everyone but the local player and puts its number back to -1, so the same object
  // can be used for the next room.
  table.Reset();
  ASSERT_EQ(table.Players().size(), 1u);
  EXPECT_EQ(table.Players()[0], local);
  EXPECT_EQ(local->Id(), -1);
  EXPECT_TRUE(table.OtherPlayers().empty());
}

TEST_F(RoomsPlayersTest, LocalPlayerIsListedOnceWhenTheServerDoesNotListIt) {
  auto local = std::make_shared<OstrinPlayer>(true, -1);
  ActorTable table(local, [](LogLevel, std::string_view) {});
  // Lists the local player under -1 first, so that the later change has an old entry to clear.
  table.ChangeLocalID(-1);
  table.UpdatedActorList({1}, {true});  // the actor list names only the other player
  // The number 2 has no placeholder to replace here. The entry under -1 must still go, or the
  // local player would be listed twice and the size would be 3.
  table.ChangeLocalID(2);
  ASSERT_EQ(table.Players().size(), 2u);
  EXPECT_EQ(table.GetPlayerWithId(-1), nullptr);
}

TEST_F(RoomsPlayersTest, RoomSettersWarnOutsideTheRoomAndClampMaxPlayers) {
  Room room("r1", nullptr, context);
  // No room is current yet, so the setter warns, but the value is still applied to the local
  // object.
  room.SetIsOpen(false);
  EXPECT_TRUE(context->log.Contains(LogLevel::Warning, "Can't set open when not in that room."));
  EXPECT_FALSE(room.IsOpen());
  // Two warnings come from this one call, one for being outside the room and one for the range;
  // 300 is cut to 255.
  room.SetMaxPlayers(300);
  EXPECT_TRUE(
      context->log.Contains(LogLevel::Warning, "Can't set MaxPlayers when not in that room."));
  EXPECT_TRUE(context->log.Contains(LogLevel::Warning,
                                    "Can't set Room.MaxPlayers to: 300. Using max value: 255."));
  EXPECT_EQ(room.MaxPlayers(), 255);

  context->log.Clear();
  context->current = &room;
  room.SetIsVisible(false);
  EXPECT_EQ(context->log.Count("Can't set"), 0);
  context->player_count = 3;
  EXPECT_EQ(room.PlayerCount(), 3);
  // The static type picks the count: a Room asks the context and gives 3, while the RoomInfo part
  // returns its own stored count, still 0.
  EXPECT_EQ(static_cast<const RoomInfo&>(room).PlayerCount(), 0);
  // The text uses the stored count, hence 255/0 and not 255/3, although the context reports three
  // players.
  EXPECT_EQ(room.ToString(), "Room: 'r1' hidden,closed 255/0 players");
}

TEST_F(RoomsPlayersTest, RoomTakesItsOptionsAndServerDescriptions) {
  RoomOptions options;
  options.max_players = 4;
  options.is_visible = false;
  options.custom_room_properties = OstrinHashtable{{Value("C0"), Value::Int(100)}};
  options.custom_room_properties_for_lobby = {"C0"};
  Room room("r1", &options, context);
  EXPECT_EQ(room.MaxPlayers(), 4);
  EXPECT_FALSE(room.IsVisible());
  EXPECT_EQ(room.CustomProperties().Get(Value("C0")), Value::Int(100));
  EXPECT_EQ(room.PropertiesListedInLobby(), std::vector<std::string>{"C0"});

  const OstrinHashtable description =
      testing::ByteKeyed({{1, Value::Byte(2)},
                          {2, Value::Bool(false)},
                          {4, Value(OstrinHashtable{{Value("C3"), Value("draw")}})}});
  // Byte key 1 lowers the maximum from 4 to 2 and key 2 closes the room. The nested table adds
  // "C3" beside "C0" without replacing it, so two custom properties remain.
  room.InternalCacheProperties(&description);
  EXPECT_EQ(room.MaxPlayers(), 2);
  EXPECT_FALSE(room.IsOpen());
  EXPECT_EQ(room.CustomProperties().Size(), 2u);
  // Only the name counts: the new room has neither options nor a context and still equals the
  // changed one.
  EXPECT_EQ(Room("r1", nullptr), room);
  EXPECT_FALSE(Room("r2", nullptr) == room);
}

TEST_F(RoomsPlayersTest, RoomCustomPropertiesRaiseTheirEventWithoutExpectedValues) {
  Room room("r1", nullptr, context);
  std::vector<OstrinHashtable> raised;
  // The handler gets a pointer that may be null and copies the table, so the checks do not depend
  // on how long the pointer stays valid.
  context->messages.RoomPropertiesChanged().Add(
      [&](const OstrinHashtable* props) { raised.push_back(props ? *props : OstrinHashtable()); });
  const OstrinHashtable props{{Value("C0"), Value::Int(1)}, {Value::Byte(4), Value::Int(2)}};
  const OstrinHashtable expected{{Value("C0"), Value::Int(0)}};
  // With expected values the local event is held back, so the subscriber sees nothing until the
  // plain call below.
  room.SetCustomProperties(&props, &expected);
  EXPECT_TRUE(raised.empty());
  room.SetCustomProperties(&props);
  ASSERT_EQ(raised.size(), 1u);
  // The byte key 4 is stripped before both the store and the event, so both hold only "C0".
  EXPECT_EQ(raised[0], (OstrinHashtable{{Value("C0"), Value::Int(1)}}));
  EXPECT_EQ(room.CustomProperties(), raised[0]);
  EXPECT_TRUE(context->sent.empty());
}

TEST(PropertyExtensionsTest, StripMergeAndConvert) {
  OstrinHashtable mixed{
      {Value("a"), Value::Int(1)}, {Value::Byte(0), Value::Int(2)}, {Value("b"), Value()}};
  // Stripping looks at keys only, so "b" survives with its nil value.
  EXPECT_EQ(StripToStringKeys(&mixed),
            (OstrinHashtable{{Value("a"), Value::Int(1)}, {Value("b"), Value()}}));
  EXPECT_TRUE(StripToStringKeys(nullptr).Empty());

  OstrinHashtable target{{Value("a"), Value::Int(0)}};
  // Traced: `target` starts as a=0, becomes a=1 plus b=nil here (2 entries), and gains the byte
  // key from Merge (3). Merging it into itself changes nothing, and stripping nils removes "b"
  // (2).
  MergeStringKeys(target, &mixed);
  EXPECT_EQ(target.Size(), 2u);
  Merge(target, &mixed);
  EXPECT_EQ(target.Size(), 3u);
  Merge(target, &target);
  StripKeysWithNullValues(target);
  EXPECT_EQ(target,
            (OstrinHashtable{{Value("a"), Value::Int(1)}, {Value::Byte(0), Value::Int(2)}}));

  // Smaller integer types are widened with their sign kept. One element that is not a number makes
  // the whole conversion fail instead of being skipped.
  EXPECT_EQ(ObjToInt({Value::Byte(1), Value::Short(-2)}), (std::vector<std::int32_t>{1, -2}));
  EXPECT_EQ(ObjToInt({Value("x")}), std::nullopt);
}

TEST(MessageCenterTest, SubscribersAreCalledInOrderOncePerSubscription) {
  MessageCenter center;
  center.OnPluginReportedError(OperationResponse{});  // no subscribers: nothing happens
  std::vector<int> calls;
  auto first = [&](const OperationResponse&) { calls.push_back(1); };
  const CallbackId a = center.PluginReportedError().Add(first);
  // Adding the same callable again makes a second subscription with its own id, so it runs twice,
  // and Remove(a) later takes away only one of the two.
  center.PluginReportedError().Add(first);
  center.PluginReportedError().Add([&](const OperationResponse&) { calls.push_back(2); });
  // This raises the same subscriber list as OnPluginReportedError.
  center.OnPluginError(OperationResponse{});
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
  EXPECT_TRUE(center.PluginReportedError().Remove(a));
  EXPECT_FALSE(center.PluginReportedError().Remove(a));
  calls.clear();
  center.OnPluginReportedError(OperationResponse{});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(MessageCenterTest, SubscribingDuringARaiseTakesEffectNextTime) {
  CallbackList<> list;
  int late = 0;
  // Each raise adds one more inner callback. The first raise must not reach the one it has just
  // added; the second calls that one and adds another, so `late` is 1 and not 2.
  list.Add([&] { list.Add([&] { ++late; }); });
  list.Raise();
  EXPECT_EQ(late, 0);
  list.Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace ostrin
