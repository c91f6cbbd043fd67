/*
 * Keeps each player's progress and selection for the items of a catalogue and answers the
 * operations that list and toggle them. The catalogue is read from JSON and handed to the
 * constructor; Install then hooks the operations to the server. A player's state is made on first
 * use and guarded by mutex_, which is released before a changed look goes to the lobby and fresh
 * player info is pushed. Ids outside the catalogue are passed to the inventory when there is one.
 */
#include "stand_in/collection.h"

#include <nlohmann/json.hpp>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "collection";
constexpr std::uint8_t kPlayerInfo = 130;
constexpr std::uint8_t kEnable = 50;
constexpr std::uint8_t kInfo = 66;
constexpr int kBoneSkins = 12;
constexpr int kCloths = 13;
constexpr int kFrames = 14;
constexpr int kEmojis = 15;
constexpr int kSeasonal = 2;

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// Empty when the parameters are not a map, key 0 is absent or its value is not an integer.
std::optional<int> ItemId(const Value& params) {
  const Map* map = params.AsMap();
  const Value* id = map ? map->Find(0) : nullptr;
  const auto number = id ? id->AsInt() : std::nullopt;
  if (!number) return std::nullopt;
  return static_cast<int>(*number);
}

}  // namespace

bool ReadCollectionCatalogue(const std::string& text, std::vector<CollectionCatalogueItem>* items,
                             std::string* error) {
  // The false turns parse exceptions off, so bad text arrives as a discarded value and is tested
  // on the next line.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Fail(error, "not a JSON object");
  try {
    std::vector<CollectionCatalogueItem> read;
    // A missing "AllItems" counts as an empty list and succeeds. Items gather in a local vector,
    // so a failure halfway leaves the caller's list as it was.
    for (const auto& object : json.value("AllItems", nlohmann::json::array())) {
      CollectionCatalogueItem item;
      // The id is the one required field: at() throws without it and the whole catalogue is
      // refused. The others fall back to defaults when absent, but a value of the wrong type
      // throws as well.
      item.id = object.at("Id").get<int>();
      item.asset = object.value("AssetName", std::string());
      item.category = object.value("CategoryType", item.category);
      item.unlock = object.value("UnlockType", item.unlock);
      item.required = object.value("RequiredProgress", item.required);
      item.selected = object.value("IsSelected", false);
      read.push_back(std::move(item));
    }
    *items = std::move(read);
    return true;
  } catch (const std::exception& e) {
    return Fail(error, e.what());
  }
}

CollectionStandIn::CollectionStandIn(std::vector<CollectionCatalogueItem> catalogue,
                                     std::shared_ptr<LobbySetup> lobby,
                                     std::shared_ptr<InventoryStandIn> inventory)
    : catalogue_(std::move(catalogue)),
      lobby_(std::move(lobby)),
      inventory_(std::move(inventory)) {}

void CollectionStandIn::Install(RealtimeServer& server) {
  // The server pointer is kept for later pushes and the handlers capture this, so server and
  // collection must both stay alive while operations can run.
  server_ = &server;
  server.SetOperation(
      kInfo, [this](const OperationContext& context, const Value&) { return Info(context); });
  server.SetOperation(kEnable, [this](const OperationContext& context, const Value& params) {
    return Toggle(context, params);
  });
}

