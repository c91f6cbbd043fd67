// The client's log front: each call lands on the engine log's "app" channel at its level, so
// the front and the channels share one set of sinks, and a capture sees the same entries.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "engine/log.h"
#include "engine/log_capture.h"

namespace core {
namespace {

TEST(DebugLogTest, EachCallWritesTheAppChannelAtItsLevel) {
  struct Case {
    const char* name;
    void (*write)();
    engine::LogLevel channel_level;
    LogLevel entry_level;
    std::string text;
  };
  const Case cases[] = {
      {"Log", [] { Debug::Log("plain"); }, engine::LogLevel::kInfo, LogLevel::Info, "plain"},
      {"LogWarning", [] { Debug::LogWarning("careful"); }, engine::LogLevel::kWarning,
       LogLevel::Warning, "careful"},
      {"LogError", [] { Debug::LogError("broken"); }, engine::LogLevel::kError, LogLevel::Error,
       "broken"},
      {"LogFormat", [] { Debug::LogFormat("{0} of {1}", 2, 3); }, engine::LogLevel::kInfo,
       LogLevel::Info, "2 of 3"},
      // Written at information level on purpose, as the front defines it.
      {"LogErrorFormat", [] { Debug::LogErrorFormat("code {0}", 7); }, engine::LogLevel::kInfo,
       LogLevel::Info, "code 7"},
      {"LogErrorForVesperReport", [] { Debug::LogErrorForVesperReport("as is"); },
       engine::LogLevel::kError, LogLevel::Error, "as is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture channel;
    DebugCapture entries;
    c.write();
    const auto records = channel.Records("app", engine::LogLevel::kTrace);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, c.channel_level);
    EXPECT_EQ(records[0].text, c.text);
    ASSERT_EQ(entries.Entries().size(), 1u);
    EXPECT_EQ(entries.Entries()[0].level, c.entry_level);
    EXPECT_EQ(entries.Entries()[0].text, c.text);
  }
}

TEST(DebugLogTest, ReportableErrorsAreOneErrorLineWithTheirCauseAndChannelLevelsFilterTheFront) {
  engine::LogCapture channel;
  DebugCapture entries;
  Debug::LogExceptionForVesperReport("Loading failed", std::runtime_error("disk full"));
  const auto errors = channel.Records("app", engine::LogLevel::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("Reportable error"), std::string::npos);
  EXPECT_NE(errors[0].text.find("Loading failed <- caused by std::runtime_error: disk full"),
            std::string::npos);
  ASSERT_EQ(entries.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(entries.Entries()[0].inner_message, "disk full");

  // The front is a channel like any other: its level drops information lines only.
  engine::Log::SetLevel("app", engine::LogLevel::kWarning);
  channel.Clear();
  Debug::Log("dropped");
  Debug::LogWarning("kept");
  engine::Log::SetLevel("app", engine::Log::Level());
  const auto records = channel.Records("app", engine::LogLevel::kTrace);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "kept");
}

TEST(DebugLogTest, AFormatThatDoesNotFitItsArgumentsIsLoggedRawNeverThrown) {
  engine::LogCapture channel;
  EXPECT_NO_THROW(Debug::LogFormat("{0} and {1}", 1));
  const auto records = channel.Records("app", engine::LogLevel::kTrace);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].text.find("{0} and {1}"), std::string::npos);
}

}  // namespace
}  // namespace core
