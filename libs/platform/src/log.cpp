/*
 * Provides named log channels on top of spdlog whose settings can change while they are in use.
 * The channel loggers write to one shared dist sink, so Configure, AddSink and RemoveSink only
 * swap that sink's members, and loggers already handed out follow. Levels are pushed into each
 * logger under the state's mutex. A background thread flushes on a timer, and the free functions
 * turn exceptions, messages and JSON into lines while swallowing failures of their own. Code that
 * holds the state's mutex must not log through Channel, which takes the same one.
 */
#include "engine/log.h"

#include <cxxabi.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/log_mask.h"

namespace engine {
namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%t] [%n] [%l] %v";
// Has to stay below kMaxLogLineBytes, or Write would clip the pieces LogJson makes.
constexpr std::size_t kJsonLineBytes = 1024;
// Longer lines are clipped, with their whole length.
constexpr std::size_t kMaxLogLineBytes = 2000;
constexpr int kMaxNestedCauses = 8;

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::kTrace:
      return spdlog::level::trace;
    case LogLevel::kDebug:
      return spdlog::level::debug;
    case LogLevel::kInfo:
      return spdlog::level::info;
    case LogLevel::kWarning:
      return spdlog::level::warn;
    case LogLevel::kError:
      return spdlog::level::err;
    case LogLevel::kCritical:
      return spdlog::level::critical;
    case LogLevel::kOff:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

// With is_transparent, the maps below can be searched by string_view without building a
// std::string.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Shared by every channel. The one dist sink is what each channel's logger writes to; its
// members are the configured sinks (stderr, file) followed by the extra ones (captures).
struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = MakeDist();
  std::vector<spdlog::sink_ptr> configured;
  std::vector<spdlog::sink_ptr> extra;
  std::unordered_map<std::string, std::shared_ptr<spdlog::logger>, StringHash, std::equal_to<>>
      channels;
  // Levels set for single channels by name. An entry may come before its channel exists, and
  // Channel applies it on creation.
  std::unordered_map<std::string, LogLevel, StringHash, std::equal_to<>> overrides;
  LogLevel level = LogLevel::kInfo;
  LogLevel flush_level = LogLevel::kWarning;

  LogState() {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    err->set_pattern(kPattern);
    configured.push_back(std::move(err));
    PublishSinks();
  }

  static std::shared_ptr<spdlog::sinks::dist_sink_mt> MakeDist() {
    return std::make_shared<spdlog::sinks::dist_sink_mt>();
  }

  // Caller holds mutex.
  void PublishSinks() {
    auto all = configured;
    all.insert(all.end(), extra.begin(), extra.end());
    dist->set_sinks(std::move(all));
  }
  // A channel's own override wins over the general level. The caller holds mutex, as for
  // ApplyLevels.
  LogLevel EffectiveLevel(std::string_view name) const {
    const auto it = overrides.find(name);
    return it == overrides.end() ? level : it->second;
  }
  void ApplyLevels() {
    for (auto& [name, logger] : channels) {
      logger->set_level(ToSpd(EffectiveLevel(name)));
      logger->flush_on(ToSpd(flush_level));
    }
  }
};

// Never destroyed: channels are used from static destructors and late threads.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

// Flushes every sink on a timer. One thread for the process, started by the first Configure
// that asks for it; like the state it is never stopped (it only ever touches the state).
struct Flusher {
  std::mutex mutex;
  std::condition_variable changed;
  std::chrono::milliseconds interval{0};
  bool started = false;

  // Zero or less pauses the timer without ending the thread. Notifying makes a waiting thread pick
  // up the new interval at once instead of after the old one.
  void SetInterval(std::chrono::milliseconds value) {
    std::lock_guard lock(mutex);
    interval = value;
    if (interval.count() > 0 && !started) {
      started = true;
      std::thread([this] { Run(); }).detach();
    }
    changed.notify_all();
  }

