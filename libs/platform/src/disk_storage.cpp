/*
 * Stores files under one root folder, addressed by relative paths. Reads, writes, removals and
 * existence checks first pass through Resolve, which refuses a path that leaves the root by its
 * text or through symbolic links. Writes go to a temporary file that is synced and then renamed
 * over the target, so a reader sees either the old contents or the new. The free functions report
 * errors as codes; the storage methods log most failures and return false or an empty result.
 */
#include "engine/disk_storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

Logger StorageLog() {
  return Log::Channel(log_channels::kStorage);
}

// Call it straight after the failing call: a later one, such as close, may overwrite errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// The kernel may take fewer bytes than offered: if it accepts 4 of 10, the loop goes on with the
// remaining 6. A write interrupted by a signal is simply tried again.
std::error_code WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code ec;
  if (::fsync(fd) != 0) ec = LastError();
  ::close(fd);
  return ec;
}

// True when `path` lies strictly inside `folder` (both lexically normal and absolute).
bool IsStrictlyInside(const fs::path& path, const fs::path& folder) {
  // Compares whole components, not characters: /data/app2/x is not inside /data/app, though the
  // text begins the same. The folder itself doesn't count as inside, with or without a final
  // slash.
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing "" of a folder written with a final "/"
    if (p == path.end() || *p != *f) return false;
  }
  return p != path.end() && !p->empty();
}

}  // namespace

std::error_code WriteFileAtomically(const fs::path& path, std::string_view data) {
  static std::atomic<std::uint64_t> counter{0};
  // The temporary file sits next to the target because rename can't cross file systems. Process id
  // and counter keep concurrent writers apart: save.dat may become save.dat.tmp-812-0, then
  // save.dat.tmp-812-1.
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return LastError();
  std::error_code ec = WriteAll(fd, data);
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  // The descriptor is closed even after an error, but the first error is the one reported.
  if (::close(fd) != 0 && !ec) ec = LastError();
  if (!ec && ::rename(temp.c_str(), path.c_str()) != 0) ec = LastError();
  if (ec) {
    ::unlink(temp.c_str());
    return ec;
  }
  // The rename is durable only once the folder's entry is on disk.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // An error from here means only that durability is uncertain: the new contents are already in
  // place under the final name.
  return SyncFolder(folder);
}

std::error_code ReadWholeFile(const fs::path& path, std::string& out, std::size_t max_bytes) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code ec;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ec = LastError();
      break;
    }
    if (got == 0) break;
    // Checked before appending, so out never grows past the limit; a file of exactly max_bytes is
    // accepted. With a limit of 100, a read of 60 bytes followed by one of 41 fails with
    // file_too_large.
    if (out.size() + static_cast<std::size_t>(got) > max_bytes) {
      ec = std::make_error_code(std::errc::file_too_large);
      break;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // A failed read leaves no partial contents behind.
  if (ec) out.clear();
  return ec;
}

// Matches the names WriteFileAtomically makes for this path, whichever process made them. That
// includes the file of a write still in progress, so run it only when nobody is writing the path.
// Failures are ignored.
void RemoveStaleTemporaryFiles(const fs::path& path) {
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = path.filename().string() + ".tmp-";
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix)) {
      std::error_code remove_ec;
      fs::remove(it->path(), remove_ec);
    }
  }
}

fs::path DefaultDataFolder(std::string_view app_name) {
  // Relative values are ignored, as the XDG rules ask. The fallbacks are HOME, then the user's
  // passwd entry, then the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return fs::path(xdg) / app_name;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr) return fs::current_path() / app_name;
  return fs::path(home) / ".local" / "share" / app_name;
}

DiskStorage::DiskStorage(fs::path root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) StorageLog().Error("cannot create the data folder {}: {}", root.string(), ec.message());
  // Resolve compares fully resolved paths with the root, so the root must be resolved too; if it
  // were kept as a link, the files below it would seem to lie outside. The folder is created first
  // so that its links can be followed.
  auto canonical = fs::weakly_canonical(fs::absolute(root, ec), ec);
  root_ = ec ? fs::absolute(root).lexically_normal() : canonical;
}

