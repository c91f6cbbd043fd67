#include "engine/log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/disk_storage.h"
#include "engine/log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

struct CustomFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Keeps the test output readable: lines go to captures only, stderr is restored afterwards.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogConfig quiet;
    quiet.to_stderr = false;
    Log::Configure(quiet);
  }
  void TearDown() override { Log::Configure(LogConfig{}); }
};

TEST_F(LogTest, ChannelsWriteTheirNameLevelAndFormattedText) {
  LogCapture capture;
  Log::Channel("log-test.net").Info("connected to {}:{}", "127.0.0.1", 4530);
  Log::Channel("log-test.ui").Warn("slow frame {:.1f} ms", 40.25);

  const auto records = capture.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].channel, "log-test.net");
  EXPECT_EQ(records[0].level, LogLevel::kInfo);
  EXPECT_EQ(records[0].text, "connected to 127.0.0.1:4530");
  EXPECT_EQ(records[1].channel, "log-test.ui");
  EXPECT_EQ(records[1].level, LogLevel::kWarning);
  EXPECT_EQ(records[1].text, "slow frame 40.2 ms");
}

TEST_F(LogTest, LevelsFilterPerChannelWithoutTouchingOthers) {
  LogCapture capture;
  const auto verbose = Log::Channel("log-test.verbose");
  const auto quiet = Log::Channel("log-test.quiet");
  verbose.Debug("dropped at the default level");
  Log::SetLevel("log-test.verbose", LogLevel::kDebug);
  Log::SetLevel("log-test.quiet", LogLevel::kError);
  verbose.Debug("kept");
  quiet.Warn("dropped below error");
  quiet.Error("kept too");

  const auto records = capture.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, "kept");
  EXPECT_EQ(records[1].text, "kept too");
  EXPECT_TRUE(verbose.IsEnabled(LogLevel::kDebug));
  EXPECT_FALSE(Log::Channel("log-test.other").IsEnabled(LogLevel::kDebug));
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
  LogCapture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // Each thread asks for the channel itself, so creation races too.
      for (int i = 0; i < kLines; ++i)
        Log::Channel("log-test.threads").Info("thread {} line {}", t, i);
    });
  }
  for (auto& thread : threads) thread.join();

  const auto records = capture.Records("log-test.threads", LogLevel::kInfo);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kThreads * kLines));
  std::vector<int> next(kThreads, 0);
  for (const auto& record : records) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(record.text.c_str(), "thread %d line %d", &t, &i), 2) << record.text;
    ASSERT_EQ(i, next[t]++) << "lines of one thread stay in order";
  }
}

TEST_F(LogTest, ReportableErrorsNameTheTypeContextAndNestedCauses) {
  LogCapture capture;
  try {
    try {
      throw std::logic_error("bad frame length");
    } catch (...) {
      std::throw_with_nested(CustomFailure("receive failed"));
    }
  } catch (const std::exception& e) {
    LogException("log-test.report", e, "receive thread");
  }
  try {
    throw 42;
  } catch (...) {
    LogCurrentException("log-test.report", "handler");
  }
  LogReportableError("log-test.report", "store answered nonsense");

  const auto records = capture.Records("log-test.report", LogLevel::kError);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].text,
            "Reportable error [receive thread]: "
            "engine::(anonymous namespace)::CustomFailure: receive failed"
            " <- caused by std::logic_error: bad frame length");
  EXPECT_EQ(records[1].text, "Reportable error [handler]: unknown exception");
  EXPECT_EQ(records[2].text, "Reportable error: store answered nonsense");
}

// A value from outside quoted whole (an exception carrying a 10 MB field) is clipped, so one
// line cannot fill the log or rotate its history away.
TEST_F(LogTest, AHugeLineIsClippedWithItsWholeLength) {
  LogCapture capture;
  const std::string huge(10 * 1024 * 1024, 'x');
  LogException("log-test.clip", std::runtime_error("not an integer: " + huge), "handler");
  const auto records = capture.Records("log-test.clip", LogLevel::kError);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_LT(records[0].text.size(), 2100u);
  EXPECT_TRUE(records[0].text.starts_with("Reportable error [handler]: "));
  EXPECT_TRUE(records[0].text.ends_with(" bytes)")) << records[0].text.substr(0, 80);
}

