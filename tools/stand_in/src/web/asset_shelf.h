#pragma once
// The remote assets and the avatar pictures. The catalogue ("catalogue.json" under the asset
// location) lists every asset's address, kind, file, size and MD5; each file is a PNG drawn
// from its address when the service starts. Avatars are drawn from their names, beside a few
// names that misbehave on purpose. Read-only once built, so any thread.

#include <map>
#include <string>
#include <vector>

#include "stand_in/web_types.h"
#include "web/web_reply.h"

namespace stand_in::web {

// The avatar names that misbehave: 404, an empty 200, a body that stalls, an oversized body.
inline constexpr const char* kMissingAvatar = "missing.png";
inline constexpr const char* kEmptyAvatar = "empty.png";
inline constexpr const char* kStalledAvatar = "stall.png";
inline constexpr const char* kOversizedAvatar = "oversized.png";

class AssetShelf {
 public:
  explicit AssetShelf(const std::vector<AssetEntry>& assets);

  // GET kAssetsPath + `rest`: "catalogue.json" or a file the catalogue names.
  WebReply Asset(const std::string& rest) const;
  // GET kAvatarsPath + `name`: NAME.png or NAME.jpg drawn from NAME, or a misbehaving name.
  WebReply Avatar(const std::string& name) const;

  // The file an address is served under, relative to the asset location.
  static std::string FileOf(const AssetEntry& entry);

 private:
  struct File {
    std::string bytes;
    bool missing = false;
    bool slow = false;
  };
  std::map<std::string, File> files_;
  std::string catalogue_;
};

}  // namespace stand_in::web
