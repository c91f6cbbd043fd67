#pragma once
// The remote asset system over HTTP: addresses resolve to files of the shipped assets folder
// or, once "LiveRemote" names a remote location, to files of the remote catalogue fetched into
// a disk cache. Frame loop.
//
// The remote catalogue is "<location>catalogue.json": {"assets": [{"address", "file", "bytes",
// "md5"}, ...]}, the shipped folder holds one of the same form. A file is taken only as a plain
// relative name (letters, digits, "-", "_", "." and "/" between parts; no "..", no scheme, no
// leading "/"), so nothing from the server becomes a path or a foreign URL. Downloads have a
// time limit and a size limit, and a catalogue's size and MD5, when given, must match. Cached
// files are "assets/<md5 of the address>" under the data folder, written atomically. A load
// never hangs: every failure (no catalogue, unknown address, network, size, digest) ends as
// Failed.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/disk_storage.h"
#include "engine/http_client.h"
#include "kit/assets/remote_asset_system.h"

namespace kit {

struct AssetCatalogueConfig {
  std::filesystem::path shipped_folder;  // may be empty: nothing shipped
  std::chrono::milliseconds timeout{15'000};
  std::size_t max_bytes = 8 * 1024 * 1024;
  std::size_t max_catalogue_bytes = 1024 * 1024;
};

struct CatalogueEntry {
  std::string file;
  std::optional<std::size_t> bytes;
  std::string md5;
};

// Entries by address; nothing for text that is no catalogue. Unsafe files are left out.
std::optional<std::map<std::string, CatalogueEntry>> ParseAssetCatalogue(const std::string& json);
bool IsSafeAssetFile(const std::string& file);

class AssetCatalogue final : public IRemoteAssetSystem {
 public:
  // The HTTP client outlives the catalogue.
  AssetCatalogue(engine::HttpClient& http, std::shared_ptr<const engine::DiskStorage> storage,
                 AssetCatalogueConfig config);
  ~AssetCatalogue() override;

  AssetHandle Load(const std::string& address) override;
  void Release(const AssetHandle& handle) override;
  void Forget(const std::string& address) override;
  void SetRuntimeProperty(const std::string& name, const std::string& value) override;

  static std::string CachePath(const std::string& address);

 private:
  void LoadRemote(const std::string& address, const AssetHandle& handle);
  void FetchCatalogue();
  void Fetch(const std::string& address, const CatalogueEntry& entry, const AssetHandle& handle);
  bool Matches(const CatalogueEntry& entry, const std::string& bytes) const;
  void LoadShipped(const std::string& address, const AssetHandle& handle);

  engine::HttpClient& http_;
  std::shared_ptr<const engine::DiskStorage> storage_;
  AssetCatalogueConfig config_;
  std::string remote_;
  std::optional<std::map<std::string, CatalogueEntry>> remote_entries_;
  bool catalogue_pending_ = false;
  std::vector<std::pair<std::string, AssetHandle>> waiting_for_catalogue_;
  std::optional<std::map<std::string, CatalogueEntry>> shipped_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