  void Run() {
    try {
      std::unique_lock lock(mutex);
      for (;;) {
        if (interval.count() <= 0) {
          changed.wait(lock);
          continue;
        }
        // A change of interval or a spurious wake-up also ends this wait, which costs no more than
        // one extra flush.
        changed.wait_for(lock, interval);
        // Released during the flush, so that SetInterval does not have to wait for slow output.
        lock.unlock();
        State().dist->flush();
        lock.lock();
      }
    } catch (...) {
      // The thread's top: a failed flush must not end the process; flushing stops.
    }
  }
};

Flusher& TheFlusher() {
  static Flusher* flusher = new Flusher();
  return *flusher;
}

// Falls back to the raw name when demangling fails. The result comes from malloc, hence std::free,
// which accepts null.
std::string Demangle(const char* name) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = (status == 0 && demangled != nullptr) ? demangled : name;
  std::free(demangled);
  return result;
}

// The dynamic type of an exception; std::throw_with_nested's wrapper shows as what it wraps.
std::string TypeName(const std::exception& error) {
  std::string name = Demangle(typeid(error).name());
  constexpr std::string_view kNested = "std::_Nested_exception<";
  if (name.starts_with(kNested) && name.ends_with(">")) {
    // Cuts off the 23 characters of the prefix and the closing bracket:
    // "std::_Nested_exception<Foo>" has 27, so 27 - 23 - 1 = 3 are kept, "Foo".
    name = name.substr(kNested.size(), name.size() - kNested.size() - 1);
  }
  return name;
}

// Walks the chain by rethrowing each nested exception and catching it one level deeper. An error
// with nothing nested throws nothing, which ends the recursion; otherwise it stops after depths 0
// to 7, eight causes.
void AppendCauses(std::string& text, const std::exception& error, int depth) {
  if (depth >= kMaxNestedCauses) return;
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    text += " <- caused by ";
    text += TypeName(cause);
    text += ": ";
    text += cause.what();
    AppendCauses(text, cause, depth + 1);
  } catch (...) {
    text += " <- caused by an unknown exception";
  }
}

std::string ReportPrefix(std::string_view context) {
  std::string text = "Reportable error";
  if (!context.empty()) {
    text += " [";
    text += context;
    text += "]";
  }
  text += ": ";
  return text;
}

}  // namespace

void Logger::Write(LogLevel level, std::string_view text) const {
  // A line that quotes an outside value in full must not fill the log (or rotate it away).
  std::string clipped;
  if (text.size() > kMaxLogLineBytes) {
    // clipped is declared outside the if because text goes on pointing into it until the line is
    // written.
    clipped = ClipForLog(text, kMaxLogLineBytes);
    text = clipped;
  }
  logger_->log(ToSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

bool Logger::IsEnabled(LogLevel level) const {
  return logger_->should_log(ToSpd(level));
}

// Replaces the configured sinks but keeps those from AddSink and the levels set per channel. If
// the log file cannot be opened, the other settings still take effect and the result is false.
bool Log::Configure(const LogConfig& config) {
  std::vector<spdlog::sink_ptr> sinks;
  std::string failure;
  if (config.to_stderr) {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    err->set_pattern(kPattern);
    sinks.push_back(std::move(err));
  }
  if (!config.file.empty()) {
    try {
      // The error code is not looked at: a directory that could not be made shows up when opening
      // the file below throws.
      std::error_code ec;
      if (config.file.has_parent_path())
        std::filesystem::create_directories(config.file.parent_path(), ec);
      auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          config.file.string(), config.max_file_bytes, config.max_rotated_files);
      file->set_pattern(kPattern);
      sinks.push_back(std::move(file));
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  auto& state = State();
  {
    std::lock_guard lock(state.mutex);
    state.configured = std::move(sinks);
    state.level = config.level;
    state.flush_level = config.flush_level;
    state.PublishSinks();
    state.ApplyLevels();
  }
  TheFlusher().SetInterval(config.flush_interval);
  if (!failure.empty()) {
    // Logged only after the lock above is released, because Channel locks the same mutex and would
    // deadlock.
    Channel(log_channels::kEngine)
        .Error("cannot open the log file {}: {}", config.file.string(), failure);
    return false;
  }
  return true;
}

// The first use of a name creates its logger; later calls share it, so a level change reaches
// every Logger of that channel.
Logger Log::Channel(std::string_view name) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (const auto it = state.channels.find(name); it != state.channels.end()) {
    return Logger(it->second);
  }
  auto logger = std::make_shared<spdlog::logger>(std::string(name), state.dist);
  logger->set_level(ToSpd(state.EffectiveLevel(name)));
  logger->flush_on(ToSpd(state.flush_level));
  state.channels.emplace(std::string(name), logger);
  return Logger(std::move(logger));
}

// Channels with an override keep their own level.
void Log::SetLevel(LogLevel level) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.level = level;
  state.ApplyLevels();
}

void Log::SetLevel(std::string_view channel, LogLevel level) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.overrides.insert_or_assign(std::string(channel), level);
  state.ApplyLevels();
}

