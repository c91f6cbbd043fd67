#pragma once
// Local key-value preferences: integers, floats and strings under text keys, kept in one JSON
// file in the data folder.
//
// Frame loop only. Reads take an explicit default, returned when the key is missing or holds
// a value of another kind. Changes live in memory until Save(), which replaces the file
// atomically: a crash during a save leaves the old or the new file, never a broken one. A
// file that cannot be read or parsed is set aside as "<file>.broken" (replacing an older one),
// an error is logged and the store starts empty. Values the store does not read (booleans,
// arrays, objects, numbers out of range, as a newer version may write) are kept as they were
// and written back with the rest, until a Set or Delete of their key replaces them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "engine/disposable.h"
#include "engine/frame_loop.h"

namespace engine {

class Preferences {
 public:
  // Files larger than this are treated as unreadable.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

  // Replaces a file with its new text; WriteFileAtomically unless a test gives another.
  using Writer = std::function<std::error_code(const std::filesystem::path&, std::string_view)>;
  // A failing save is logged once, then at most this often while saves keep failing.
  static constexpr Seconds kFailureLogPeriod = Seconds(60.0);

  // Loads `file` when it exists. Its folder is created on the first save.
  explicit Preferences(std::filesystem::path file, Writer writer = {});
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(std::string_view key, int default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = {}) const;

  void SetInt(std::string_view key, int value);
  // A NaN or infinite value is refused (JSON cannot hold it): logged, the key keeps its value.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store when it has unsaved changes. False when the write fails: the changes stay
  // unsaved (the store goes on with them) and the next Save() tries again. The first failure
  // of a run is logged; later ones only when the autosave's clock says kFailureLogPeriod has
  // passed since the last line, and a success after failures says how many there were.
  bool Save();
  bool HasUnsavedChanges() const { return dirty_; }
  // Counts changes; any write that marks the store unsaved moves it on.
  std::uint64_t Revision() const { return revision_; }

  // When a change reaches the disk: once the store has been quiet for `quiet`, and never later
  // than `at_most` after the first unsaved change, both in unscaled time. After a failed save
  // the next try waits `quiet` and then a back-off that starts at `retry_first` and doubles
  // with each failure up to `retry_longest`.
  struct AutosaveTimings {
    Seconds quiet = Seconds(0.25);
    Seconds at_most = Seconds(1.0);
    Seconds retry_first = Seconds(1.0);
    Seconds retry_longest = Seconds(60.0);
  };
  // Saves changes soon after they are made, on the frame loop, while the handle lives; so a
  // crash or a kill loses at most about a second of changes.
  [[nodiscard]] Disposable SaveSoonAfterChanges(FrameLoop& loop, AutosaveTimings timings);
  [[nodiscard]] Disposable SaveSoonAfterChanges(FrameLoop& loop) {
    return SaveSoonAfterChanges(loop, AutosaveTimings{});
  }

  // Saves unsaved changes every `period` of unscaled time while the handle lives.
  [[nodiscard]] Disposable SaveEvery(FrameLoop& loop, Seconds period);

  const std::filesystem::path& File() const { return file_; }
  // Where an unreadable file is moved to.
  std::filesystem::path BrokenFile() const;

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void SetAside(std::string_view reason);
  // Save() at an unscaled time, or without one (a failure is then logged only as a run's first).
  bool SaveAt(std::optional<double> now);
  void Forget(std::string_view key) {
    if (const auto it = kept_.find(key); it != kept_.end()) kept_.erase(it);
  }

  std::filesystem::path file_;
  Writer writer_;
  std::map<std::string, Value, std::less<>> values_;
  // The file's values of kinds the store does not read, written back as they were.
  std::map<std::string, nlohmann::json, std::less<>> kept_;
  void MarkChanged() {
    dirty_ = true;
    ++revision_;
  }

  // The current run of failed saves.
  int failures_ = 0;
  std::optional<double> failure_logged_at_;  // unscaled time of its last line, when known

  bool dirty_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
