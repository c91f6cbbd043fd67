// The game rooms over loopback: full games to GameOver per variant with the test side's own
// players, bots for an alone player, syncs and rejoins, chat and its refusals, plug-in errors
// and the kick.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

#include "stand_in/dominoes.h"
#include "stand_in/game_room_plugin.h"
#include "stand_in/game_rooms.h"
#include "table_client.h"

namespace stand_in::testing {
namespace {

using namespace std::chrono_literals;

// Runs rooms on a loopback server and watches them mostly from the client's side. GameRoomTest
// holds the server, and each test starts it with its own options for bots, timing and callbacks.
// In whole games the TableClient plays by itself until the game is over; TwoSeatTest turns that
// off and scripts the deal, so a test can send one chosen message at a known turn. Room snapshots
// and the option callbacks show what the server itself holds. The sixty seconds here bound a whole
// game, so a stuck room fails its test.
constexpr auto kGameLimit = 60s;

GameRoomData TestData() {
  GameRoomData data;
  // The fourth value is the number of uses, -1 for no limit. The single crown lets a test run out
  // of it with its second message.
  data.chat = {
      {0, "hello", "", -1, 0}, {1, "smile", "basic", -1, 501}, {1, "crown", "vip", 1, 601}};
  data.bots = {{"Marta", 910001, 12, "", "frame_gold", {}, {}}};
  // Ten coins, too few for the stake of 100 in the test of short balances.
  data.players["poor"] = {"Poor", 4242, 3, "", "", 10, 0};
  return data;
}

// Handles messages until the player sees `action`.
bool TwoSeatNext(TableClient& player, int action) {
  for (int i = 0; i < 200; ++i) {
    std::optional<Value> message = player.raw().Next();
    if (!message) return false;
    // Not every message adds an action. Comparing the size before and after keeps an action seen
    // earlier from counting as a new one.
    const std::size_t before = player.seen.size();
    player.Handle(*message);
    if (player.seen.size() > before && player.seen.back() == action) return true;
  }
  return false;
}

class GameRoomTest : public ::testing::Test {
 protected:
  // Called by the tests themselves instead of SetUp, since each needs other options. The rooms are
  // installed before the server starts, so no client can connect ahead of them.
  void Start(GameRoomOptions options) {
    rooms_ = std::make_unique<GameRooms>(options, TestData());
    rooms_->Install(server_);
    std::string error;
    ASSERT_TRUE(server_.Start({}, &error)) << error;
  }
  static GameRoomOptions NoBots() {
    GameRoomOptions options;
    // A negative wait means that no bot ever comes, while the 0ms of other tests fills the free
    // seats at once.
    options.bot_wait = -1ms;
    options.seed = 17;
    return options;
  }

  RealtimeServer server_;
  std::unique_ptr<GameRooms> rooms_;
};

struct FullGame {
  const char* mode;
  int players;
  int final_score;
};

class FullGameTest : public GameRoomTest, public ::testing::WithParamInterface<FullGame> {};

TEST_P(FullGameTest, PlayersPlayAWholeGameToGameOver) {
  const FullGame game = GetParam();
  Start(NoBots());
  // C0 is the stake, C2 the number of seats, C3 the variant and C4 the score to play to.
  const Map properties{
      {"C0", 50}, {"C2", game.players}, {"C3", game.mode}, {"C4", game.final_score}};
  std::vector<std::unique_ptr<TableClient>> players;
  for (int i = 0; i < game.players; ++i) {
    players.push_back(
        std::make_unique<TableClient>(server_.GamePort(), "u" + std::to_string(i + 1)));
    // Only the first player creates the table; the others join it. Sitting down one by one ensures
    // that the room exists before anyone joins.
    ASSERT_TRUE(players.back()->Sit("table", i == 0, game.players, properties)) << i;
  }
  std::vector<std::thread> threads;
  // Ints, not bools: each thread writes its own element, and a vector of bool packs several into
  // one byte, which would make those writes a data race.
  std::vector<int> finished(players.size(), 0);
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Each player blocks while it waits for its turn, so all of them have to play at the same
    // time. The index is copied because the loop changes it.
    threads.emplace_back([&, i] { finished[i] = players[i]->PlayToGameOver(kGameLimit) ? 1 : 0; });
  }
  // Nothing of the players or of finished may be read before every thread has been joined.
  for (std::thread& thread : threads) thread.join();

