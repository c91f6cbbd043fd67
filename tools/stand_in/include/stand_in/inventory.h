#pragma once
// What the stand-in master does for the inventory: each player's items (packs, chests, bone
// skins, backgrounds, stickers, avatar frames), made from the data file at the player's first
// request, and the inventory's operations: 52 lists them, 53 opens a pack, 60 opens a chest,
// 59 buys a pack for tickets, 50 equips an item. Every change is followed by a fresh
// player-info push (130), and a purchase also by a fresh list (52), since the client reads no
// reply to 59. docs/stand_in.md gives the payloads and the data file.
//
//   stand_in::InventoryData data;
//   stand_in::LoadInventoryData(file, &data, &error);
//   auto inventory = std::make_shared<stand_in::InventoryStandIn>(data, lobby_setup);
//   inventory->Install(server);
//
// Handlers run on the server thread; the public members may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

// Item categories as the wire numbers them.
enum class ItemCategory : int {
  kPacks = 0,
  kChests = 1,
  kBoneSkins = 2,
  kBackgrounds = 3,
  kStickers = 4,
  kAvatars = 5
};

struct InventoryEntry {
  int id = 0;
  ItemCategory category = ItemCategory::kBoneSkins;
  std::string preview;  // the picture's address; for packs and chests also their look
  int count = 0;
  bool selected = false;
  int cost = 0;  // tickets; packs only
};

// A card a pack or a chest may deal: the collection piece it gives.
struct CardEntry {
  int reward_type = 5;
  std::string name;
  int value = 1;
  int required = 5;
  int rarity = 0;
};

struct InventoryData {
  std::vector<InventoryEntry> items;  // a new player's inventory
  std::vector<CardEntry> cards;       // what openings deal, drawn with the seed
  int pack_cards = 5;
  int chest_cards = 3;
  std::uint32_t seed = 7;  // the same seed deals the same cards
};

// Reads inventory.json (docs/stand_in.md): false, with *error set, when it cannot be read.
bool LoadInventoryData(const std::filesystem::path& file, InventoryData* data, std::string* error);

class InventoryStandIn {
 public:
  InventoryStandIn(InventoryData data, std::shared_ptr<LobbySetup> lobby);
  InventoryStandIn(const InventoryStandIn&) = delete;
  InventoryStandIn& operator=(const InventoryStandIn&) = delete;

  void Install(RealtimeServer& server);

  // A granted "_packs" advert: the extra card of the player's latest pack is credited (once).
  // False when none is waiting.
  bool GrantExtraCard(const std::string& user_id);
  // The player's items now (a new player's from the data).
  std::vector<InventoryEntry> Items(const std::string& user_id);
  // The pieces of a card's item the player owns.
  int Pieces(const std::string& user_id, const std::string& card) const;
  // Operation 50 for an inventory item (the collection's stand-in hands other ids here).
  std::optional<OperationAnswer> Equip(const OperationContext& context, const Value& params);

 private:
  struct Player {
    std::vector<InventoryEntry> items;
    std::map<std::string, int> pieces;
    std::optional<CardEntry> extra_card;  // waits for its advert
    std::uint32_t openings = 0;
  };
  // Under mutex_.
  Player& PlayerOf(const std::string& user_id);
  Map ListReply(const Player& player) const;
  std::vector<CardEntry> Draw(Player& player, int item_id, int count);
  Value CardRecord(Player& player, const CardEntry& card, bool with_duplicate);
  void PushPlayerInfo(const std::string& user_id);

  std::optional<OperationAnswer> List(const OperationContext& context);
  std::optional<OperationAnswer> Open(const OperationContext& context, const Value& params,
                                      ItemCategory category);
  std::optional<OperationAnswer> Buy(const OperationContext& context, const Value& params);

  InventoryData data_;
  std::shared_ptr<LobbySetup> lobby_;
  RealtimeServer* server_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, Player> players_;  // by user id
};

}  // namespace stand_in
