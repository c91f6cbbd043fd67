// The server's quest-progress report: game event 10 from the server reaches the popup's show
// signal with the mission's text, a player's forged one does not, and a malformed payload
// shows nothing; the mission text's arguments and its missing translation.

#include "kit/task_progress/quest_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/testing/scene_flow_fixture.h"
#include "kit/task_progress/task_progress.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace core::task_progress {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Builds a table with byte keys. The entries are taken by value, so each one can be moved into the
// table without touching the caller's.
std::shared_ptr<OstrinHashtable> Table(std::vector<std::pair<std::uint8_t, Value>> entries) {
  auto table = std::make_shared<OstrinHashtable>();
  for (auto& [key, value] : entries) table->Set(Value(key), std::move(value));
  return table;
}

// The target is stored as a 16-bit number, while the report below uses 64 bits for the current
// value and a byte for the previous one. The reader thus has to accept integers of different
// widths.
std::shared_ptr<OstrinHashtable> Mission(int target) {
  return Table({{0, Value(static_cast<std::int16_t>(target))}});
}

// The layout the reader expects: 0 is the mission's key, 1 its table of arguments, 2 the picture,
// 3 the current value and 4 the previous one. The total has no entry of its own and comes from the
// mission's target.
std::shared_ptr<OstrinHashtable> Report(std::shared_ptr<OstrinHashtable> mission) {
  return Table({{0, Value(std::string("win_games"))},
                {1, Value(std::move(mission))},
                {2, Value(std::string("missions/icon_win"))},
                {3, Value(std::int64_t{3})},
                {4, Value(std::uint8_t{2})}});
}

class QuestProgressTest : public ::testing::Test, public testing_support::SceneFlowFixture {
 protected:
  QuestProgressTest() {
    // The translations are shared by the whole process, not held by the fixture, which is why the
    // destructor resets them.
    LocalizationManager::LoadJson(
        R"({"missions/win_games": {"English": "Win {0} games", "Russian": "Выиграйте {0} игр"},
            "missions/win_mode_bet": {"English": "Win {0} in {1} at {2}"},
            "missions/empty": {"English": ""}})");
    watcher = project->CreateChild();
    // One cache object is bound under both interfaces, so whatever the fake source delivers
    // reaches any reader of either.
    watcher->BindInstance<IResponseCache>(cache);
    watcher->BindInstance<INetworkEventsHub>(cache);
    watcher->DeclareSignal<ShowTaskProgressSignal>();
    QuestProgressInstaller::InstallBindings(*watcher);
    watcher->Start();
    // The handler gets the signal by reference and stores a copy, so the tests can examine it
    // after the delivery has ended.
    subscription = watcher->Signals().Subscribe<ShowTaskProgressSignal>(
        [this](ShowTaskProgressSignal& signal) { shown.push_back(signal); });
  }
  ~QuestProgressTest() override {
    // The handler writes to `shown`, which is declared last and so destroyed first. Ending the
    // subscription here makes sure no signal can reach the vector after that.
    subscription.Dispose();
    watcher->Dispose();
    LocalizationManager::Reset();
  }

  // Game event 10 carrying the quest-progress action and its payload.
  void Deliver(std::shared_ptr<OstrinHashtable> payload, int sender = 0) {
    // The envelope has the action number under key 0 and the payload under key 1. Sender 0 stands
    // for the server.
    auto content = Table({{0, Value(std::uint8_t{19})}, {1, Value(std::move(payload))}});
    source.DeliverEvent(10, Value(std::move(content)), sender);
  }

  testing_support::FakeRealtimeMessaging source;
  std::shared_ptr<ServerResponseCache> cache = std::make_shared<ServerResponseCache>(source);
  std::unique_ptr<engine::Container> watcher;
  engine::Disposable subscription;
  std::vector<ShowTaskProgressSignal> shown;
};

TEST_F(QuestProgressTest, TheServersReportShowsTheMissionWithItsProgress) {
  Deliver(Report(Mission(5)));
  ASSERT_EQ(shown.size(), 1u);
  // The target 5 is used twice: it fills {0} in the mission's text and is also the total.
  EXPECT_EQ(shown[0].header, "Win 5 games");
  EXPECT_EQ(shown[0].previous, 2);
  EXPECT_EQ(shown[0].current, 3);
  EXPECT_EQ(shown[0].total, 5);
  EXPECT_EQ(shown[0].preview_url, "missions/icon_win");
  EXPECT_FALSE(shown[0].show_checkmark);
}