  int winners = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const TableClient& player = *players[i];
    ASSERT_TRUE(finished[i]) << "player " << i << " saw no game over";
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(player.errors().empty()) << player.errors().front();
    EXPECT_GE(player.rounds(), 1);
    // A result of 0 is a win. The check after the loop asks for at least one winner, so several
    // players may win together.
    winners += player.result() == 0 ? 1 : 0;
    // The server dressed the player and wrote a score property for every round.
    EXPECT_TRUE(player.own_properties().Contains("username"));
    EXPECT_TRUE(player.own_properties().Contains("relations"));
    for (int round = 0; round < player.rounds(); ++round) {
      EXPECT_TRUE(player.own_properties().Contains("round_" + std::to_string(round))) << round;
      // Matches both "kozel" and "pair_kozel", the variants that also write a memory property for
      // each round.
      if (std::string(game.mode).find("kozel") != std::string::npos) {
        EXPECT_TRUE(player.own_properties().Contains("memory_" + std::to_string(round)));
      }
    }
    // Key 1 of the game over holds one line for each player at the table.
    const Value* lines = player.game_over.Find(1);
    ASSERT_TRUE(lines && lines->IsArray());
    EXPECT_EQ(lines->AsArray()->size(), players.size());
  }
  EXPECT_GE(winners, 1);
  const std::optional<RoomSnapshot> room = server_.Room("table");
  ASSERT_TRUE(room);
  // An ordinary stake is in currency 0, whereas the tournament test below sees its tickets charged
  // in currency 1.
  EXPECT_EQ(*room->properties.Find("currency"), Value(0));
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, FullGameTest,
                         ::testing::Values(FullGame{"draw", 2, 40}, FullGame{"block", 2, 40},
                                           FullGame{"muggins", 2, 60}, FullGame{"kozel", 2, 40},
                                           FullGame{"pair_kozel", 4, 40}, FullGame{"draw", 4, 40}),
                         [](const auto& info) {
                           // Test names must be unique within a suite. "draw" is listed twice, so
                           // the number of players is added: draw_2 and draw_4.
                           return std::string(info.param.mode) + "_" +
                                  std::to_string(info.param.players);
                         });

// At a game over each person is made not ready, so the results can ask for a rematch; the next
// game in the same room starts once every person is ready again.
TEST_F(GameRoomTest, AfterAGameOverPeopleAreNotReadyUntilTheyAskForTheRematch) {
  Start(NoBots());
  const Map properties{{"C0", 0}, {"C2", 2}, {"C3", "draw"}, {"C4", 40}};
  TableClient first(server_.GamePort(), "u1");
  TableClient second(server_.GamePort(), "u2");
  ASSERT_TRUE(first.Sit("table", true, 2, properties));
  ASSERT_TRUE(second.Sit("table", false, 2, properties));
  const auto play_both = [&] {
    // The second player needs a thread of its own, as both must answer at the same time for the
    // game to move on. This thread plays the first, then joins before reading the other result.
    std::vector<int> finished(2, 0);
    std::thread other([&] { finished[1] = second.PlayToGameOver(kGameLimit) ? 1 : 0; });
    finished[0] = first.PlayToGameOver(kGameLimit) ? 1 : 0;
    other.join();
    return finished[0] == 1 && finished[1] == 1;
  };
  // Messages until the player's own "ready" reads `ready`.
  const auto own_ready_becomes = [](TableClient& player, bool ready) {
    // The property is looked at before the next message is read, since the change may already have
    // arrived during play. Reading first could wait for a message that never comes.
    for (int i = 0; i < 200; ++i) {
      const Value* own = player.own_properties().Find("ready");
      if (own != nullptr && own->AsBool() == ready) return true;
      std::optional<Value> message = player.raw().Next();
      if (!message) return false;
      player.Handle(*message);
    }
    return false;
  };
  ASSERT_TRUE(play_both());
  EXPECT_TRUE(own_ready_becomes(first, false));
  EXPECT_TRUE(own_ready_becomes(second, false));
  // rounds() keeps counting across games on the same client, so the second game must raise it
  // above this number.
  const int rounds = first.rounds();

  first.Rematch();
  second.Rematch();
  ASSERT_TRUE(play_both()) << "no second game in the same room";
  EXPECT_GT(first.rounds(), rounds);
  EXPECT_TRUE(first.errors().empty()) << first.errors().front();
  EXPECT_TRUE(second.errors().empty()) << second.errors().front();
}

