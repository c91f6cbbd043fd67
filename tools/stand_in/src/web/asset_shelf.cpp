/*
 * Draws the asset files up front and avatars on request, and wraps both as web replies. The
 * constructor paints and encodes each entry, stores the bytes under the path from FileOf and
 * writes the same path into the catalogue, so a client can follow a catalogue entry straight to
 * Asset. Avatar keeps no state and derives its picture from the requested name.
 */
#include "web/asset_shelf.h"

#include <cctype>

#include "web/image_encoding.h"
#include "web/md5.h"

namespace stand_in::web {
namespace {

// A multiple of 8, so EncodeJpeg, which rounds up to whole blocks, keeps the same size as the PNG.
constexpr int kAvatarSize = 96;

bool EndsWith(const std::string& text, const std::string& tail) {
  // The length check comes first because the subtraction would wrap around for a text shorter than
  // the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Names drawn as avatars: letters, digits, "-" and "_" only, so a name never reaches a path.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  // Iterating as unsigned char keeps isalnum defined for bytes above 127.
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

WebReply Picture(std::string bytes, const char* type) {
  WebReply reply;
  reply.content_type = type;
  reply.body = std::move(bytes);
  return reply;
}

WebReply NotFound() {
  WebReply reply;
  reply.status = 404;
  reply.content_type = "text/plain";
  reply.body = "not found";
  return reply;
}

}  // namespace

// Folds the address to lower case and replaces other characters with an underscore, so "Cards/Red
// 1" of kind "deck" becomes "deck/cards_red_1.png". Addresses of one kind must stay distinct after
// this folding.
std::string AssetShelf::FileOf(const AssetEntry& entry) {
  std::string name;
  for (unsigned char c : entry.address) {
    name.push_back(std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(std::tolower(c))
                                                           : '_');
  }
  return entry.kind + "/" + name + ".png";
}

AssetShelf::AssetShelf(const std::vector<AssetEntry>& assets) {
  nlohmann::json list = nlohmann::json::array();
  for (const AssetEntry& entry : assets) {
    File file;
    file.missing = entry.missing;
    file.slow = entry.slow;
    file.bytes = EncodePng(entry.width, entry.height,
                           entry.kind == "table_cloth"
                               ? ClothPicture(entry.address, entry.width, entry.height)
                               : NamedPicture(entry.address, entry.width, entry.height));
    const std::string path = FileOf(entry);
    nlohmann::json item = {{"address", entry.address},
                           {"kind", entry.kind},
                           {"file", path},
                           {"width", entry.width},
                           {"height", entry.height}};
    // A missing asset is still listed, but without size and hash, and Asset answers 404 for it.
    if (!entry.missing) {
      item["bytes"] = file.bytes.size();
      item["md5"] = Md5Hex(file.bytes);
    }
    list.push_back(std::move(item));
    // The bytes are moved away here, so the size and hash above must be taken first.
    files_[path] = std::move(file);
  }
  catalogue_ = nlohmann::json{{"version", 1}, {"assets", list}}.dump(1);
}

// The name is looked up as a key in files_, so a path that was not built by the constructor gives
// 404.
WebReply AssetShelf::Asset(const std::string& rest) const {
  if (rest == "catalogue.json") {
    WebReply reply;
    reply.body = catalogue_;
    return reply;
  }
  const auto found = files_.find(rest);
  if (found == files_.end() || found->second.missing) return NotFound();
  WebReply reply = Picture(found->second.bytes, "image/png");
  if (found->second.slow) reply.kind = WebReply::Kind::kSlow;
  return reply;
}

WebReply AssetShelf::Avatar(const std::string& name) const {
  // The special names are tested before the suffix loop, since they also end in .png and would
  // otherwise be drawn as ordinary avatars.
  if (name == kMissingAvatar) return NotFound();
  if (name == kEmptyAvatar) return Picture("", "image/png");
  const auto painter = [](const std::string& base) {
    return NamedPicture(base, kAvatarSize, kAvatarSize);
  };
  if (name == kStalledAvatar || name == kOversizedAvatar) {
    WebReply reply = Picture(EncodePng(kAvatarSize, kAvatarSize, painter(name)), "image/png");
    reply.kind = name == kStalledAvatar ? WebReply::Kind::kStall : WebReply::Kind::kOversized;
    return reply;
  }
  for (const auto& [suffix, type] :
       {std::pair{".png", "image/png"}, std::pair{".jpg", "image/jpeg"}}) {
    if (!EndsWith(name, suffix)) continue;
    const std::string base = name.substr(0, name.size() - std::string(suffix).size());
    // Rejects an empty base, as in ".png", and bases with dots or slashes. Leaving the loop leads
    // to the 404 below.
    if (!IsPlainName(base)) break;
    return Picture(std::string(type) == "image/png"
                       ? EncodePng(kAvatarSize, kAvatarSize, painter(base))
                       : EncodeJpeg(kAvatarSize, kAvatarSize, painter(base)),
                   type);
  }
  return NotFound();
}

}  // namespace stand_in::web