const CollectionCatalogueItem* CollectionStandIn::Find(int id) const {
  for (const auto& item : catalogue_) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// Call with mutex_ held, and keep holding it while using the returned reference.
std::map<int, CollectionStandIn::ItemState>& CollectionStandIn::PlayerOf(
    const std::string& user_id) {
  auto [it, made] = players_.try_emplace(user_id);
  // Only a new player gets the catalogue's preselected items; later calls must not undo what the
  // player has chosen since.
  if (made) {
    for (const auto& item : catalogue_) it->second[item.id].selected = item.selected;
  }
  return it->second;
}

CollectionStandIn::ItemState CollectionStandIn::StateOf(const std::string& user_id, int item_id) {
  std::lock_guard lock(mutex_);
  return PlayerOf(user_id)[item_id];
}

std::optional<OperationAnswer> CollectionStandIn::Info(const OperationContext& context) {
  std::lock_guard lock(mutex_);
  auto& player = PlayerOf(context.user_id);
  Array entries;
  for (const auto& item : catalogue_) {
    // Entries follow the catalogue's order, each with id, progress, selected and recent under keys
    // 0 to 3.
    const ItemState& state = player[item.id];
    entries.emplace_back(Map{{0, Value::I32(item.id)},
                             {1, Value::I32(state.progress)},
                             {2, state.selected},
                             {3, state.recent}});
  }
  OperationAnswer answer;
  answer.payload = Map{{0, std::move(entries)}};
  return answer;
}

std::optional<OperationAnswer> CollectionStandIn::Toggle(const OperationContext& context,
                                                         const Value& params) {
  const auto id = ItemId(params);
  const CollectionCatalogueItem* item = id ? Find(*id) : nullptr;
  if (item == nullptr) {
    // The inventory gets the untouched parameters and its answer is returned as it is. Without an
    // inventory the request is refused, with id 0 if none could be read.
    if (inventory_) return inventory_->Equip(context, params);
    OperationAnswer refused;
    refused.payload = Map{{0, true}, {1, Value::I32(id.value_or(0))}};
    return refused;
  }
  std::optional<std::pair<LookSlot, std::string>> look;
  bool refused = false;
  {
    std::lock_guard lock(mutex_);
    auto& player = PlayerOf(context.user_id);
    // This reference stays valid while the loops below index other ids, because inserting into a
    // std::map does not move its elements.
    ItemState& state = player[item->id];
    // A selected item counts as owned whatever its progress. Otherwise progress must reach the
    // requirement, say 3 of 3, and for a kSeasonal item progress never suffices.
    const bool owned =
        state.selected || (item->unlock != kSeasonal && state.progress >= item->required);
    int emojis = 0;
    for (const auto& other : catalogue_) {
      if (other.category == kEmojis && player[other.id].selected) ++emojis;
    }
    // The limit applies only to switching an emoji on; one already selected can be switched off
    // even when the limit is reached.
    if (!owned || (item->category == kEmojis && !state.selected && emojis >= kEmojiLimit)) {
      refused = true;
    } else if (item->category == kEmojis) {
      state.selected = !state.selected;
    } else if (state.selected && item->category == kFrames) {
      // A frame can be taken off by toggling it again, and the empty name passes that on to the
      // lobby. Other non-emoji items stay selected when toggled again; they are only replaced by
      // another of their category.
      state.selected = false;
      look.emplace(LookSlot::kAvatarFrame, std::string());
    } else if (!state.selected) {
      // One item per category: the others are cleared first, then this one is set.
      for (const auto& other : catalogue_) {
        if (other.category == item->category) player[other.id].selected = false;
      }
      state.selected = true;
      state.recent = false;
      if (item->category == kBoneSkins) look.emplace(LookSlot::kBoneSkin, item->asset);
      if (item->category == kCloths) look.emplace(LookSlot::kTableBackground, item->asset);
      if (item->category == kFrames) look.emplace(LookSlot::kAvatarFrame, item->asset);
    }
  }
  OperationAnswer answer;
  // Key 0 is true for a refusal, not for success.
  answer.payload = Map{{0, refused}, {1, Value::I32(item->id)}};
  if (refused) {
    LogInfo(kChannel, "item " + std::to_string(item->id) + " refused");
    return answer;
  }
  // Called after the lock's block has closed, so mutex_ is not held during calls into the lobby
  // and server. The look is set before the push, which reads the player info back from the lobby.
  if (look && lobby_) lobby_->SetLook(context.user_id, look->first, look->second);
  PushPlayerInfo(context.user_id);
  return answer;
}

bool CollectionStandIn::GrantAdvert(const std::string& user_id, int item_id) {
  // An unknown id is turned away before any state is made for it.
  if (Find(item_id) == nullptr) return false;
  {
    std::lock_guard lock(mutex_);
    ItemState& state = PlayerOf(user_id)[item_id];
    // Each advert adds one step of progress without selecting the item; the player must still
    // toggle it.
    ++state.progress;
    state.recent = true;
  }
  return true;
}

std::vector<ChatItem> CollectionStandIn::Stickers(const std::string& user_id,
                                                  const std::vector<ChatItem>& listed) {
  std::lock_guard lock(mutex_);
  auto& player = PlayerOf(user_id);
  std::vector<ChatItem> stickers;
  for (const auto& item : catalogue_) {
    if (item.category != kEmojis || !player[item.id].selected) continue;
    // Starts with the category "collection" and -1 uses; a listed chat item of type 1 with the
    // same key replaces both. If several match, the last one wins.
    ChatItem sticker{1, item.asset, "collection", -1, item.id};
    for (const ChatItem& known : listed) {
      if (known.type != 1 || known.key != item.asset) continue;
      sticker.category = known.category;
      sticker.uses = known.uses;
    }
    stickers.push_back(std::move(sticker));
  }
  return stickers;
}

void CollectionStandIn::PushPlayerInfo(const std::string& user_id) {
  if (server_ == nullptr || !lobby_) return;
  auto info = lobby_->PlayerInfoOf(user_id);
  // No push goes out when the lobby has no info for this user.
  if (!info) return;
  OperationAnswer answer;
  answer.payload = std::move(*info);
  server_->PushNow(SessionSelector::User(user_id, Role::kMaster), kPlayerInfo, std::move(answer));
}

}  // namespace stand_in