TEST_F(GameRoomTest, AnAlonePlayerGetsBotsAndFinishesAGame) {
  GameRoomOptions options;
  // Bots sit down at once and move without a pause, which keeps a game of four short.
  options.bot_wait = 0ms;
  options.bot_think = 0ms;
  options.bot_think_spread = 0ms;
  // Makes the bots talk often enough for the check on person.chat() after the game.
  options.bot_chat_one_in = 2;
  options.seed = 5;
  Start(options);
  TableClient person(server_.GamePort(), "solo");
  ASSERT_TRUE(person.Sit("solo-room", true, 4, Map{{"C2", 4}, {"C3", "muggins"}, {"C4", 30}}));
  ASSERT_TRUE(person.PlayToGameOver(kGameLimit));
  EXPECT_TRUE(person.errors().empty()) << person.errors().front();
  const std::optional<RoomSnapshot> room = server_.Room("solo-room");
  ASSERT_TRUE(room);
  ASSERT_EQ(room->actors.size(), 4U);
  // Seat 2, the first one filled by a bot, has the name from the test data, and a bot counts as
  // ready without sending anything.
  EXPECT_EQ(*room->actors[1].properties.Find("username"), Value("Marta"));
  EXPECT_EQ(*room->actors[1].properties.Find("ready"), Value(true));
  // Bots are no friends to ask: every relation of the person is 0.
  EXPECT_EQ(*person.own_properties().Find("relations"), Value(Array{0, 0, 0, 0}));
  // The person leaves; the bots go with it and the room closes.
  EXPECT_FALSE(person.chat().empty());  // the bots talked now and then
  person.raw().Request(op::kLeaveRoom);
  ASSERT_NE(person.raw().WaitForEnd(), RawClient::End::kOpen);
  // Each snapshot is a round trip through the server's loop, which runs the bots' removal.
  bool closed = false;
  // The bots' removal takes an unknown number of turns of the loop. Up to 200 snapshots are tried,
  // and the loop stops at the first that finds no room.
  for (int turn = 0; turn < 200 && !closed; ++turn) closed = !server_.Room("solo-room");
  EXPECT_TRUE(closed);
}

TEST_F(GameRoomTest, ATournamentGameTakesTheTicketStakeAndReportsTheBoostedTotal) {
  GameRoomOptions options;
  options.bot_wait = 0ms;
  options.bot_think = 0ms;
  options.bot_think_spread = 0ms;
  options.seed = 9;
  // Guards both lists, because the callbacks that fill them run on the server's side while this
  // thread plays the game.
  std::mutex mutex;
  std::vector<std::tuple<std::string, int, int>> balance;
  std::vector<std::tuple<std::string, std::string, int>> scores;
  options.on_balance_change = [&](const std::string& user, int currency, int amount) {
    std::lock_guard lock(mutex);
    balance.emplace_back(user, currency, amount);
  };
  options.on_tournament_score = [&](const std::string& user, const std::string& key, int points) {
    std::lock_guard lock(mutex);
    scores.emplace_back(user, key, points);
  };
  Start(options);
  TableClient person(server_.GamePort(), "entrant");
  // C5 names the tournament, which comes back as the key of the reported score. The last map holds
  // the player's own properties: a boost of 2 and a stake of 3 tickets.
  ASSERT_TRUE(person.Sit("cup-room", true, 2,
                         Map{{"C1", false}, {"C2", 2}, {"C3", "block"}, {"C4", 30}, {"C5", "cup"}},
                         Map{{"boost", Float32{2.0F}}, {"tournament_bet", 3}}));
  ASSERT_TRUE(person.PlayToGameOver(kGameLimit));
  const std::optional<RoomSnapshot> room = server_.Room("cup-room");
  ASSERT_TRUE(room);
  // Taken only after the snapshot. Held during that round trip, it could block a callback on the
  // server's loop while this thread waits for the same loop.
  std::lock_guard lock(mutex);
  ASSERT_FALSE(balance.empty());
  // The stake is the first change of the balance and is negative: three tickets leave the entrant.
  EXPECT_EQ(balance.front(), std::make_tuple(std::string("entrant"), 1, -3));
  ASSERT_EQ(scores.size(), 1U);  // the bot's game counts for nobody
  EXPECT_EQ(std::get<0>(scores[0]), "entrant");
  EXPECT_EQ(std::get<1>(scores[0]), "cup");
  // The person's line of the game over: its total, and the boost of 2 it was multiplied by.
  const Map& line = *person.game_over.Find(1)
                         ->AsArray()
                         ->at(static_cast<std::size_t>(person.actor() - 1))
                         .AsMap();
  EXPECT_EQ(line.Find(4)->AsInt(), 2);
  // Key 1 is the total before the boost, so a total of 30 would be reported as 60.
  EXPECT_EQ(std::get<2>(scores[0]), 2 * *line.Find(1)->AsInt());
}

