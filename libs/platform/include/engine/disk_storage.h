#pragma once
// Files under the persistent data folder.
//
// Any thread: DiskStorage holds no mutable state, but two writers of the same file are not
// ordered against each other. Every operation takes a path relative to the data folder and
// refuses one that could leave it: empty, absolute, with a ".." part, or resolving outside the
// folder through a symbolic link. Callers that build names from outside data (URLs, server
// ids) hash them first. Failures are logged on the "storage" channel and reported by the
// return value; nothing throws.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Replaces `path` with `data` so that a crash at any moment leaves either the old or the new
// file, never a partial one: a temporary file in the same folder, fsync, rename over the
// target, fsync of the folder. The file is readable by its owner only. The folder must exist.
std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view data);

// Reads a whole file into `out`. Fails with std::errc::file_too_large beyond `max_bytes`, and
// with std::errc::no_such_file_or_directory when it is missing.
std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& out,
                              std::size_t max_bytes = std::size_t{1} << 30);

// The temporary files WriteFileAtomically leaves behind when the process dies mid-write are
// named `<name>.tmp-*`; this removes those of `path`.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path);

// The platform's persistent data folder for an application: $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>. Not created here.
std::filesystem::path DefaultDataFolder(std::string_view app_name);

class DiskStorage {
 public:
  // Creates the folder when it is missing.
  explicit DiskStorage(std::filesystem::path root);

  // The data folder, absolute and with symbolic links resolved.
  const std::filesystem::path& Root() const { return root_; }
  // The data folder as text with a trailing "/".
  std::string AbsolutePath() const;

  // The absolute file for a relative path, or nothing when the path is refused.
  std::optional<std::filesystem::path> Resolve(std::string_view relative_path) const;

  bool Exists(std::string_view relative_path) const;
  // Deletes the file when it exists. False when the path is refused or the delete fails.
  bool Remove(std::string_view relative_path) const;

  // Replaces the file entirely (atomically), creating missing folders on the way.
  bool Write(std::string_view relative_path, std::span<const std::uint8_t> data) const;
  // All bytes of the file; nothing when it is missing, refused or unreadable.
  std::optional<Bytes> Read(std::string_view relative_path) const;

  // The same for UTF-8 text (written without a byte-order mark).
  bool WriteText(std::string_view relative_path, std::string_view text) const;
  // The whole text; "" when the file is missing, refused or unreadable.
  std::string ReadText(std::string_view relative_path) const;

 private:
  std::optional<std::string> ReadRaw(std::string_view relative_path) const;
  bool WriteRaw(std::string_view relative_path, std::string_view data) const;

  std::filesystem::path root_;
};

}  // namespace engine
