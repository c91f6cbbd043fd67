/*
 * Holds preferences in memory, read once from a JSON file at construction and written back through
 * a replaceable writer. Numbers and strings that fit the supported types go to values_, while the
 * rest of the file goes to kept_ and is written back as it was. Setters and deletions report
 * through MarkChanged(), and SaveAt() writes only while dirty_ is set. Besides explicit saves, two
 * frame-loop tasks can drive it; they capture this object, so their Disposables must be disposed
 * before it goes away.
 */
#include "engine/preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/disk_storage.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

Logger StorageLog() {
  return Log::Channel(log_channels::kStorage);
}

}  // namespace

// An empty writer falls back to WriteFileAtomically. Load() runs in the body because it needs
// file_ to be set.
Preferences::Preferences(fs::path file, Writer writer)
    : file_(std::move(file)), writer_(writer ? std::move(writer) : Writer(WriteFileAtomically)) {
  Load();
}

fs::path Preferences::BrokenFile() const {
  fs::path broken = file_;
  // Appends to the full name instead of replacing the extension: "prefs.json" gives
  // "prefs.json.broken".
  broken += ".broken";
  return broken;
}

void Preferences::Load() {
  RemoveStaleTemporaryFiles(file_);
  std::string text;
  const auto ec = ReadWholeFile(file_, text, kMaxFileBytes);
  // A missing file is the normal first start: the maps stay empty and nothing is logged.
  if (ec == std::errc::no_such_file_or_directory) return;
  if (ec) {
    SetAside(ec.message());
    return;
  }
  nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error yields a discarded value, for which is_object() is false,
  // so one test catches bad syntax and a wrong top-level type.
  if (!document.is_object()) {
    SetAside(document.is_discarded() ? "not valid JSON" : "not a JSON object");
    return;
  }
  for (const auto& [key, value] : document.items()) {
    // An accepted value ends its pass with continue; whatever falls through lands in kept_. The
    // unsigned test must stay ahead of is_number_integer(), which is true for unsigned numbers too
    // and would read those above the int64 range as negative.
    if (value.is_number_float()) {
      // Floats out of range would load as infinity, which JSON cannot hold: kept unread.
      const double number = value.get<double>();
      // The narrowed value is tested, not the double: 1e300 is finite as a double but infinite as
      // a float.
      if (std::isfinite(static_cast<float>(number))) {
        values_.emplace(key, static_cast<float>(number));
        continue;
      }
    } else if (value.is_number_unsigned()) {
      // Integers out of range cannot have been written by SetInt: kept unread.
      const auto number = value.get<std::uint64_t>();
      // Compared in 64 bits before narrowing: 3000000000 is above 2147483647, so it goes to kept_.
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        values_.emplace(key, static_cast<int>(number));
        continue;
      }
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        values_.emplace(key, static_cast<int>(number));
        continue;
      }
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
      continue;
    }
    // Booleans, nulls, arrays, objects and out-of-range numbers arrive here. The getters do not
    // see them.
    kept_.emplace(key, value);
  }
  if (!kept_.empty()) {
    StorageLog().Warn("preferences {}: {} values of a kind this version does not read, kept",
                      file_.string(), kept_.size());
  }
}

void Preferences::SetAside(std::string_view reason) {
  values_.clear();
  std::error_code ec;
  // The error_code overload does not throw on a failed rename, so construction goes on with no
  // values either way.
  fs::rename(file_, BrokenFile(), ec);
  if (ec) {
    StorageLog().Error("preferences {} are unreadable ({}) and cannot be set aside: {}",
                       file_.string(), reason, ec.message());
  } else {
    StorageLog().Error("preferences {} are unreadable ({}); moved to {}, starting empty",
                       file_.string(), reason, BrokenFile().string());
  }
}

int Preferences::GetInt(std::string_view key, int default_value) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  // A value of another type counts as absent: a stored float or string gives default_value,
  // without conversion.
  const auto* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : default_value;
}

float Preferences::GetFloat(std::string_view key, float default_value) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  // An int under this key is not converted. A whole float still reads back as one after a save,
  // because the JSON library writes 2.0 with its decimal point.
  const auto* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : default_value;
}

std::string Preferences::GetString(std::string_view key, std::string_view default_value) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(default_value);
}

void Preferences::SetInt(std::string_view key, int value) {
  Forget(key);
  values_.insert_or_assign(std::string(key), Value(value));
  MarkChanged();
}

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no form for infinity or NaN. The previous value stays and no change is recorded.
  if (!std::isfinite(value)) {
    StorageLog().Warn("preferences: refused a non-finite value for key {}", key);
    return;
  }
  Forget(key);
  values_.insert_or_assign(std::string(key), Value(value));
  MarkChanged();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Forget(key);
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  MarkChanged();
}

bool Preferences::HasKey(std::string_view key) const {
  // Looks at values_ alone, so a key held in kept_ is reported as missing although it is still in
  // the file.
  return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  // Unreadable values can be deleted too. A key found in neither map records no change and so
  // causes no write.
  if (const auto it = kept_.find(key); it != kept_.end()) {
    kept_.erase(it);
    MarkChanged();
  }
  if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    MarkChanged();
  }
}

void Preferences::DeleteAll() {
  // Must come before the clearing, which would make both maps look empty.
  if (!values_.empty() || !kept_.empty()) MarkChanged();
  values_.clear();
  kept_.clear();
}

bool Preferences::Save() {
  return SaveAt(std::nullopt);
}