TEST_F(GameRoomTest, ABotPlaysOnForAPlayerWhoLeavesARunningGame) {
  GameRoomOptions options;
  options.bot_wait = 60s;  // no seat is filled before the game
  options.bot_think = 0ms;
  options.bot_think_spread = 0ms;
  options.seed = 9;
  Start(options);
  TableClient stays(server_.GamePort(), "stays");
  TableClient goes(server_.GamePort(), "goes");
  const Map properties{{"C2", 2}, {"C3", "block"}, {"C4", 30}};
  ASSERT_TRUE(stays.Sit("left-game", true, 2, properties));
  ASSERT_TRUE(goes.Sit("left-game", false, 2, {}));
  ASSERT_TRUE(goes.raw().NextOf(op::kRaiseEvent));  // the deal: the game runs
  goes.raw().Request(op::kLeaveRoom);
  ASSERT_TRUE(stays.PlayToGameOver(kGameLimit));
  EXPECT_TRUE(stays.errors().empty()) << stays.errors().front();
  // The bot that takes over plays the seat inside the game without becoming an actor of the room,
  // so only the player who stayed is counted.
  EXPECT_EQ(server_.Room("left-game")->actors.size(), 1U);
}

TEST_F(GameRoomTest, BotsLeaveTheSeatsTheMasterHoldsForPeopleOnTheirWay) {
  GameRoomOptions options;
  options.bot_wait = 0ms;
  Start(options);
  auto enter_lobby = [&](RawClient& master, const std::string& uid) {
    master.Request(op::kAuthenticate, Map{{"uid", uid}});
    ASSERT_TRUE(master.NextOf(op::kAuthenticate));
    master.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
    ASSERT_TRUE(master.NextOf(op::kJoinLobby));
  };
  RawClient master_a(server_.MasterPort());
  RawClient master_b(server_.MasterPort());
  enter_lobby(master_a, "ua");
  enter_lobby(master_b, "ub");
  const Map properties{{"C2", 2}, {"C3", "draw"}, {"C4", 30}};
  // The name is left empty, so the master server picks one. Key 0 of its reply is the name that
  // both players must use on the game server.
  master_a.Request(op::kCreateRoom, CreateRequest("", 2, "tessoria", properties));
  std::optional<Value> created = master_a.NextOf(op::kCreateRoom);
  ASSERT_TRUE(created);
  const Map room = ParamsOf(*created);
  const std::string name = *room.Find(0)->AsString();
  // Joining on the master only holds the seat for B; B takes it later, with its own connection to
  // the game server.
  master_b.Request(op::kJoinRoom, JoinRequest(name, JoinType::kJoinOnly));
  std::optional<Value> joined = master_b.NextOf(op::kJoinRoom);
  ASSERT_TRUE(joined);
  ASSERT_EQ(ReturnCodeOf(*joined), 200);

  // A sits down first; the bots' turn comes at once, but B's seat is held.
  TableClient a(server_.GamePort(), "ua");
  ASSERT_TRUE(a.Sit(name, true, 2, properties));
  TableClient b(server_.GamePort(), "ub");
  ASSERT_TRUE(b.Sit(name, false, 2, {}));
  ASSERT_TRUE(TwoSeatNext(b, game_wire::action::kStartGame));
  const std::optional<RoomSnapshot> snapshot = server_.Room(name);
  ASSERT_TRUE(snapshot);
  ASSERT_EQ(snapshot->actors.size(), 2U);
  // With a bot wait of 0ms a bot would have been sitting here if the held seat had counted as
  // free.
  EXPECT_EQ(snapshot->actors[1].user_id, "ub");
}

