/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. SetLogSink swaps the
 * sink under a mutex; Log shortens an overlong line, copies the sink pointer under the same mutex
 * and calls it unlocked.
 */
#include "ostrin/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace ostrin {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const LogSink>& SinkSlot() {
  static std::shared_ptr<const LogSink> sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

}  // namespace

void SetLogSink(LogSink sink) {
  // An empty sink is stored as null, which brings stderr output back.
  auto next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
  std::lock_guard lock(SinkMutex());
  SinkSlot() = std::move(next);
}

std::string ClipForLog(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  std::string out(text.substr(0, end));
  out += "... (";
  out += std::to_string(text.size());
  out += " bytes)";
  return out;
}

void Log(LogLevel level, std::string_view whole_line) {
  std::string clipped;
  std::string_view line = whole_line;
  if (line.size() > kMaxLogLine) {
    try {
      clipped = ClipForLog(line, kMaxLogLine);
      line = clipped;
    } catch (...) {
      // Shortening the view allocates nothing, so it works even when building the clipped copy
      // failed.
      line = line.substr(0, kMaxLogLine);
    }
  }
  // The copy keeps the sink alive if another thread replaces it meanwhile, and calling it unlocked
  // lets a sink log or call SetLogSink without deadlock.
  std::shared_ptr<const LogSink> sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = SinkSlot();
  }
  try {
    if (sink) {
      (*sink)(level, line);
    } else {
      std::fprintf(stderr, "[ostrin] %s: %.*s\n", LevelName(level), static_cast<int>(line.size()),
                   line.data());
    }
  } catch (...) {
    // A failing sink must not take the caller (often a background thread) down.
  }
}

}  // namespace ostrin