// Returns true when nothing is unsaved or the write succeeded. On failure dirty_ stays set, so a
// later call tries again. `now` serves just to space out the failure lines; without it, only the
// first failure in a row is logged.
bool Preferences::SaveAt(std::optional<double> now) {
  if (!dirty_) return true;
  nlohmann::json document = nlohmann::json::object();
  // Kept values go in first, so a value from values_ wins if both maps hold the key.
  for (const auto& [key, value] : kept_) document[key] = value;
  for (const auto& [key, value] : values_) {
    std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);
  }
  std::error_code ec;
  // A bare file name has no parent to create. If creation fails, the writer is skipped and the
  // error takes the same path as a failed write.
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  if (!ec) {
    // Invalid UTF-8 in a key or value is replaced rather than failing the whole save.
    const std::string text =
        document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    ec = writer_(file_, text);
  }
  if (ec) {
    ++failures_;
    bool due = failures_ == 1;
    if (!due && now) {
      // The period counts from the last line, or from the first failure seen with a time.
      if (!failure_logged_at_) failure_logged_at_ = now;
      due = *now - *failure_logged_at_ >= kFailureLogPeriod.count();
    }
    if (!due) return false;
    if (failures_ == 1) {
      StorageLog().Error("cannot save preferences {}: {}; going on with the values in memory",
                         file_.string(), ec.message());
    } else {
      StorageLog().Error("still cannot save preferences {}: {} ({} failed attempts so far)",
                         file_.string(), ec.message(), failures_);
    }
    // Without a time this clears the mark, and the period then starts at the next timed failure.
    failure_logged_at_ = now;
    return false;
  }
  if (failures_ > 0) {
    StorageLog().Info("preferences {} saved after {} failed attempts", file_.string(), failures_);
  }
  // Resetting the count makes the first failure after a success get logged at once.
  failures_ = 0;
  failure_logged_at_.reset();
  dirty_ = false;
  return true;
}

// Saves once changes have paused for timings.quiet, or at the latest timings.at_most after the
// first. With 2 s and 10 s, a single change at 0 is saved at 2 s, while changes arriving every
// second from 0 are saved at 10 s. The loop must outlive the task.
Disposable Preferences::SaveSoonAfterChanges(FrameLoop& loop, AutosaveTimings timings) {
  struct Pending {
    std::uint64_t seen_revision = 0;
    double first_change = -1.0;  // unscaled time of the first unsaved change seen
    double last_change = 0.0;
    int failures = 0;       // failed saves in a row
    double retry_at = 0.0;  // after a failure, no try before this
  };
  auto pending = std::make_shared<Pending>(Pending{revision_});
  return loop.Add(
      [this, pending, timings](const FrameTime& time) {
        // Save() may have written the changes between frames; dropping the timing lets the next
        // change start a fresh at_most span.
        if (!dirty_) {
          pending->first_change = -1.0;
          pending->seen_revision = revision_;
          return;
        }
        const double now = time.unscaled_time;
        if (pending->seen_revision != revision_) {
          pending->seen_revision = revision_;
          pending->last_change = now;
          if (pending->first_change < 0.0) pending->first_change = now;
        }
        // Covers changes made before this task was added: the revision matches, yet no time is
        // known, so timing starts now.
        if (pending->first_change < 0.0) pending->first_change = pending->last_change = now;
        // After a failure retry_at alone decides; further changes neither hurry nor delay the
        // retry.
        if (pending->failures > 0) {
          if (now < pending->retry_at) return;
        } else {
          const bool quiet = now - pending->last_change >= timings.quiet.count();
          const bool overdue = now - pending->first_change >= timings.at_most.count();
          if (!quiet && !overdue) return;
        }
        if (SaveAt(now)) {
          pending->failures = 0;
          pending->first_change = -1.0;
          return;
        }
        // A failed save keeps the changes unsaved; the next try waits a quiet period and a
        // back-off that grows with each failure in a row.
        const double back_off =
            std::min(timings.retry_first.count() * std::exp2(std::min(pending->failures, 30)),
                     timings.retry_longest.count());
        // Raised after the back-off is computed, so the first failure uses exponent 0. With quiet
        // 2 s and retry_first 5 s the waits are 7, 12 and 22 s, as long as retry_longest does not
        // cap them.
        ++pending->failures;
        pending->retry_at = now + timings.quiet.count() + back_off;
      },
      "preferences autosave",
      [this, pending, timings, &loop] {
        if (!dirty_) return kNoDeadline;
        // A change not seen yet is timed on the next frame.
        if (pending->seen_revision != revision_ || pending->first_change < 0.0) return Seconds(0);
        const double now = loop.UnscaledNow();
        if (pending->failures > 0) return Seconds(pending->retry_at - now);
        // Either limit triggers a save, so the nearer one is the deadline.
        return Seconds(std::min(timings.quiet.count() - (now - pending->last_change),
                                timings.at_most.count() - (now - pending->first_change)));
      });
}

Disposable Preferences::SaveEvery(FrameLoop& loop, Seconds period) {
  auto next = std::make_shared<double>(loop.UnscaledNow() + period.count());
  return loop.Add(
      [this, next, period](const FrameTime& time) {
        if (time.unscaled_time < *next) return;
        *next = time.unscaled_time + period.count();
        // The next time counts from this frame, not from the missed one, so a long gap gives one
        // save instead of a burst: with a 5 s period, a save due at 5 but run at 17 is followed by
        // one at 22.
        if (dirty_) SaveAt(time.unscaled_time);
      },
      "preferences save", [next, &loop] { return Seconds(*next - loop.UnscaledNow()); });
}

}  // namespace engine
