/*
 * Logs events through the analytics writer into a scratch folder, then parses the file back line
 * by line; a second case gives it a path in a missing folder and counts the warnings.
 */
#include "platform_stand_ins/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/testing/scratch_folder.h"
#include "engine/log_capture.h"

namespace app::stand_ins {
namespace {

TEST(JsonLinesAnalytics, EachEventIsOneJsonObjectWithItsParameters) {
  core::testing_support::ScratchFolder folder("json_lines_analytics");
  JsonLinesAnalytics analytics(folder.Path() / JsonLinesAnalytics::kFileName);
  analytics.LogEvent("login", {{"method", std::string("Guest")}});
  analytics.LogEvent("game_start",
                     {{"player_count", std::int64_t{2}}, {"vs_friend", std::string("False")}});
  // Read while the writer is still alive, so events must reach the file without waiting for its
  // destructor.
  std::ifstream in(analytics.File());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Must stop the test on a wrong count, as the indexing below would run past the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "login");
  EXPECT_EQ(lines[0]["method"], "Guest");
  EXPECT_EQ(lines[1]["player_count"], 2);
  EXPECT_EQ(lines[1]["vs_friend"], "False");
  EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsLoggedOnceAndEventsGoOn) {
  core::testing_support::ScratchFolder folder("json_lines_unwritable");
  JsonLinesAnalytics analytics(folder.Path() / "no_such_folder" / JsonLinesAnalytics::kFileName);
  // Capture starts after construction, so the single warning counted below has to come from the
  // two LogEvent calls.
  engine::LogCapture log;
  EXPECT_NO_THROW(analytics.LogEvent("claim_bonus", {}));
  EXPECT_NO_THROW(analytics.LogEvent("claim_bonus", {}));
  EXPECT_EQ(log.Records("app", engine::LogLevel::kWarning).size(), 1u);
}

}  // namespace
}  // namespace app::stand_ins
