/*
 * Sends log messages and exceptions to the engine's log and to each live DebugCapture. The public
 * Debug calls build a LogEntry through WriteLine or WriteException, and both end in Write, which
 * forwards to the engine first and then appends a copy to the captures. Captures are registered by
 * weak pointer in a global list. Where both locks are needed, the list's mutex is taken before a
 * capture's own mutex; keep that order to avoid a deadlock.
 */
#include "core/log/debug.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/log.h"
#include "engine/type_name.h"

namespace core {

// Owned by the DebugCapture through a shared pointer, while the global list holds only a weak one,
// so registration does not keep a capture's entries alive.
struct DebugCapture::State {
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

namespace {

// A function-local static is created on first use, so logging also works while other global
// objects are still being constructed.
std::mutex& CapturesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Read or change the list only with CapturesMutex held.
std::vector<std::weak_ptr<DebugCapture::State>>& Captures() {
  static std::vector<std::weak_ptr<DebugCapture::State>> captures;
  return captures;
}

// Applied to a reference to a polymorphic type, typeid gives the dynamic type, so the name is that
// of the exception actually thrown, not std::exception.
std::string TypeName(const std::exception& e) {
  return engine::TypeName(typeid(e));
}

constexpr std::string_view kChannel = engine::log_channels::kApp;

void Forward(const LogEntry& entry) {
  try {
    switch (entry.level) {
      case LogLevel::Info:
        engine::Log::Channel(kChannel).Write(engine::LogLevel::kInfo, entry.text);
        break;
      case LogLevel::Warning:
        engine::Log::Channel(kChannel).Write(engine::LogLevel::kWarning, entry.text);
        break;
      case LogLevel::Error:
        engine::Log::Channel(kChannel).Write(engine::LogLevel::kError, entry.text);
        break;
      case LogLevel::Exception:
        // Exceptions take the engine's path for reportable errors, while the other levels are
        // plain writes to the channel.
        engine::LogReportableError(kChannel, entry.text);
        break;
    }
  } catch (...) {
    // The log never throws into its caller.
  }
}

void Write(LogEntry entry) {
  // Runs before the lock is taken, so the engine's log does not execute under CapturesMutex. With
  // several threads, captures may therefore hold entries in a different order from the log.
  Forward(entry);
  std::lock_guard lock(CapturesMutex());
  auto& captures = Captures();
  for (auto& weak : captures) {
    // lock keeps the state alive while the entry is added, and fails for a capture whose state is
    // already gone.
    if (auto state = weak.lock()) {
      std::lock_guard state_lock(state->mutex);
      state->entries.push_back(entry);
    }
  }
}

void WriteLine(LogLevel level, std::string_view text) {
  Write(LogEntry{level, std::string(text), {}, {}});
}

std::string MessageOf(const std::exception_ptr& e) {
  // Rethrowing a null exception_ptr is undefined behaviour, so null is answered before the try
  // block.
  if (!e) return "unknown exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "non-standard exception";
  }
}

// Builds one line of text from the exception and, for a reporting wrapper, its cause. A wrapper
// with the message "save failed" around an error "disk full" reads as the wrapper's type, ": save
// failed <- caused by ", the inner type and ": disk full".
void WriteException(const std::exception& e) {
  LogEntry entry;
  entry.level = LogLevel::Exception;
  entry.exception_type = TypeName(e);
  entry.text = entry.exception_type + ": " + e.what();
  // The check is on the dynamic type, so a wrapper that arrives through the ordinary LogException
  // also has its cause written out.
  if (auto* wrapper = dynamic_cast<const VesperReportingException*>(&e);
      wrapper && wrapper->HasInner()) {
    entry.inner_message = wrapper->InnerMessage();
    entry.text += " <- caused by " + wrapper->InnerType() + ": " + wrapper->InnerMessage();
  }
  Write(std::move(entry));
}

// The exception being handled when it is `e` itself, so it can be kept whole.
std::exception_ptr CurrentIfSame(const std::exception& e) {
  // A plain reference cannot be turned into an exception_ptr without slicing a derived type. The
  // exception being handled is therefore rethrown and compared by address. Outside a handler, for
  // a different object, or where rethrowing makes a copy, the result is null.
  std::exception_ptr current = std::current_exception();
  if (!current) return nullptr;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& handled) {
    if (&handled == &e) return current;
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

VesperReportingException::VesperReportingException(const std::string& message)
    : std::runtime_error(message) {}

// inner_ may stay null here although has_inner_ is true; the type and message are copied at once,
// so the log text does not depend on the pointer.
VesperReportingException::VesperReportingException(const std::string& message,
                                                   const std::exception& inner)
    : std::runtime_error(message),
      has_inner_(true),
      inner_(CurrentIfSame(inner)),
      inner_type_(TypeName(inner)),
      inner_message_(inner.what()) {}

// has_inner_ reads the parameter that inner_ then moves from. Members are initialised in the order
// of their declaration, so has_inner_ must be declared before inner_.
VesperReportingException::VesperReportingException(const std::string& message,
                                                   std::exception_ptr inner)
    : std::runtime_error(message), has_inner_(inner != nullptr), inner_(std::move(inner)) {
  // For a null pointer the wrapper carries only its own message, and the type and message of the
  // cause stay empty.
  if (!inner_) return;
  try {
    std::rethrow_exception(inner_);
  } catch (const std::exception& e) {
    inner_type_ = TypeName(e);
    inner_message_ = e.what();
  } catch (...) {
    inner_type_ = "unknown";
    inner_message_ = "non-standard exception";
  }
}

void Debug::Log(std::string_view message) {
  WriteLine(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
  WriteLine(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
  WriteLine(LogLevel::Error, message);
}

void Debug::LogException(const std::exception& e) {
  WriteException(e);
}

void Debug::LogException(const std::exception_ptr& e) {
  try {
    // A null pointer skips the rethrow and is logged as "unknown exception" by the next line.
    if (e) std::rethrow_exception(e);
    WriteException(std::runtime_error("unknown exception"));
  } catch (const std::exception& ex) {
    WriteException(ex);
  } catch (...) {
    // Something thrown that is not a std::exception has no what(), so a substitute error carries
    // the entry.
    WriteException(std::runtime_error("non-standard exception"));
  }
}

void Debug::LogErrorForVesperReport(std::string_view error) {
  WriteLine(LogLevel::Error, error);
}

void Debug::LogExceptionForVesperReport(const std::exception& e) {
  // The wrapper borrows the message of its cause, so the same message appears twice in the line,
  // before and after "caused by".
  WriteException(VesperReportingException(e.what(), e));
}

void Debug::LogExceptionForVesperReport(const std::exception_ptr& e) {
  // For a null pointer MessageOf supplies "unknown exception" and the wrapper has no cause.
  WriteException(VesperReportingException(MessageOf(e), e));
}

void Debug::LogExceptionForVesperReport(std::string_view message, const std::exception& e) {
  WriteException(VesperReportingException(std::string(message), e));
}

void Debug::LogExceptionForVesperReport(std::string_view message, const std::exception_ptr& e) {
  WriteException(VesperReportingException(std::string(message), e));
}

void Debug::LogExceptionForVesperReport(std::string_view message) {
  WriteException(VesperReportingException(std::string(message)));
}

// Writes the indented JSON as a series of Info entries of at most 1024 bytes. For 2500 bytes of
// ASCII the pieces are 1024, 1024 and 452 bytes long. The name, if given, is part of the first
// piece only.
void Debug::LogJson(const nlohmann::json& value, std::string_view name) {
  std::string text = value.dump(2);
  if (!name.empty()) text = std::string(name) + ":" + text;
  constexpr std::size_t kChunk = 1024;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(start + kChunk, text.size());
    // Never cut a UTF-8 sequence: back off over continuation bytes.
    while (end < text.size() && end > start + 1 &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      // If a two-byte character occupies bytes 1023 and 1024, the cut moves back to 1023 and the
      // character opens the next piece. Keeping end above start + 1 guarantees that each piece has
      // at least one byte, so the outer loop ends.
      --end;
    }
    WriteLine(LogLevel::Info, std::string_view(text).substr(start, end - start));
    start = end;
  }
}

// Only leaves a warning in the log; execution continues.
void Debug::Break() {
  WriteLine(LogLevel::Warning, "Debug break requested");
}

// A format that does not fit still produces a readable line, with the raw format and a note, so
// the message is not lost.
std::string Debug::FormatOrRaw(std::string_view format, const std::vector<std::string>& args) {
  if (auto text = TryFormatComposite(format, args)) return *text;
  return std::string(format) + " (format does not fit its arguments)";
}

// Registration happens here, so entries written earlier are not seen by this capture.
DebugCapture::DebugCapture() : state_(std::make_shared<State>()) {
  std::lock_guard lock(CapturesMutex());
  Captures().push_back(state_);
}

// Write holds the same mutex while it appends, so once this lock is obtained no append to this
// capture is in progress.
DebugCapture::~DebugCapture() {
  std::lock_guard lock(CapturesMutex());
  auto& captures = Captures();
  captures.erase(std::remove_if(captures.begin(), captures.end(),
                                [this](const std::weak_ptr<State>& weak) {
                                  auto state = weak.lock();
                                  // Expired entries are dropped in the same pass as this capture's
                                  // own.
                                  return !state || state == state_;
                                }),
                 captures.end());
}

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<LogEntry> DebugCapture::Entries() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}

// An empty prefix counts all entries of the level. The text of an exception entry starts with its
// type name, so a prefix for that level has to begin with the type, not the message.
std::size_t DebugCapture::Count(LogLevel level, std::string_view prefix) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<std::size_t>(
      std::count_if(state_->entries.begin(), state_->entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && std::string_view(entry.text).starts_with(prefix);
      }));
}

// The capture stays registered and goes on collecting.
void DebugCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->entries.clear();
}

}  // namespace core
