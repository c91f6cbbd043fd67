/*
 * Static front to one engine storage object shared by the whole program. Each call goes through
 * Storage(), which opens the default folder on first use unless SetDataFolder has chosen another.
 * Write and Read report their failures to the log; the text variants pass on the engine's result
 * without a report.
 */
#include "core/storage/disk_storage.h"

#include <memory>

#include "core/log/debug.h"
#include "engine/disk_storage.h"

namespace core {
namespace {

// A static inside a function, so it is ready even if another file's static initialiser uses the
// storage.
std::unique_ptr<engine::DiskStorage>& Instance() {
  static std::unique_ptr<engine::DiskStorage> storage;
  return storage;
}

const engine::DiskStorage& Storage() {
  auto& storage = Instance();
  if (!storage) {
    storage = std::make_unique<engine::DiskStorage>(
        engine::DefaultDataFolder(DiskStorage::kDefaultAppFolder));
  }
  return *storage;
}

void ReportFailure(std::string_view action, std::string_view relative_path) {
  std::string message = "DiskStorage: cannot ";
  message += action;
  message += " ";
  message += relative_path;
  Debug::LogExceptionForVesperReport(message);
}

}  // namespace

void DiskStorage::SetDataFolder(const std::filesystem::path& folder) {
  // Destroys the previous storage object, so a reference obtained from Storage() must not be kept
  // across this call.
  Instance() = std::make_unique<engine::DiskStorage>(folder);
}

std::string DiskStorage::AbsolutePath() {
  return Storage().AbsolutePath();
}

bool DiskStorage::Exists(std::string_view relative_path) {
  return Storage().Exists(relative_path);
}

void DiskStorage::Remove(std::string_view relative_path) {
  if (Storage().Exists(relative_path)) Storage().Remove(relative_path);
}

bool DiskStorage::Write(std::string_view relative_path, std::span<const std::uint8_t> data) {
  if (Storage().Write(relative_path, data)) return true;
  ReportFailure("write", relative_path);
  return false;
}

std::optional<std::vector<std::uint8_t>> DiskStorage::Read(std::string_view relative_path) {
  const auto& storage = Storage();
  // A file that is simply absent is a normal answer and is not reported. A path that does not
  // resolve goes on to Read, so its failure is reported.
  if (storage.Resolve(relative_path) && !storage.Exists(relative_path)) return std::nullopt;
  auto data = storage.Read(relative_path);
  if (!data) ReportFailure("read", relative_path);
  return data;
}

bool DiskStorage::WriteText(std::string_view relative_path, std::string_view data) {
  return Storage().WriteText(relative_path, data);
}

std::string DiskStorage::ReadText(std::string_view relative_path) {
  return Storage().ReadText(relative_path);
}

}  // namespace core