LogLevel Log::Level() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.level;
}

// Needs no state mutex: dist is never replaced after construction, and the sink does its own
// locking.
void Log::Flush() {
  State().dist->flush();
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.extra.push_back(std::move(sink));
  state.PublishSinks();
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Compares pointers, so the caller must pass the same sink object it added. One that is not
  // there changes nothing.
  std::erase(state.extra, sink);
  state.PublishSinks();
}

void LogException(std::string_view channel, const std::exception& error, std::string_view context) {
  try {
    std::string text = ReportPrefix(context);
    text += TypeName(error);
    text += ": ";
    text += error.what();
    AppendCauses(text, error, 0);
    Log::Channel(channel).Write(LogLevel::kError, text);
  } catch (...) {
    // Logging must never take its caller down.
  }
}

// Rethrows to get at the exception's type. A null pointer is logged as "no exception", and
// something not derived from std::exception as unknown.
void LogException(std::string_view channel, const std::exception_ptr& error,
                  std::string_view context) {
  try {
    if (!error) {
      Log::Channel(channel).Write(LogLevel::kError, ReportPrefix(context) + "no exception");
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(channel, e, context);
  } catch (...) {
    try {
      Log::Channel(channel).Write(LogLevel::kError, ReportPrefix(context) + "unknown exception");
    } catch (...) {
    }
  }
}

// Meant for use inside a catch block; elsewhere there is no current exception and the line says
// so.
void LogCurrentException(std::string_view channel, std::string_view context) {
  LogException(channel, std::current_exception(), context);
}

void LogReportableError(std::string_view channel, std::string_view message) {
  try {
    std::string text = "Reportable error: ";
    text += message;
    Log::Channel(channel).Write(LogLevel::kError, text);
  } catch (...) {
  }
}

void LogJson(std::string_view channel, const nlohmann::json& value, std::string_view name) {
  try {
    std::string text;
    if (!name.empty()) {
      text += name;
      text += ":";
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw and lose
    // the whole value.
    text += value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto logger = Log::Channel(channel);
    std::size_t start = 0;
    // Splits by bytes, not at line breaks: 2500 ASCII bytes give pieces of 1024, 1024 and 452.
    while (start < text.size()) {
      std::size_t end = std::min(text.size(), start + kJsonLineBytes);
      // Back off continuation bytes so a line never ends inside a UTF-8 sequence.
      if (end < text.size()) {
        // text[cut] would begin the next piece. If a three-byte character starts at 1023, cut
        // moves from 1024 back to 1023 and the character goes over whole. Should cut fall back to
        // start, the full length is used, so the loop still advances.
        std::size_t cut = end;
        while (cut > start && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        if (cut > start) end = cut;
      }
      logger.Write(LogLevel::kInfo, std::string_view(text).substr(start, end - start));
      start = end;
    }
  } catch (...) {
  }
}

// Any severity other than kError is written as a warning.
void WriteEngineLogLine(EngineLogSeverity severity, std::string_view message) {
  try {
    Log::Channel(log_channels::kEngine)
        .Write(severity == EngineLogSeverity::kError ? LogLevel::kError : LogLevel::kWarning,
               message);
  } catch (...) {
  }
}

}  // namespace engine
