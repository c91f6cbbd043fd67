// The game rooms' missions: which finished games move which mission of whom, the quest-progress
// content the client reads, the data file's mission table, and a person who plays two games
// against bots in two rooms getting each step right after each game over.

#include "stand_in/missions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "stand_in/game_rooms.h"
#include "table_client.h"

namespace stand_in::testing {
namespace {

using namespace std::chrono_literals;

const Mission kAnyGame{"play_games", 2, "star", std::nullopt};
const Mission kKozelGame{"play_kozel", 1, "trophy", Variant::kKozel};

TEST(MissionBook, FinishedGamesMoveTheMatchingMissionsOfTheirPlayerUpToTheTarget) {
  struct Game {
    const char* user;
    Variant variant;
    std::vector<std::tuple<std::string, int, int>> reports;  // key, previous, current
  };
  // One book through the whole table: each row sees the progress the rows above it left.
  const Game games[] = {
      {"ann", Variant::kDraw, {{"play_games", 0, 1}}},
      {"ann", Variant::kKozel, {{"play_games", 1, 2}, {"play_kozel", 0, 1}}},
      {"ann", Variant::kKozel, {}},                          // both at their targets: nothing more
      {"bob", Variant::kPairKozel, {{"play_games", 0, 1}}},  // kozel in pairs is not kozel
      {"bob", Variant::kKozel, {{"play_games", 1, 2}, {"play_kozel", 0, 1}}},
  };
  MissionBook book({kAnyGame, kKozelGame});
  int row = 0;
  for (const Game& game : games) {
    std::vector<std::tuple<std::string, int, int>> reports;
    for (const QuestReport& report : book.CountGame(game.user, game.variant)) {
      reports.emplace_back(report.mission.key, report.previous, report.current);
    }
    EXPECT_EQ(reports, game.reports) << "row " << row++;
  }
  EXPECT_EQ(book.Progress("ann", "play_games"), 2);
  EXPECT_EQ(book.Progress("carl", "play_games"), 0);
}

TEST(MissionBook, TheContentCarriesTheMissionItsTargetItsModeAndBothProgressValues) {
  const Value any = QuestProgressContent({kAnyGame, 0, 1});
  EXPECT_EQ(any,
            Value(Map{{0, 19},
                      {1, Map{{0, "play_games"}, {1, Map{{0, 2}}}, {2, "star"}, {3, 1}, {4, 0}}}}));
  // A mission of one variant names it by the client's mode number (kozel 3).
  const Value kozel = QuestProgressContent({kKozelGame, 0, 1});
  EXPECT_EQ(*kozel.AsMap()->Find(1)->AsMap()->Find(1), Value(Map{{0, 1}, {1, 3}}));
}

TEST(MissionBook, TheDataFileReadsMissionsAndRefusesAnUnknownModeOrNoTarget) {
  GameRoomData shipped;
  std::string error;
  ASSERT_TRUE(LoadGameRoomData(std::filesystem::path(STAND_IN_DATA_DIR) / "game_rooms.json",
                               &shipped, &error))
      << error;
  ASSERT_FALSE(shipped.missions.empty());
  EXPECT_EQ(shipped.missions.front().key, "play_games");

  const auto file = std::filesystem::temp_directory_path() /
                    ("stand_in_missions_" + std::to_string(::getpid()) + ".json");
  const struct {
    const char* missions;
    bool loads;
  } cases[] = {
      {R"([{"key": "k", "target": 3, "mode": "pair_kozel"}])", true},
      {R"([{"key": "k", "target": 3, "mode": "poker"}])", false},
      {R"([{"key": "k", "target": 0}])", false},
      {R"([{"key": "k"}])", false},
  };
  for (const auto& item : cases) {
    std::ofstream(file) << R"({"missions": )" << item.missions << "}";
    GameRoomData data;
    EXPECT_EQ(LoadGameRoomData(file, &data, &error), item.loads) << item.missions << ": " << error;
  }
  std::filesystem::remove(file);
}

constexpr std::uint8_t kMarker = 99;

// The quest-progress data the person got before the marker event, in order.
std::vector<Map> QuestProgressBeforeMarker(TableClient& person) {
  std::vector<Map> reports;
  for (int i = 0; i < 200; ++i) {
    std::optional<Value> message = person.raw().Next();
    if (!message) break;
    if (message->Get(0) == nullptr || message->Get(0)->AsInt() != op::kRaiseEvent) continue;
    const Map event = ParamsOf(*message);
    const std::optional<std::int64_t> code = event.Find(0) ? event.Find(0)->AsInt() : std::nullopt;
    if (code == kMarker) return reports;
    const Value* content = event.Find(1);
    if (code != game_wire::kGameEvent || content == nullptr || !content->IsMap()) continue;
    const Value* action = content->AsMap()->Find(0);
    if (action != nullptr && action->AsInt() == kQuestProgressAction) {
      EXPECT_EQ(message->Get(4) ? message->Get(4)->AsInt() : std::nullopt, 0);  // the server's
      reports.push_back(*content->AsMap()->Find(1)->AsMap());
    }
  }
  ADD_FAILURE() << "no marker";
  return reports;
}

TEST(MissionRooms, EachGameOverSendsThePersonItsStepsCountedAcrossRooms) {
  GameRoomData data;
  data.bots = {{"Marta", 910001, 12, "", "", {}, {}}};
  data.missions = {kAnyGame, Mission{"play_block", 1, "trophy", Variant::kBlock}};
  GameRoomOptions options;
  options.bot_wait = 0ms;
  options.bot_think = 0ms;
  options.bot_think_spread = 0ms;
  options.bot_chat_one_in = 0;
  options.seed = 9;
  GameRooms rooms(options, data);
  RealtimeServer server;
  rooms.Install(server);
  std::string error;
  ASSERT_TRUE(server.Start({}, &error)) << error;

  for (int game = 1; game <= 2; ++game) {
    TableClient person(server.GamePort(), "solo");
    ASSERT_TRUE(person.Sit("room-" + std::to_string(game), true, 2,
                           Map{{"C2", 2}, {"C3", "draw"}, {"C4", 20}}));
    ASSERT_TRUE(person.PlayToGameOver(60s)) << "game " << game;
    // The game over and its reports leave in one turn of the server; a marker sent after it
    // closes the list. The any-game mission is one step on; the block one did not move.
    const std::string room = "room-" + std::to_string(game);
    ASSERT_TRUE(server.RunInRoom(room, [&](IRoomContext& context, IRoomPlugin&) {
      context.SendEvent({person.actor()}, kMarker, Map{}, 0);
    }));
    const std::vector<Map> reports = QuestProgressBeforeMarker(person);
    ASSERT_EQ(reports.size(), 1U) << "game " << game;
    EXPECT_EQ(reports[0],
              (Map{{0, "play_games"}, {1, Map{{0, 2}}}, {2, "star"}, {3, game}, {4, game - 1}}));
  }
  server.Stop();
}

}  // namespace
}  // namespace stand_in::testing
