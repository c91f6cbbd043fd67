/*
 * Loads assets by address, from a remote location once one is set and from the shipped folder
 * otherwise. A remote load needs the location's catalogue first, so loads queue while it
 * downloads; then the entry's file comes from the disk cache if it matches, or over HTTP. An
 * address the remote catalogue lacks, or a remote catalogue that cannot be had, falls back to the
 * shipped folder. Bytes from cache, network and folder go through the same size and hash check
 * before a handle succeeds.
 */
#include "kit/assets/asset_catalogue.h"

#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "core/log/debug.h"
#include "core/utils/md5.h"
#include "engine/log_mask.h"

namespace kit {
namespace {

constexpr const char* kLiveRemote = "LiveRemote";

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Splits the name at '/' and refuses empty, "." and ".." parts, so it cannot step up out of the
// folder or URL it is joined to: "ui/a.png" passes, "ui/../a.png" and "ui//a.png" do not. The
// character list also shuts out the backslash, the colon and '%'.
bool IsSafeAssetFile(const std::string& file) {
  if (file.empty() || file.size() > 200 || file.front() == '/' || file.back() == '/') {
    return false;
  }
  std::size_t part_start = 0;
  // Runs one step past the last character, so the final part is checked like those before a slash.
  for (std::size_t i = 0; i <= file.size(); ++i) {
    if (i == file.size() || file[i] == '/') {
      const std::string part = file.substr(part_start, i - part_start);
      if (part.empty() || part == "." || part == "..") return false;
      part_start = i + 1;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(file[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

std::optional<std::map<std::string, CatalogueEntry>> ParseAssetCatalogue(const std::string& json) {
  // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
  // nullopt.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("assets") || !parsed["assets"].is_array()) {
    return std::nullopt;
  }
  std::map<std::string, CatalogueEntry> entries;
  // A malformed item is skipped and the rest are kept; when an address occurs twice, the later
  // item wins.
  for (const auto& item : parsed["assets"]) {
    if (!item.is_object()) continue;
    const auto address = item.find("address");
    const auto file = item.find("file");
    if (address == item.end() || !address->is_string() || file == item.end() ||
        !file->is_string() || !IsSafeAssetFile(file->get<std::string>())) {
      continue;
    }
    CatalogueEntry entry;
    entry.file = file->get<std::string>();
    // A negative or fractional size is ignored, which leaves the size out of the check in Matches.
    if (auto bytes = item.find("bytes"); bytes != item.end() && bytes->is_number_unsigned()) {
      entry.bytes = bytes->get<std::size_t>();
    }
    if (auto md5 = item.find("md5"); md5 != item.end() && md5->is_string()) {
      entry.md5 = md5->get<std::string>();
    }
    entries[address->get<std::string>()] = std::move(entry);
  }
  return entries;
}

AssetCatalogue::AssetCatalogue(engine::HttpClient& http,
                               std::shared_ptr<const engine::DiskStorage> storage,
                               AssetCatalogueConfig config)
    : http_(http), storage_(std::move(storage)), config_(std::move(config)) {}

AssetCatalogue::~AssetCatalogue() {
  *alive_ = false;
  for (auto& [address, handle] : waiting_for_catalogue_) handle->Fail();
}

// The path depends on the address alone, not on the content: a new version of an asset overwrites
// the old one, and LoadRemote has to check what it reads.
std::string AssetCatalogue::CachePath(const std::string& address) {
  return "assets/" + core::utils::GetMd5Hash(address);
}

// The handle may be settled on return, as shipped and cached assets are read within the call; Then
// covers both cases.
AssetHandle AssetCatalogue::Load(const std::string& address) {
  auto handle = std::make_shared<AssetOperation>();
  if (address.empty()) {
    handle->Fail();
  } else if (!remote_.empty()) {
    LoadRemote(address, handle);
  } else {
    LoadShipped(address, handle);
  }
  return handle;
}

void AssetCatalogue::Release(const AssetHandle&) {
  // The bytes live with the handle; the cached file stays for the next run.
}

void AssetCatalogue::Forget(const std::string& address) {
  storage_->Remove(CachePath(address));
}

void AssetCatalogue::SetRuntimeProperty(const std::string& name, const std::string& value) {
  if (name != kLiveRemote || value == remote_) return;
  if (!value.empty() && !engine::HttpClient::IsAllowedUrl(value)) {
    core::Debug::LogErrorForVesperReport("Remote asset location refused: " +
                                         engine::MaskUrl(value));
    return;
  }
  remote_ = value;
  // File names are appended directly: without the slash, "live" would give "livecatalogue.json".
  if (!remote_.empty() && remote_.back() != '/') remote_.push_back('/');
  // The entries describe the old location, so the next remote load fetches the new catalogue.
  remote_entries_.reset();
}

void AssetCatalogue::LoadRemote(const std::string& address, const AssetHandle& handle) {
  if (!remote_entries_) {
    waiting_for_catalogue_.emplace_back(address, handle);
    FetchCatalogue();
    return;
  }
  auto it = remote_entries_->find(address);
  if (it == remote_entries_->end()) {
    LoadShipped(address, handle);
    return;
  }
  // A cached file counts only while it fits the current entry; when the catalogue lists another
  // hash, the asset is downloaded again.
  if (auto cached = storage_->Read(CachePath(address))) {
    std::string bytes(cached->begin(), cached->end());
    if (Matches(it->second, bytes)) {
      handle->Succeed(std::make_shared<const std::string>(std::move(bytes)));
      return;
    }
  }
  Fetch(address, it->second, handle);
}

void AssetCatalogue::FetchCatalogue() {
  // Loads that arrive during the download only join the queue, and its one reply serves them all.
  if (catalogue_pending_) return;
  catalogue_pending_ = true;
  engine::HttpRequest request = engine::HttpRequest::Get(remote_ + "catalogue.json");
  request.timeout = config_.timeout;
  const std::string location = remote_;
  // The reply may come after the catalogue is destroyed, so it checks this flag before it touches
  // any member.
  std::weak_ptr<bool> alive = alive_;
  http_.Send(std::move(request), [this, alive, location](engine::HttpResponse reply) {
    if (auto shared = alive.lock(); !shared || !*shared) return;
    catalogue_pending_ = false;
    if (location != remote_) {  // the location changed meanwhile: ask the new one
      if (!waiting_for_catalogue_.empty()) FetchCatalogue();
      return;
    }
    std::optional<std::map<std::string, CatalogueEntry>> entries;
    if (reply.Ok() && reply.body.size() <= config_.max_catalogue_bytes) {
      entries = ParseAssetCatalogue(reply.body);
    }
    // Moved out before the loops: settling a handle runs its callbacks, and one that calls Load
    // may add to the member list.
    auto waiting = std::move(waiting_for_catalogue_);
    waiting_for_catalogue_.clear();
    if (!entries) {
      // Not remembered: the next load asks again.
      core::Debug::LogErrorForVesperReport("Could not load the asset catalogue: " +
                                           engine::MaskUrl(location));
      for (auto& [address, handle] : waiting) LoadShipped(address, handle);
      return;
    }
    // Stored before the loop, or LoadRemote would queue each handle again.
    remote_entries_ = std::move(entries);
    for (auto& [address, handle] : waiting) LoadRemote(address, handle);
  });
}

// Size and hash are compared only where the entry gives them; an entry with neither accepts any
// bytes that are not empty and within the limit. The hash comes last, as it has to read all the
// bytes.
bool AssetCatalogue::Matches(const CatalogueEntry& entry, const std::string& bytes) const {
  if (bytes.empty() || bytes.size() > config_.max_bytes) return false;
  if (entry.bytes && *entry.bytes != bytes.size()) return false;
  return entry.md5.empty() || core::utils::GetMd5Hash(bytes) == entry.md5;
}

void AssetCatalogue::Fetch(const std::string& address, const CatalogueEntry& entry,
                           const AssetHandle& handle) {
  // An entry that announces too large a file fails without a request.
  if (entry.bytes && *entry.bytes > config_.max_bytes) {
    handle->Fail();
    return;
  }
  engine::HttpRequest request = engine::HttpRequest::Get(remote_ + entry.file);
  request.timeout = config_.timeout;
  std::weak_ptr<bool> alive = alive_;
  // The reply owns the handle, so those waiting on it hear of a failure even when the catalogue is
  // gone.
  http_.Send(std::move(request), [this, alive, address, entry, handle](engine::HttpResponse reply) {
    if (auto shared = alive.lock(); !shared || !*shared) {
      handle->Fail();
      return;
    }
    if (!reply.Ok() || !Matches(entry, reply.body)) {
      core::Debug::LogErrorForVesperReport("Could not load asset " + address + ": " +
                                           std::string(engine::ToString(reply.error)));
      handle->Fail();
      return;
    }
    // Written before the next line moves the body away.
    storage_->Write(CachePath(address), AsBytes(reply.body));
    handle->Succeed(std::make_shared<const std::string>(std::move(reply.body)));
  });
}

void AssetCatalogue::LoadShipped(const std::string& address, const AssetHandle& handle) {
  if (config_.shipped_folder.empty()) {
    handle->Fail();
    return;
  }
  // Read once, on the first shipped load. A catalogue that cannot be read or parsed becomes an
  // empty map and is kept, so later shipped loads fail without reading it again.
  if (!shipped_) {
    std::string text;
    const auto read = engine::ReadWholeFile(config_.shipped_folder / "catalogue.json", text,
                                            config_.max_catalogue_bytes);
    shipped_ = read ? std::map<std::string, CatalogueEntry>{}
                    : ParseAssetCatalogue(text).value_or(std::map<std::string, CatalogueEntry>{});
  }
  auto it = shipped_->find(address);
  std::string bytes;
  // ReadWholeFile gives a true value on error. The end check must stay first, as the other two use
  // the found entry.
  if (it == shipped_->end() ||
      engine::ReadWholeFile(config_.shipped_folder / it->second.file, bytes, config_.max_bytes) ||
      !Matches(it->second, bytes)) {
    handle->Fail();
    return;
  }
  handle->Succeed(std::make_shared<const std::string>(std::move(bytes)));
}

}  // namespace kit
