#pragma once
// Test support: records every log line written while it lives, from any channel.
//
// Any thread writes; read the records once the writers are done (or accept a snapshot).
//   engine::LogCapture capture;
//   ... code under test ...
//   EXPECT_TRUE(capture.Contains("net", engine::LogLevel::kError, "refused"));

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace engine {

struct LogRecord {
  std::string channel;
  LogLevel level = LogLevel::kInfo;
  std::string text;  // the formatted message, without time stamp or channel
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A snapshot of the lines so far, in order.
  std::vector<LogRecord> Records() const;
  // Lines of one channel (all channels when empty) at the given level or above.
  std::vector<LogRecord> Records(std::string_view channel, LogLevel at_least) const;
  // Whether a line of that channel and exact level contains `fragment`.
  bool Contains(std::string_view channel, LogLevel level, std::string_view fragment) const;
  // The whole text captured, one line per record, for "never appears" checks.
  std::string AllText() const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