// Two players: the first plays nothing of its own, so the tests can act at a known turn.
class TwoSeatTest : public GameRoomTest {
 protected:
  void SitBoth(GameRoomOptions options = NoBots()) {
    // The first seven bones go to seat 1 and the next seven to seat 2; the stock begins with 3-4
    // and 0-1. The 6-6 makes seat 1 lead, and of seat 2's bones only 0-6 fits it.
    options.scripted_deals = {
        DealOf("6-6 5-6 5-5 4-4 3-3 2-2 1-1  0-6 0-0 0-2 0-3 0-4 0-5 2-3  3-4 0-1")};
    Start(options);
    a_ = std::make_unique<TableClient>(server_.GamePort(), "ua");
    b_ = std::make_unique<TableClient>(server_.GamePort(), "ub");
    // With play off, the clients do not answer when their turn comes, so the table stays as it is
    // until a test sends something.
    a_->play = false;
    b_->play = false;
    ASSERT_TRUE(a_->Sit("duel", true, 2, Map{{"C2", 2}, {"C3", "draw"}, {"C4", 100}}));
    ASSERT_TRUE(b_->Sit("duel", false, 2, {}));
    // Seat 1 leads the 6-6: wait for its legal moves.
    ASSERT_TRUE(NextAction(*a_, game_wire::action::kAvailableMoves));
  }
  static std::vector<int> DealOf(const std::string& text) {
    std::vector<int> order;
    std::istringstream in(text);
    // Each bone is written as two digits around a dash, so the characters at 0 and 2 are its
    // halves.
    for (std::string bone; in >> bone;)
      order.push_back(dominoes::BoneOf(bone[0] - '0', bone[2] - '0'));
    // The deal has to contain all 28 bones. Those not written in the text follow in the order of
    // their ids, so 16 listed bones are followed by the other 12.
    for (int id = 0; id < 28; ++id) {
      if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    return order;
  }
  // Handles messages until the player sees `action` (12: a sync); the message that showed it.
  static std::optional<Value> NextAction(TableClient& player, int action) {
    // Taken once before the loop, so an action seen before this call does not count.
    const std::size_t before = player.seen.size();
    for (int i = 0; i < 200; ++i) {
      std::optional<Value> message = player.raw().Next();
      if (!message) return std::nullopt;
      player.Handle(*message);
      if (player.seen.size() > before && player.seen.back() == action) return message;
    }
    return std::nullopt;
  }
  // The next plug-in error, past the game events before it.
  static std::optional<int> PluginErrorCode(TableClient& player) {
    std::optional<Value> reply;
    // Game events and refusals arrive under the same operation. Only the return code tells them
    // apart, so everything before the refusal is read and dropped.
    do {
      reply = player.raw().NextOf(op::kRaiseEvent);
      if (!reply) return std::nullopt;
    } while (ReturnCodeOf(*reply) != return_code::kPluginError);
    const Map params = ParamsOf(*reply);
    // The reason is one level down: key 0 of the parameters is a map, and its "code" is the number
    // that tests compare.
    const Value* inner = params.Find(0);
    if (inner == nullptr || inner->AsMap() == nullptr) return std::nullopt;
    return IntegerAt(*inner->AsMap(), "code");
  }
  // A parent of -1 marks the opening move, which has no bone to lie against.
  void Move(TableClient& player, int bone, int parent) {
    player.Send(game_wire::action::kMove,
                ClientParams({{0, Value::I32(bone)}, {1, Value::I32(parent)}}));
  }

  std::unique_ptr<TableClient> a_;
  std::unique_ptr<TableClient> b_;
};

TEST_F(TwoSeatTest, IllegalAndOutOfTurnMovesAndUnreadableEventsGetPluginErrors) {
  SitBoth();
  // B does hold the 0-6, but it is A's turn, hence 5002 and not the 5001 of an illegal bone.
  Move(*b_, dominoes::BoneOf(0, 6), -1);
  EXPECT_EQ(PluginErrorCode(*b_), 5002);
  Move(*a_, dominoes::BoneOf(5, 6), -1);  // the 6-6 must lead
  EXPECT_EQ(PluginErrorCode(*a_), 5001);
  // A can play its 6-6, and a player with a legal move may not take from the stock.
  a_->Send(game_wire::action::kTake, ClientParams({{0, Value::I32(0)}}));
  EXPECT_EQ(PluginErrorCode(*a_), 5006);
  // 77 is no action of the game, and gets the same 5003 as a known action whose content cannot be
  // read.
  a_->raw().Request(op::kRaiseEvent, RaiseEvent(game_wire::kGameEvent, GameAction(77, Map{})));
  EXPECT_EQ(PluginErrorCode(*a_), 5003);
  // The opening bone without its parent key is unreadable, not an opening move.
  a_->Send(game_wire::action::kMove, ClientParams({{0, Value::I32(dominoes::BoneOf(6, 6))}}));
  EXPECT_EQ(PluginErrorCode(*a_), 5003);
  // A Ready in the middle of a round is ignored: nothing comes back.
  a_->Send(game_wire::action::kReady, Map{});
  // A ping goes out after the Ready, so an answer to the Ready would have to arrive before the
  // pong.
  EXPECT_TRUE(a_->raw().NothingPendingBeforePong());
  // The legal move goes to the other player only, with sender 0.
  Move(*a_, dominoes::BoneOf(6, 6), -1);
  std::optional<Value> moved = NextAction(*b_, game_wire::action::kMove);
  ASSERT_TRUE(moved);
  // Key 4 is the sender. 0 stands for the server; chat carries the number of the player who wrote.
  EXPECT_EQ(*moved->Get(4), Value(0));
  ASSERT_TRUE(NextAction(*b_, game_wire::action::kAvailableMoves));
  // A's four refusals were read straight from the connection and do not show up here. What must be
  // empty is the list of errors the client gathered while handling messages.
  EXPECT_TRUE(a_->errors().empty());
}

TEST_F(TwoSeatTest, SyncAnswersWithTheTableThenTheTurnAndARejoinerGetsOneUnasked) {
  SitBoth();
  // The sync request: event 12, an empty table, the receivers as the one byte 0.
  a_->raw().Request(op::kRaiseEvent,
                    ClientParams({{0, Value::I32(12)}, {1, Map{}}, {2, Binary{{0}}}}));
  std::optional<Value> sync = NextAction(*a_, 12);
  ASSERT_TRUE(sync);
  const Map event = ParamsOf(*sync);
  const Map content = *event.Find(1)->AsMap();
  // The sync holds A's own seven bones, the size of each hand, the empty table and the stock: 28
  // bones less two hands of 7 leave 14. Key 10 is the seat whose turn it is.
  EXPECT_EQ(content.Find(1)->AsArray()->size(), 7U);
  EXPECT_EQ(*content.Find(2), Value(Array{7, 7}));
  EXPECT_EQ(*content.Find(3), Value(Array{}));
  EXPECT_EQ(content.Find(4)->AsArray()->size(), 14U);
  EXPECT_EQ(*content.Find(10), Value(1));
  // The turn is sent again after the table, so a client that has just rebuilt its state knows that
  // it may move.
  ASSERT_TRUE(NextAction(*a_, game_wire::action::kStartTurn));
  ASSERT_TRUE(NextAction(*a_, game_wire::action::kAvailableMoves));

  // B drops and comes back: a Sync without asking, then the turn (A's, so no moves).
  b_->raw().Close();
  // B must come back only after the server has noted the closed connection; otherwise the old
  // session could still hold the seat.
  ASSERT_TRUE(
      server_.WaitFor([](const JournalEntry& e) { return e.kind == JournalKind::kClosed; }, 3s));
  ASSERT_TRUE(b_->raw().Connect(server_.GamePort()));
  b_->raw().Request(op::kAuthenticate, Map{{"uid", "ub"}});
  ASSERT_TRUE(b_->raw().NextOf(op::kAuthenticate));
  b_->raw().Request(op::kJoinGame, JoinRequest("duel", JoinType::kRejoinOrJoin));
  ASSERT_TRUE(b_->raw().NextOf(op::kJoinGame));
  ASSERT_TRUE(NextAction(*b_, 12));
  ASSERT_TRUE(NextAction(*b_, game_wire::action::kStartTurn));
  EXPECT_TRUE(b_->raw().NothingPendingBeforePong());
}

TEST_F(TwoSeatTest, TheServerPlaysForAPlayerWhoseTimeRanOutAndTellsThatPlayer) {
  GameRoomOptions options = NoBots();
  // Neither client plays by itself here, so the time of the first turn is bound to run out.
  options.turn_time = 50ms;
  SitBoth(options);
  // A's own moves are not sent back to it, so seeing one here means that the server made it for A.
  std::optional<Value> moved = NextAction(*a_, game_wire::action::kMove);
  ASSERT_TRUE(moved);
  const Map event = ParamsOf(*moved);
  // The server sends an empty value as the parent of an opening move, where a client sends -1.
  EXPECT_EQ(*event.Find(1), Value(Map{{0, game_wire::action::kMove},
                                      {1, Map{{0, dominoes::BoneOf(6, 6)}, {1, Value()}}}}));
}

TEST_F(TwoSeatTest, AddFriendAsksTheOtherPersonAndNamesNobodyElse) {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> asked;
  GameRoomOptions options = NoBots();
  options.on_friend_request = [&](const std::string& from, const std::string& to) {
    std::lock_guard lock(mutex);
    asked.emplace_back(from, to);
  };
  SitBoth(options);
  // Three targets: the other player, the asker itself and a number that nobody has. Only the first
  // may reach the callback, which gets user ids instead of actor numbers.
  for (int target : {b_->actor(), a_->actor(), 99}) {
    a_->raw().Request(op::kRaiseEvent, RaiseEvent(13, ClientParams({{0, Value::I32(target)}})));
  }
  // The chat's echo comes after the three events were handled.
  a_->raw().Request(op::kRaiseEvent,
                    RaiseEvent(game_wire::kChat, ClientParams({{0, Value::I32(0)}, {1, "hello"}})));
  std::optional<Value> chat;
  // Passes over game events until the chat event, which has its own code in key 0.
  do {
    chat = a_->raw().NextOf(op::kRaiseEvent);
    ASSERT_TRUE(chat);
  } while (IntegerAt(ParamsOf(*chat), 0) != game_wire::kChat);
  std::lock_guard lock(mutex);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"ua", "ub"}}));
}