TEST_F(LogTest, JsonIsWrittenInLinesOfAtMost1024BytesWithoutSplittingCharacters) {
  LogCapture capture;
  // Indented, the document is "N:" + "{\n  \"text\": \"" + 2480 characters + "\"\n}".
  LogJson("log-test.json", nlohmann::json{{"text", std::string(2480, 'x')}}, "N");
  auto records = capture.Records("log-test.json", LogLevel::kInfo);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].text.size(), 1024u);
  EXPECT_EQ(records[1].text.size(), 1024u);
  EXPECT_TRUE(records[0].text.starts_with("N:{"));
  const auto whole = "N:" + nlohmann::json{{"text", std::string(2480, 'x')}}.dump(2);
  EXPECT_EQ(records[0].text + records[1].text + records[2].text, whole);

  capture.Clear();
  std::string cyrillic;
  for (int i = 0; i < 700; ++i) cyrillic += "\xd0\xb4";  // two bytes each
  LogJson("log-test.json", nlohmann::json(cyrillic));
  records = capture.Records("log-test.json", LogLevel::kInfo);
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    EXPECT_LE(record.text.size(), 1024u);
    EXPECT_NE(static_cast<unsigned char>(record.text.front()) & 0xC0, 0x80);
    EXPECT_NE(static_cast<unsigned char>(record.text.back()), 0xd0) << "a cut sequence";
  }
}

TEST_F(LogTest, EngineLayerLinesReachTheEngineChannelThroughTheHook) {
  LogCapture capture;
  const auto previous = SetEngineLogHook(&WriteEngineLogLine);
  EngineLogWrite(EngineLogSeverity::kError, "a fire-and-forget task failed");
  EngineLogWrite(EngineLogSeverity::kWarning, "nobody listens");
  SetEngineLogHook(previous);
  EXPECT_TRUE(capture.Contains("engine", LogLevel::kError, "a fire-and-forget task failed"));
  EXPECT_TRUE(capture.Contains("engine", LogLevel::kWarning, "nobody listens"));
}

TEST_F(LogTest, RotatingFileInTheDataFolderKeepsLinesAndRotates) {
  testing::TempFolder folder;
  const auto file = folder / "logs" / "client.log";
  LogConfig config;
  config.file = file;
  config.to_stderr = false;
  config.max_file_bytes = 4096;
  config.max_rotated_files = 2;
  ASSERT_TRUE(Log::Configure(config));
  const auto log = Log::Channel("log-test.file");
  log.Info("first line");
  for (int i = 0; i < 200; ++i) log.Info("filler line {} to make the file rotate", i);
  log.Info("last line");
  Log::Flush();
  Log::Configure(LogConfig{.to_stderr = false});  // the file closed

  std::string current;
  ASSERT_FALSE(ReadWholeFile(file, current));
  EXPECT_NE(current.find("[log-test.file] [info] last line"), std::string::npos);
  EXPECT_LE(current.size(), 4096u);
  EXPECT_TRUE(std::filesystem::exists(folder / "logs" / "client.1.log"));
  EXPECT_TRUE(std::filesystem::exists(folder / "logs" / "client.2.log"));
  EXPECT_FALSE(std::filesystem::exists(folder / "logs" / "client.3.log"));
}

TEST_F(LogTest, AnUnopenableFileIsReportedAndStderrStays) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "taken.log");  // a folder where the file should be
  LogCapture capture;
  LogConfig config;
  config.file = folder / "taken.log";
  EXPECT_FALSE(Log::Configure(config));
  EXPECT_TRUE(capture.Contains("engine", LogLevel::kError, "cannot open the log file"));
}

}  // namespace
}  // namespace engine
