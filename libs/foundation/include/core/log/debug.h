#pragma once
// The client's reportable-error front: a thin layer over the one log (engine/log.h), writing
// to its "app" channel and sharing its sinks. Any thread. Other lines go through the
// subsystem's channel (engine::Log::Channel) with secrets wrapped in engine::Secret; the plain
// Log/LogWarning/LogError calls here remain for existing call sites.
//
// Its main duty is the reportable error: every exception caught at a boundary of the client
// (network callbacks, response handlers, asynchronous commands, image loading, file access) is
// written with LogExceptionForVesperReport, which wraps it in a VesperReportingException, writes
// one exception entry (the engine's reportable-error line: "Reportable error: <type>: <message>
// <- caused by <type>: <message>") and returns. Nothing here throws.
//
// LogFormat and LogErrorFormat take positional formats ("{0} of {1}"); a format that does not
// fit its arguments is logged as the raw format with a note, never thrown.

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/composite_format.h"

namespace core {

// The wrapper of a reportable error: its message, and what is known of the exception that
// caused it (its type and message always; the exception itself when it was available).
class VesperReportingException : public std::runtime_error {
 public:
  explicit VesperReportingException(const std::string& message);
  VesperReportingException(const std::string& message, const std::exception& inner);
  VesperReportingException(const std::string& message, std::exception_ptr inner);

  bool HasInner() const { return has_inner_; }
  const std::exception_ptr& Inner() const { return inner_; }
  const std::string& InnerType() const { return inner_type_; }
  const std::string& InnerMessage() const { return inner_message_; }

 private:
  bool has_inner_ = false;
  std::exception_ptr inner_;
  std::string inner_type_;
  std::string inner_message_;
};

enum class LogLevel { Info, Warning, Error, Exception };

// One line written through Debug, as tests and diagnostics see it.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;            // the line (for an exception entry: type and message)
  std::string exception_type;  // exception entries: the logged exception's type name
  std::string inner_message;   // exception entries: the inner exception's message, if any
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    Log(FormatOrRaw(format, {FormatArgument(args)...}));
  }
  // Written at information level, like LogFormat.
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    Log(FormatOrRaw(format, {FormatArgument(args)...}));
  }

  // An exception entry for e itself.
  static void LogException(const std::exception& e);
  static void LogException(const std::exception_ptr& e);
  // An error line, the text unchanged.
  static void LogErrorForVesperReport(std::string_view error);
  // An exception entry for VesperReportingException(e's message, e).
  static void LogExceptionForVesperReport(const std::exception& e);
  static void LogExceptionForVesperReport(const std::exception_ptr& e);
  // An exception entry for VesperReportingException(message, e).
  static void LogExceptionForVesperReport(std::string_view message, const std::exception& e);
  static void LogExceptionForVesperReport(std::string_view message, const std::exception_ptr& e);
  // An exception entry for VesperReportingException(message), no inner exception.
  static void LogExceptionForVesperReport(std::string_view message);

  // The value as indented JSON, prefixed "name:" when a name is given, written as information
  // lines of at most 1024 bytes each (a UTF-8 sequence is never cut). Mask secrets first.
  static void LogJson(const nlohmann::json& value, std::string_view name = {});

  // Assertions are compiled out of the client's log front.
  static void Assert(bool) {}
  static void Assert(bool, std::string_view) {}
  // Where a debugger break was asked for: a warning line, so a desktop run is not stopped.
  static void Break();

 private:
  static std::string FormatOrRaw(std::string_view format, const std::vector<std::string>& args);
};

// Records every entry written through Debug while it exists, with the exception details a
// plain log line loses (tests and diagnostics). Entries still go to the engine's log. Several
// captures may be alive; each sees every entry written during its life.
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Entries of one level whose text starts with `prefix`.
  std::size_t Count(LogLevel level, std::string_view prefix = {}) const;
  void Clear();

  struct State;  // shared with the writer

 private:
  std::shared_ptr<State> state_;
};

}  // namespace core