TEST_F(TwoSeatTest, ChatReachesEveryoneAndStickersRunOutWith5007) {
  SitBoth();
  a_->raw().Request(op::kRaiseEvent,
                    RaiseEvent(game_wire::kChat, ClientParams({{0, Value::I32(0)}, {1, "hello"}})));
  for (TableClient* player : {a_.get(), b_.get()}) {
    std::optional<Value> chat = player->raw().NextOf(op::kRaiseEvent);
    ASSERT_TRUE(chat);
    while (IntegerAt(ParamsOf(*chat), 0) != game_wire::kChat) {
      chat = player->raw().NextOf(op::kRaiseEvent);
      ASSERT_TRUE(chat);
    }
    // Chat carries the writer's actor number, and the writer receives its own message as well.
    EXPECT_EQ(*chat->Get(4), Value(a_->actor()));
    EXPECT_EQ(*ParamsOf(*chat).Find(1), Value(Map{{0, 0}, {1, "hello"}}));
  }
  const Map crown = ClientParams({{0, Value::I32(1)}, {1, "crown"}});
  // The crown has a single use, so the first message spends it and the second must be refused.
  a_->raw().Request(op::kRaiseEvent, RaiseEvent(game_wire::kChat, crown));
  a_->raw().Request(op::kRaiseEvent, RaiseEvent(game_wire::kChat, crown));
  std::optional<Value> refused;
  // Skips the delivered messages, which have code 200: the first crown comes back to A before the
  // refusal of the second.
  do {
    refused = a_->raw().NextOf(op::kRaiseEvent);
    ASSERT_TRUE(refused);
  } while (ReturnCodeOf(*refused) == 200);
  // 507 is the general code of a plug-in error; the actual reason, 5007, is inside, together with
  // the text that was refused.
  EXPECT_EQ(ReturnCodeOf(*refused), 507);
  EXPECT_EQ(ParamsOf(*refused), (Map{{0, Map{{"code", 5007}, {"data", Map{{1, "crown"}}}}}}));
  a_->raw().Request(
      op::kRaiseEvent,
      RaiseEvent(game_wire::kChat, ClientParams({{0, Value::I32(0)}, {1, "nonsense"}})));
  // A text that is not in the catalogue gets 5009, which is not the code of a sticker that has run
  // out.
  EXPECT_EQ(PluginErrorCode(*a_), 5009);

  // The chat set-up shows what A has left.
  a_->raw().Request(58, Map{});
  std::optional<Value> setup = a_->raw().NextOf(58);
  ASSERT_TRUE(setup);
  const Map catalogue = ParamsOf(*setup);
  const Array& items = *catalogue.Find(0)->AsArray();
  ASSERT_EQ(items.size(), 3U);
  // A phrase has only its type and text. A sticker adds its set, the uses left and its id, so the
  // crown now shows 0 uses in key 3.
  EXPECT_EQ(items[0], Value(Map{{0, 0}, {1, "hello"}}));
  EXPECT_EQ(items[2], Value(Map{{0, 1}, {1, "crown"}, {2, "vip"}, {3, 0}, {4, 601}}));
}

