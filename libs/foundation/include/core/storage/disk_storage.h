#pragma once
// Files under the persistent data folder, for the client's code (the image cache first).
//
// Frame loop. A process-wide facade over the engine's storage: the composition root points it
// at the data folder once (SetDataFolder); until then it uses the platform's default folder.
// Paths are relative to the data folder and never leave it: absolute paths, ".." parts and
// links out of the folder are refused. A write replaces the whole file atomically, so it never
// leaves a stale tail of an older, longer file. Failures of Write and Read are logged as
// reportable errors and reported through the return value; nothing throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class DiskStorage {
 public:
  // The folder name under the platform's data home when none was set.
  static constexpr std::string_view kDefaultAppFolder = "tessoria";

  static void SetDataFolder(const std::filesystem::path& folder);

  // The data folder, absolute, followed by "/".
  static std::string AbsolutePath();

  static bool Exists(std::string_view relative_path);
  // Deletes the file when it exists; otherwise nothing.
  static void Remove(std::string_view relative_path);
  // Replaces the file with `data`, creating missing folders. False when it failed (logged).
  static bool Write(std::string_view relative_path, std::span<const std::uint8_t> data);
  // All bytes of the file; nothing when it is missing, refused or unreadable (the last two
  // logged).
  static std::optional<std::vector<std::uint8_t>> Read(std::string_view relative_path);
  // The same for UTF-8 text, written without a byte-order mark.
  static bool WriteText(std::string_view relative_path, std::string_view data);
  // The whole text; "" when the file is missing.
  static std::string ReadText(std::string_view relative_path);
};

}  // namespace core
