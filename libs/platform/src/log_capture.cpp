/*
 * Gathers log records in memory so that calling code can look through them. The constructor
 * registers a sink with the log and the destructor removes it, so gathering lasts as long as the
 * LogCapture object. Queries take a copy of the records under the sink's lock and then filter or
 * join that copy, so writers wait just for the copying.
 */
#include "engine/log_capture.h"

#include <spdlog/sinks/base_sink.h>

#include <mutex>

namespace engine {
namespace {

// Levels outside the six listed, such as spdlog's off, become kOff.
LogLevel FromSpd(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
      return LogLevel::kTrace;
    case spdlog::level::debug:
      return LogLevel::kDebug;
    case spdlog::level::info:
      return LogLevel::kInfo;
    case spdlog::level::warn:
      return LogLevel::kWarning;
    case spdlog::level::err:
      return LogLevel::kError;
    case spdlog::level::critical:
      return LogLevel::kCritical;
    default:
      return LogLevel::kOff;
  }
}

}  // namespace

// base_sink's own mutex serialises writers; reads take the same lock through Snapshot().
class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogRecord> Snapshot() {
    std::lock_guard lock(mutex_);
    return records_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

 protected:
  // base_sink calls this with mutex_ already held; locking it again here would deadlock, as
  // std::mutex is not recursive.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The name and payload are views into the message, so both are copied into owned strings
    // before the call returns.
    records_.push_back(LogRecord{std::string(msg.logger_name.data(), msg.logger_name.size()),
                                 FromSpd(msg.level),
                                 std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<LogRecord> records_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Log::AddSink(sink_);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
}

std::vector<LogRecord> LogCapture::Records() const {
  return sink_->Snapshot();
}

std::vector<LogRecord> LogCapture::Records(std::string_view channel, LogLevel at_least) const {
  std::vector<LogRecord> result;
  for (auto& record : sink_->Snapshot()) {
    // An empty channel matches every channel. The level is a minimum here, while Contains() wants
    // an exact match.
    if ((channel.empty() || record.channel == channel) && record.level >= at_least) {
      // Moves out of the snapshot, which leaves the sink's own records untouched.
      result.push_back(std::move(record));
    }
  }
  return result;
}

bool LogCapture::Contains(std::string_view channel, LogLevel level,
                          std::string_view fragment) const {
  for (const auto& record : sink_->Snapshot()) {
    if ((channel.empty() || record.channel == channel) && record.level == level &&
        record.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string LogCapture::AllText() const {
  std::string text;
  for (const auto& record : sink_->Snapshot()) {
    text += record.channel;
    text += ": ";
    text += record.text;
    text += '\n';
  }
  return text;
}

void LogCapture::Clear() {
  sink_->Clear();
}

}  // namespace engine
