#pragma once
// What the stand-in master does for the collection screen: each player's progress, selection
// and new marks for the catalogue of collection_items.json (the 148 reply), made at the
// player's first request. 66 lists them; 50 with a catalogue id toggles the item (one in use
// per category, eight emojis at most; a locked item is refused), a bone skin, cloth or frame
// becoming the player's look (player-info key 11, the rooms' "frame" property) and an emoji
// change the chat set-up (58) that follows; 50 with any other id is the inventory's. A granted
// "_collection_item_{id}" advert adds one to that item's progress. Every change is followed by
// a fresh player-info push (130). docs/stand_in.md gives the payloads.
//
// Handlers run on the server thread; the public members may be called from any thread.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/game_rooms.h"
#include "stand_in/inventory.h"
#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

struct CollectionCatalogueItem {
  int id = 0;
  std::string asset;
  int category = 12;  // 12 bone skins, 13 cloths, 14 frames, 15 emojis
  int unlock = 0;     // 0 by progress, 1 by adverts, 2 seasonal (never by progress)
  int required = 0;
  bool selected = false;  // a new player's
};

// The catalogue of the configuration's JSON text ({"AllItems": [...]}); false, with *error,
// when it does not read.
bool ReadCollectionCatalogue(const std::string& json, std::vector<CollectionCatalogueItem>* items,
                             std::string* error);

class CollectionStandIn {
 public:
  static constexpr int kEmojiLimit = 8;

  CollectionStandIn(std::vector<CollectionCatalogueItem> catalogue,
                    std::shared_ptr<LobbySetup> lobby, std::shared_ptr<InventoryStandIn> inventory);
  CollectionStandIn(const CollectionStandIn&) = delete;
  CollectionStandIn& operator=(const CollectionStandIn&) = delete;

  void Install(RealtimeServer& server);

  // One step of progress for the item; false when the catalogue has no such id.
  bool GrantAdvert(const std::string& user_id, int item_id);
  // The player's chosen emojis as chat stickers, in catalogue order; `listed` gives the chat
  // data's own entry of a key (its category and uses), when it has one.
  std::vector<ChatItem> Stickers(const std::string& user_id, const std::vector<ChatItem>& listed);

  struct ItemState {
    int progress = 0;
    bool selected = false;
    bool recent = false;
  };
  ItemState StateOf(const std::string& user_id, int item_id);

 private:
  // Under mutex_.
  std::map<int, ItemState>& PlayerOf(const std::string& user_id);
  const CollectionCatalogueItem* Find(int id) const;
  void PushPlayerInfo(const std::string& user_id);
  std::optional<OperationAnswer> Info(const OperationContext& context);
  std::optional<OperationAnswer> Toggle(const OperationContext& context, const Value& params);

  std::vector<CollectionCatalogueItem> catalogue_;
  std::shared_ptr<LobbySetup> lobby_;
  std::shared_ptr<InventoryStandIn> inventory_;
  RealtimeServer* server_ = nullptr;
  std::mutex mutex_;
  std::map<std::string, std::map<int, ItemState>> players_;  // by user id
};

}  // namespace stand_in
