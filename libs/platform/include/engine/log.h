#pragma once
// The engine's log: named channels over one shared set of sinks.
//
// Any thread. Every channel writes to the same sinks: stderr and, once configured, a rotating
// file in the data folder; tests add a LogCapture (engine/log_capture.h). A channel is made on
// first use and lives for the process. Secrets never go into a log line in the clear: mask
// them first with the helpers of engine/log_mask.h.
//
//   const auto log = engine::Log::Channel(engine::log_channels::kNet);
//   log.Info("connected to {}:{}", host, port);
//   try { ... } catch (const std::exception& e) { engine::LogException("net", e, "receive"); }

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/engine_log_hook.h"

namespace engine {

enum class LogLevel { kTrace, kDebug, kInfo, kWarning, kError, kCritical, kOff };

// Channel names of the client's subsystems. Any other name is a channel too.
namespace log_channels {
inline constexpr std::string_view kEngine = "engine";
inline constexpr std::string_view kRealtime = "realtime";
inline constexpr std::string_view kNet = "net";
inline constexpr std::string_view kHttp = "http";
inline constexpr std::string_view kScenes = "scenes";
inline constexpr std::string_view kUi = "ui";
inline constexpr std::string_view kStore = "store";
inline constexpr std::string_view kStorage = "storage";
inline constexpr std::string_view kAds = "ads";
inline constexpr std::string_view kAccounts = "accounts";
inline constexpr std::string_view kGame = "game";
inline constexpr std::string_view kApp = "app";
}  // namespace log_channels

struct LogConfig {
  // Rotating log file; empty means no file. Its folder is created when missing.
  std::filesystem::path file;
  std::size_t max_file_bytes = 5 * 1024 * 1024;
  std::size_t max_rotated_files = 3;  // older files kept beside the current one
  bool to_stderr = true;
  LogLevel level = LogLevel::kInfo;           // lines below this level are dropped (all channels)
  LogLevel flush_level = LogLevel::kWarning;  // lines at or above this level flush the file
  // Every sink is also flushed this often, so `tail -f` follows the file and a crash loses
  // little; zero leaves flushing to flush_level and Flush().
  std::chrono::milliseconds flush_interval = std::chrono::seconds(1);
};

// One channel. Cheap to copy; any thread.
class Logger {
 public:
  template <typename... Args>
  void Trace(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->trace(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Debug(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->debug(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Info(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->info(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Warn(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->warn(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Error(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->error(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Critical(spdlog::format_string_t<Args...> format, Args&&... args) const {
    logger_->critical(format, std::forward<Args>(args)...);
  }

  // Writes a ready-made text as one line (no formatting is applied to it).
  void Write(LogLevel level, std::string_view text) const;
  bool IsEnabled(LogLevel level) const;
  const std::string& Name() const { return logger_->name(); }

 private:
  friend class Log;
  explicit Logger(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {}
  std::shared_ptr<spdlog::logger> logger_;
};

// The process-wide log. Any thread.
class Log {
 public:
  // Replaces the stderr and file sinks of every channel, present and future. On failure to
  // open the file it keeps stderr (when asked for), logs the reason and returns false.
  static bool Configure(const LogConfig& config);
  // The channel of that name, made on first use.
  static Logger Channel(std::string_view name);
  // The level of every channel, or of one channel (overrides the global level for it).
  static void SetLevel(LogLevel level);
  static void SetLevel(std::string_view channel, LogLevel level);
  static LogLevel Level();
  static void Flush();

  // Adds or removes an extra sink shared by every channel (LogCapture uses these).
  static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
  static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

// Reportable errors: the one way a boundary (a thread's top, a network callback, a response
// handler, a coroutine) logs a caught exception and carries on. Each writes one error line
// "Reportable error [context]: <type>: <what>", followed by " <- caused by <type>: <what>" for
// every exception nested with std::throw_with_nested. None of them throws.
void LogException(std::string_view channel, const std::exception& error,
                  std::string_view context = {});
// Inside a catch block: logs the exception being handled, std::exception or not.
void LogCurrentException(std::string_view channel, std::string_view context = {});
void LogException(std::string_view channel, const std::exception_ptr& error,
                  std::string_view context = {});
// A reportable error that has no exception behind it.
void LogReportableError(std::string_view channel, std::string_view message);

// Writes value as indented JSON at info level, prefixed with "name:" when a name is given, in
// lines of at most 1024 bytes (never cutting a UTF-8 sequence). Mask secrets beforehand.
void LogJson(std::string_view channel, const nlohmann::json& value, std::string_view name = {});

// Writes an engine-layer line (engine/engine_log_hook.h) to the "engine" channel: the hook's
// default, so the engine's own lines share the sinks of every other channel.
void WriteEngineLogLine(EngineLogSeverity severity, std::string_view message);

}  // namespace engine
