/*
 * Construction installs a sink that stores a copy of each line under a mutex, and destruction puts
 * an empty sink in its place. The sink captures this, so the object must stay where it was built.
 */
#pragma once
// Captures the real-time library's log lines for the life of the object.

#include <mutex>
#include <string>
#include <vector>

#include "ostrin/log.h"

namespace ostrin::testing {

class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    });
  }
  ~LogCapture() { SetLogSink({}); }

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so Contains searches it without holding the mutex.
    return lines_;
  }
  bool Contains(LogLevel level, const std::string& part) const {
    for (const Line& l : Lines()) {
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace ostrin::testing