TEST_F(TwoSeatTest, KickTellsTheReasonThenTakesThePlayerOut) {
  SitBoth();
  ASSERT_TRUE(server_.RunInRoom("duel", [](IRoomContext& room, IRoomPlugin& plugin) {
    // The cast to a reference throws if the room runs another plug-in. 2 is B's actor number and 0
    // the reason, which comes back in key 0 of the event's content.
    dynamic_cast<GameRoomPlugin&>(plugin).Kick(room, 2, 0);
  }));
  std::optional<Value> reason;
  // Messages are read in order, so finding the reason first and the leave reply afterwards also
  // proves the order in which they were sent.
  do {
    reason = b_->raw().NextOf(op::kRaiseEvent);
    ASSERT_TRUE(reason);
  } while (IntegerAt(ParamsOf(*reason), 0) != game_wire::kKickReason);
  EXPECT_EQ(*reason, Value(Map{{0, op::kRaiseEvent},
                               {1, Map{{0, game_wire::kKickReason}, {1, Map{{0, 0}}}}},
                               {3, 200},
                               {4, 0}}));
  // B never asked to leave: the server sends this reply by itself and then ends the connection.
  std::optional<Value> left = b_->raw().NextOf(op::kLeaveRoom);
  ASSERT_TRUE(left);
  EXPECT_EQ(ReturnCodeOf(*left), 200);
  EXPECT_NE(b_->raw().WaitForEnd(), RawClient::End::kOpen);
  std::optional<Value> gone = a_->raw().NextOf(op::kActorLeft);
  ASSERT_TRUE(gone);
  EXPECT_EQ(ParamsOf(*gone), (Map{{0, 2}}));
}

