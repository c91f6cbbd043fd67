// The room over the real-time client: the client's callbacks and the server's property action
// arrive typed, and a property set that does not read is logged and not passed on. The client
// is never connected: the test raises its callbacks itself.
#include "table/protocol/ostrin_game_room.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/log/debug.h"
#include "ostrin/ostrin_client.h"
#include "ostrin/ostrin_player.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace game::protocol {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Neither events nor operations are queued: the room has no connection.
core::testing_support::FakeRealtimeMessaging Unconnected() {
  // The fake is adjusted and returned by value, so the fixture owns its own copy of this offline
  // state.
  core::testing_support::FakeRealtimeMessaging messaging;
  messaging.in_room = false;
  messaging.connected = false;
  return messaging;
}

ostrin::RealtimeConfig NoThreads() {
  ostrin::RealtimeConfig config;
  // Without the keep-alive thread, the client does no background work of that kind while the test
  // raises callbacks by hand.
  config.run_keep_alive_thread = false;
  return config;
}

class OstrinGameRoomTest : public ::testing::Test {
 protected:
  // The order is part of the setup: the cache is built on the messaging fake, and the room on the
  // client and the cache, so the room is destroyed first. The cache fills two of the room's
  // constructor parameters, which lets an event delivered to the messaging fake reach the room's
  // handlers.
  ostrin::OstrinClient client_{NoThreads()};
  core::testing_support::FakeRealtimeMessaging messaging_ = Unconnected();
  std::shared_ptr<core::ServerResponseCache> cache_ =
      std::make_shared<core::ServerResponseCache>(messaging_);
  OstrinGameRoom room_{client_, cache_, cache_};
};

// Without a room each query gives zero, false or an empty value rather than throwing, so callers
// must check before they use the actor or the properties.
TEST_F(OstrinGameRoomTest, OutsideARoomNothingIsSentOrListed) {
  EXPECT_FALSE(room_.InRoom());
  EXPECT_EQ(room_.MaxPlayers(), 0);
  EXPECT_FALSE(room_.LocalActor());
  EXPECT_FALSE(room_.CurrentRoomProperties());
  EXPECT_FALSE(room_.SetLocalPlayerReady());
  EXPECT_FALSE(room_.RequestSync());  // no connection: not queued
}

TEST_F(OstrinGameRoomTest, CallbacksArriveTypedAndUnreadableSetsStop) {
  // Captures from the start, because the error count checked further down adds up over several
  // unreadable sets.
  core::DebugCapture log;
  std::vector<std::pair<int, PlayerProperties>> changes;
  std::vector<RoomProperties> rooms;
  std::vector<RoomActor> joined;
  std::vector<int> left;
  std::vector<PluginError> errors;
  // The handles are kept in named variables so that one subscription can be ended at the end while
  // the others stay as they are.
  auto a = room_.OnPlayerPropertiesChanged(
      [&](int actor, const PlayerProperties& p) { changes.emplace_back(actor, p); });
  auto b = room_.OnRoomPropertiesChanged([&](const RoomProperties& p) { rooms.push_back(p); });
  auto c = room_.OnActorJoined([&](const RoomActor& actor) { joined.push_back(actor); });
  auto d = room_.OnActorLeft([&](int actor) { left.push_back(actor); });
  auto e = room_.OnPluginError([&](const PluginError& error) { errors.push_back(error); });

  // Actor 3 has one stored property; "round_0" with 4 should later come out of the join as round
  // 0, score 4.
  auto player = std::make_shared<ostrin::OstrinPlayer>(false, 3, OstrinHashtable{{"round_0", 4}});
  client_.Messages().OnOstrinPlayerPropertiesChanged(player, {{"ready", true}});
  client_.Messages().OnOstrinPlayerPropertiesChanged(player, {{"ready", 1}});  // unreadable
  // Two calls but one change: a number where "ready" expects a boolean makes the set unreadable,
  // so the handler is not called for it.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, 3);
  EXPECT_EQ(changes[0].second.ready, true);

  // The server's PlayerPropsChanged action reaches the same handler.
  messaging_.DeliverEvent(
      10,
      Value(OstrinHashtable{
          {Value::Byte(0), Value::Short(45)},
          {Value::Byte(1),
           Value(OstrinHashtable{{Value::Byte(0), Value::Byte(2)},
                                 {Value::Byte(1), Value(OstrinHashtable{{"username", "Ann"}})}})}}),
      0);
  // This change came as an event through the messaging fake, not through the client: its nested
  // table names actor 2 and carries that actor's properties.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].first, 2);
  EXPECT_EQ(changes[1].second.username, "Ann");

  const OstrinHashtable room_props{{"C3", "kozel"}};
  client_.Messages().OnRoomPropertiesChanged(&room_props);
  // "slots" as a plain number does not read, so this set is dropped, and so is the null one after
  // it; only the first of the three calls reaches the handler.
  const OstrinHashtable bad_room{{"slots", 3}};
  client_.Messages().OnRoomPropertiesChanged(&bad_room);
  client_.Messages().OnRoomPropertiesChanged(nullptr);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].mode, "kozel");
  // At least one error for the bad player set and one for the bad room set; a lower bound lets the
  // room log more.
  EXPECT_GE(log.Count(core::LogLevel::Error), 2u);

  // The same player object is raised for both events: a join delivers the actor with its typed
  // properties, a leave only the actor number.
  client_.OnActorJoined().Raise(player);
  client_.OnActorLeft().Raise(player);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].actor, 3);
  ASSERT_TRUE(joined[0].properties);
  EXPECT_EQ(joined[0].properties->round_scores, (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(left, std::vector<int>{3});

  // The error travels as a table under byte key 0, and the room turns its code into a reaction, so
  // handlers need not know the number.
  ostrin::OperationResponse plugin;
  plugin.parameters = std::make_shared<OstrinHashtable>(
      OstrinHashtable{{Value::Byte(0), Value(OstrinHashtable{{"code", 5008}})}});
  client_.Messages().OnPluginReportedError(plugin);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].reaction, PluginErrorReaction::NotEnoughCoins);

  // Disposed subscriptions hear nothing more.
  a.Dispose();
  client_.Messages().OnOstrinPlayerPropertiesChanged(player, {{"ready", false}});
  // Still the two earlier changes, one from the client callback and one from the server event. The
  // set is readable this time, so only the disposal can have stopped it.
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace game::protocol
