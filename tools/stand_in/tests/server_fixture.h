/*
 * Runs a RealtimeServer inside the test process and supplies the requests and steps that bring a
 * raw client into a lobby or a room. SetUp starts the server with default options, and Restart
 * replaces it with one using others, so clients have to connect after that call. Both entry steps
 * sign in first: EnterLobby is for a master connection, EnterGame for a game-server one. A refused
 * entry is a test failure in EnterLobby but a plain 0 from EnterGame, which lets a test expect it.
 */
#pragma once
// A running stand-in and the client steps most server tests share. Test thread only.

#include <gtest/gtest.h>

#include <string>

#include "raw_client.h"
#include "stand_in/realtime_server.h"

namespace stand_in::testing {

// Byte-keyed parameters as the game's client writes them.
inline Map ClientParams(std::initializer_list<std::pair<int, Value>> entries) {
  // Keys are taken as int so that callers can write plain literals, then narrowed to a byte: 256
  // would become 0.
  Map map;
  for (const auto& [key, value] : entries)
    map.Set(Value::U8(static_cast<std::uint8_t>(key)), value);
  return map;
}

// `properties` are the room's, under key 4, and an empty map is sent as nil. The creator's own
// properties, under key 9, are left empty.
inline Map CreateRequest(const std::string& name, int max_players, const std::string& plugin,
                         Map properties = {}) {
  return ClientParams({{0, name},
                       {1, Value::U8(static_cast<std::uint8_t>(max_players))},
                       {2, true},
                       {3, true},
                       {4, properties.empty() ? Value() : Value(properties)},
                       {5, "tessoria"},
                       {6, Value::I32(0)},
                       {7, plugin},
                       {9, Map{}}});
}

// Here `properties` belong to the joining player and go under key 9, unlike those of
// CreateRequest.
inline Map JoinRequest(const std::string& name, JoinType type, Map properties = {}) {
  return ClientParams({{0, name},
                       {1, Value::I32(static_cast<std::int32_t>(type))},
                       {2, Value::I32(0)},
                       {9, properties}});
}

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { Restart({}); }

  // SetUp comes through here too, so Stop also runs on a server that has not been started. A
  // failed ASSERT leaves just this function; a test body that called it would carry on.
  void Restart(RealtimeServerOptions options) {
    server_.Stop();
    std::string error;
    ASSERT_TRUE(server_.Start(options, &error)) << error;
  }

  // Authenticates with the parameters the game sends ("uid" among them); the reply.
  Value SignIn(RawClient& client, const std::string& uid) {
    client.Request(op::kAuthenticate, Map{{"game", "tessoria"}, {"uid", uid}, {"version", "1.0"}});
    std::optional<Value> reply = client.NextOf(op::kAuthenticate);
    EXPECT_TRUE(reply) << "no authentication reply";
    // A missing reply gives nil after the recorded failure, because ASSERT cannot be used in a
    // function that returns a value.
    return reply.value_or(Value());
  }

  void EnterLobby(RawClient& master, const std::string& uid) {
    SignIn(master, uid);
    master.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
    std::optional<Value> reply = master.NextOf(op::kJoinLobby);
    ASSERT_TRUE(reply);
    EXPECT_EQ(ReturnCodeOf(*reply), 200);
  }

  // Signs in on the game server and creates or joins `room`; the actor number (0 on failure).
  int EnterGame(RawClient& game, const std::string& uid, const std::string& room, bool create,
                JoinType type = JoinType::kJoinOnly) {
    SignIn(game, uid);
    const std::uint8_t code = create ? op::kCreateGame : op::kJoinGame;
    game.Request(code, create ? CreateRequest(room, 4, "default") : JoinRequest(room, type));
    std::optional<Value> reply = game.NextOf(code);
    // Actor numbers start at 1, which leaves 0 free to mean failure.
    if (!reply || ReturnCodeOf(*reply) != 200) return 0;
    return static_cast<int>(ParamsOf(*reply).Find(1)->AsInt().value_or(0));
  }

  RealtimeServer server_;
};

}  // namespace stand_in::testing