std::string DiskStorage::AbsolutePath() const {
  std::string text = root_.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::optional<fs::path> DiskStorage::Resolve(std::string_view relative_path) const {
  // An embedded NUL would cut the path short once it is passed to the system as a C string.
  if (relative_path.empty() || relative_path.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const fs::path relative(relative_path);
  if (relative.is_absolute() || relative.has_root_path()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  const fs::path joined = (root_ / relative).lexically_normal();
  // Also refuses paths that name the root itself, such as "." on its own.
  if (!IsStrictlyInside(joined, root_)) return std::nullopt;
  // Follow the symbolic links that exist on the way: they must not lead out either. A dangling
  // link is not resolved by weakly_canonical, so follow it by hand (bounded, like the kernel).
  std::error_code ec;
  fs::path current = joined;
  for (int hops = 0; hops < 40; ++hops) {
    const fs::path resolved = fs::weakly_canonical(current, ec);
    if (ec || !IsStrictlyInside(resolved, root_)) return std::nullopt;
    // A path that doesn't exist yet passes here too, which lets new files be written. The
    // unresolved path is returned, so removing a link deletes the link and not its target.
    if (!fs::is_symlink(fs::symlink_status(resolved, ec))) return joined;
    const fs::path target = fs::read_symlink(resolved, ec);
    if (ec) return std::nullopt;
    // A relative target counts from the folder that holds the link.
    current = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  return std::nullopt;
}

bool DiskStorage::Exists(std::string_view relative_path) const {
  const auto file = Resolve(relative_path);
  std::error_code ec;
  return file && fs::exists(*file, ec);
}

bool DiskStorage::Remove(std::string_view relative_path) const {
  const auto file = Resolve(relative_path);
  if (!file) {
    StorageLog().Warn("refused to remove a path outside the data folder");
    return false;
  }
  std::error_code ec;
  // A missing file sets no error, so removing it counts as success.
  fs::remove(*file, ec);
  if (ec) {
    StorageLog().Error("cannot remove {}: {}", relative_path, ec.message());
    return false;
  }
  return true;
}

bool DiskStorage::WriteRaw(std::string_view relative_path, std::string_view data) const {
  const auto file = Resolve(relative_path);
  if (!file) {
    StorageLog().Warn("refused to write a path outside the data folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(file->parent_path(), ec);
  if (!ec) ec = WriteFileAtomically(*file, data);
  if (ec) {
    StorageLog().Error("cannot write {}: {}", relative_path, ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> DiskStorage::ReadRaw(std::string_view relative_path) const {
  const auto file = Resolve(relative_path);
  if (!file) {
    StorageLog().Warn("refused to read a path outside the data folder");
    return std::nullopt;
  }
  std::string data;
  const auto ec = ReadWholeFile(*file, data);
  // A missing file is an ordinary answer and isn't logged, unlike other read failures.
  if (ec == std::errc::no_such_file_or_directory) return std::nullopt;
  if (ec) {
    StorageLog().Error("cannot read {}: {}", relative_path, ec.message());
    return std::nullopt;
  }
  return data;
}

bool DiskStorage::Write(std::string_view relative_path, std::span<const std::uint8_t> data) const {
  return WriteRaw(relative_path,
                  std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<Bytes> DiskStorage::Read(std::string_view relative_path) const {
  auto data = ReadRaw(relative_path);
  if (!data) return std::nullopt;
  return Bytes(data->begin(), data->end());
}

bool DiskStorage::WriteText(std::string_view relative_path, std::string_view text) const {
  return WriteRaw(relative_path, text);
}

std::string DiskStorage::ReadText(std::string_view relative_path) const {
  // Missing, refused and unreadable files all give the same empty string as an empty file; use
  // Read to tell an empty file from a failure.
  return ReadRaw(relative_path).value_or(std::string());
}

}  // namespace engine