TEST_F(QuestProgressTest, APlayersForgedReportIsDropped) {
  // The payload is the same as in the test above, so the sender alone decides that it is dropped.
  Deliver(Report(Mission(5)), 2);
  EXPECT_TRUE(shown.empty());
}

TEST_F(QuestProgressTest, AMalformedReportShowsNothing) {
  // The cases cover missing entries, entries of the wrong type and a number too large for an int.
  // A value that is present but of the wrong type is refused even where a missing one is allowed,
  // as the mission's key shows.
  const std::vector<std::pair<const char*, std::shared_ptr<OstrinHashtable>>> cases = {
      {"no mission", Table({{0, Value(std::string("win_games"))}, {3, Value(1)}, {4, Value(0)}})},
      {"mission not a table", Table({{1, Value(5)}, {3, Value(1)}, {4, Value(0)}})},
      {"no target", Report(Table({}))},
      {"target a text", Report(Table({{0, Value(std::string("5"))}}))},
      {"no current", Table({{1, Value(Mission(5))}, {4, Value(0)}})},
      {"previous a text",
       Table({{1, Value(Mission(5))}, {3, Value(1)}, {4, Value(std::string("0"))}})},
      {"previous beyond 32 bits",
       Table({{1, Value(Mission(5))}, {3, Value(1)}, {4, Value(std::int64_t{1} << 40)}})},
      {"mission key a number",
       Table({{0, Value(7)}, {1, Value(Mission(5))}, {3, Value(1)}, {4, Value(0)}})},
  };
  for (const auto& [what, payload] : cases) {
    Deliver(payload);
    EXPECT_TRUE(shown.empty()) << what;
    // Keeps a signal let through by one case from failing the cases after it.
    shown.clear();
  }
  // Absent texts are empty: an unknown mission still shows, with an empty header.
  Deliver(Table({{1, Value(Mission(4))}, {3, Value(1)}, {4, Value(0)}}));
  // Also shows that the listener still works after the malformed reports.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].header, "");
  EXPECT_EQ(shown[0].preview_url, "");
}

TEST(MissionInfoTest, ModeNumbersNameTheirTerms) {
  // Numbers 0 to 3 have names; others, negative ones included, come back as their digits.
  const std::pair<int, std::string> cases[] = {{0, "draw"},  {1, "block"}, {2, "fives"},
                                               {3, "kozel"}, {4, "4"},     {-1, "-1"}};
  for (const auto& [mode, name] : cases) EXPECT_EQ(MissionModeName(mode), name) << mode;
  LocalizationManager::LoadJson(R"({"missions/in_mode": {"English": "Play in {0}"},
                                     "fives": {"English": "Fives"}})");
  // The table holds only key 1, yet its value fills {0}: places follow the arguments that are
  // present, not their keys. Mode 2 becomes the term "fives", which is then translated to "Fives".
  EXPECT_EQ(GetMissionInfo("in_mode", *Table({{1, Value(2)}})), "Play in Fives");
  // A mode without a term fills its place with the empty text, not the number.
  EXPECT_EQ(GetMissionInfo("in_mode", *Table({{1, Value(9)}})), "Play in ");
  LocalizationManager::Reset();
}

TEST(MissionInfoTest, ArgumentsInOrderAndMissingTextsEmpty) {
  LocalizationManager::LoadJson(
      R"({"missions/win_mode_bet": {"English": "Win {0} in {1} at {2}"},
          "missions/empty": {"English": ""}})");
  const auto args = Table({{0, Value(3)}, {1, Value(std::uint8_t{1})}, {2, Value(500)}});
  // Key 1 is the mode, so its 1 is shown by name, while the numbers under keys 0 and 2 are written
  // as they are.
  EXPECT_EQ(GetMissionInfo("win_mode_bet", *args), "Win 3 in Block at 500");
  EXPECT_EQ(GetMissionInfo("empty", *args), "");
  EXPECT_EQ(GetMissionInfo("unknown", *args), "");
  // A format naming an argument that is absent gives the empty text, not a half-filled one.
  EXPECT_EQ(GetMissionInfo("win_mode_bet", *Table({{0, Value(3)}})), "");
  // A mode that is not a number is an error for the caller, unlike a missing argument or
  // translation, which gives empty text.
  EXPECT_THROW(GetMissionInfo("win_mode_bet", *Table({{1, Value(std::string("draw"))}})),
               std::runtime_error);
  LocalizationManager::Reset();
}

}  // namespace
}  // namespace core::task_progress