TEST(GameRoomData, TheShippedFileHasPhrasesStickersAndBotsAndBadFilesAreRefused) {
  GameRoomData data;
  std::string error;
  ASSERT_TRUE(
      LoadGameRoomData(std::filesystem::path(STAND_IN_DATA_DIR) / "game_rooms.json", &data, &error))
      << error;
  EXPECT_TRUE(std::any_of(data.chat.begin(), data.chat.end(),
                          [](const ChatItem& i) { return i.type == 0; }));
  // At least one sticker must have a limited number of uses, or nothing in the shipped catalogue
  // could run out.
  EXPECT_TRUE(std::any_of(data.chat.begin(), data.chat.end(),
                          [](const ChatItem& i) { return i.uses > 0; }));
  EXPECT_GE(data.bots.size(), 3U);
  // A missing file has to give false and a text in error, not an exception.
  EXPECT_FALSE(
      LoadGameRoomData(std::filesystem::path(STAND_IN_DATA_DIR) / "missing.json", &data, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(GameRoomTest, AShortBalanceRefusesTheGameWith5008) {
  Start(NoBots());
  TableClient rich(server_.GamePort(), "rich");
  TableClient poor(server_.GamePort(), "poor");
  // The stake of 100 is more than the 10 coins of "poor". "rich" is not in the data, and its name
  // has no effect on its balance.
  const Map properties{{"C0", 100}, {"C2", 2}, {"C3", "block"}, {"C4", 50}};
  ASSERT_TRUE(rich.Sit("bet", true, 2, properties));
  ASSERT_TRUE(poor.Sit("bet", false, 2, {}));
  std::optional<Value> refused = poor.raw().NextOf(op::kRaiseEvent);
  ASSERT_TRUE(refused);
  EXPECT_EQ(ReturnCodeOf(*refused), 507);
  const Map params = ParamsOf(*refused);
  EXPECT_EQ(IntegerAt(*params.Find(0)->AsMap(), "code"), 5008);
  // The refused player is also made not ready, which keeps the game from starting without the
  // stake.
  EXPECT_EQ(server_.Room("bet")->actors[1].properties.Find("ready")->AsBool(), false);
}

TEST_F(GameRoomTest, RoomsNameAPersonAsTheSignInDidAndOthersByTheirSeat) {
  GameRoomOptions options = NoBots();
  options.profile_of = [](const std::string& user_id) -> std::optional<PlayerProfile> {
    // Without a profile from here the room turns to the data file's players, and after that to a
    // name made from the seat number.
    if (user_id != "guest") return std::nullopt;
    return PlayerProfile{"Guest 6771", 106771, 4, "https://pics/g.png", "", {}, {}};
  };
  Start(options);
  TableClient guest(server_.GamePort(), "guest");
  TableClient listed(server_.GamePort(), "poor");
  TableClient stranger(server_.GamePort(), "nobody");
  // Three people at a table for four: no game begins, so the properties checked are those given
  // when they sat down.
  ASSERT_TRUE(guest.Sit("names", true, 4, Map{{"C2", 4}, {"C3", "draw"}, {"C4", 50}}));
  ASSERT_TRUE(listed.Sit("names", false, 4, {}));
  ASSERT_TRUE(stranger.Sit("names", false, 4, {}));
  const std::optional<RoomSnapshot> room = server_.Room("names");
  ASSERT_TRUE(room);
  ASSERT_EQ(room->actors.size(), 3U);
  const Map& first = room->actors[0].properties;
  EXPECT_EQ(*first.Find("username"), Value("Guest 6771"));
  EXPECT_EQ(*first.Find("id"), Value(106771));
  EXPECT_EQ(*first.Find("level"), Value(4));
  EXPECT_EQ(*first.Find("avatar"), Value("https://pics/g.png"));
  // The data file's players keep their listed profile; the rest fall back to their seat.
  EXPECT_EQ(*room->actors[1].properties.Find("username"), Value("Poor"));
  EXPECT_EQ(*room->actors[2].properties.Find("username"), Value("Player 3"));
}

}  // namespace
}  // namespace stand_in::testing
