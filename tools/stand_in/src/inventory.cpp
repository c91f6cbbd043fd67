/*
 * Answers the server's operations for listing, opening, buying and equipping items, and keeps each
 * user's items, card pieces and draw counter in memory. A user's state is copied from the loaded
 * catalogue the first time an operation needs it, and mutex_ guards it from then on. Tickets,
 * looks and player info belong to the lobby, which may be absent. Operations change the state and
 * build the reply under the lock, then push fresh player info once it is released. Install has to
 * run before anything can be pushed, because it stores the server.
 */
#include "stand_in/inventory.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "inventory";
// Only pushed, with no handler registered here; kList is both answered and pushed.
constexpr std::uint8_t kPlayerInfo = 130;
constexpr std::uint8_t kEquip = 50;
constexpr std::uint8_t kList = 52;
constexpr std::uint8_t kOpenPack = 53;
constexpr std::uint8_t kBuyPack = 59;
constexpr std::uint8_t kOpenChest = 60;

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// Gives nothing when the parameters are no map, lack key 0 or hold no integer there. Callers treat
// that as an id that matches no item, so a malformed request ends as an ordinary refusal.
std::optional<int> ItemId(const Value& params) {
  const Map* map = params.AsMap();
  const Value* id = map ? map->Find(0) : nullptr;
  const auto number = id ? id->AsInt() : std::nullopt;
  if (!number) return std::nullopt;
  return static_cast<int>(*number);
}

// Packs and chests are used up by opening and cannot be equipped; items of the other categories
// can be worn and are not spent.
bool Consumable(ItemCategory category) {
  return category == ItemCategory::kPacks || category == ItemCategory::kChests;
}

Value Reward(int type, const std::string& name, int value) {
  return Map{{0, Value::I32(type)}, {1, name}, {2, Value::I32(value)}};
}

}  // namespace

// Fills a local object and moves it out last, so on failure the caller's data is unchanged.
bool LoadInventoryData(const std::filesystem::path& file, InventoryData* data, std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read " + file.string());
  // The last argument turns parse exceptions off: broken text yields a discarded value, which the
  // check below handles together with a root that is not an object.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return Fail(error, file.string() + " is not a JSON object");
  }
  try {
    InventoryData read;
    for (const auto& item : json.value("items", nlohmann::json::array())) {
      InventoryEntry entry;
      entry.id = item.at("id").get<int>();
      const int category = item.at("category").get<int>();
      // The range is checked before the cast, which would accept any integer; a category of 6
      // rejects the whole file.
      if (category < 0 || category > 5) return Fail(error, file.string() + ": bad category");
      entry.category = static_cast<ItemCategory>(category);
      entry.preview = item.value("preview", std::string());
      // An item without a count is owned once, and one without a cost gets 0, which Buy treats as
      // not for sale.
      entry.count = item.value("count", 1);
      entry.selected = item.value("selected", false);
      entry.cost = item.value("cost", 0);
      read.items.push_back(std::move(entry));
    }
    for (const auto& card : json.value("cards", nlohmann::json::array())) {
      CardEntry entry;
      entry.reward_type = card.value("reward_type", entry.reward_type);
      entry.name = card.at("name").get<std::string>();
      entry.value = card.value("value", entry.value);
      entry.required = card.value("required", entry.required);
      entry.rarity = card.value("rarity", entry.rarity);
      read.cards.push_back(std::move(entry));
    }
    // Settings missing from the file keep the values InventoryData starts with.
    read.pack_cards = json.value("pack_cards", read.pack_cards);
    read.chest_cards = json.value("chest_cards", read.chest_cards);
    read.seed = json.value("seed", read.seed);
    *data = std::move(read);
    return true;
  } catch (const std::exception& e) {
    return Fail(error, file.string() + ": " + e.what());
  }
}

InventoryStandIn::InventoryStandIn(InventoryData data, std::shared_ptr<LobbySetup> lobby)
    : data_(std::move(data)), lobby_(std::move(lobby)) {}

// The handlers capture this object by plain pointer, so it must live as long as the server can
// call them. Packs and chests share Open, each with its category fixed here.
void InventoryStandIn::Install(RealtimeServer& server) {
  server_ = &server;
  server.SetOperation(kList, [this](const OperationContext& c, const Value&) { return List(c); });
  server.SetOperation(kOpenPack, [this](const OperationContext& c, const Value& p) {
    return Open(c, p, ItemCategory::kPacks);
  });
  server.SetOperation(kOpenChest, [this](const OperationContext& c, const Value& p) {
    return Open(c, p, ItemCategory::kChests);
  });
  server.SetOperation(kBuyPack,
                      [this](const OperationContext& c, const Value& p) { return Buy(c, p); });
  server.SetOperation(kEquip,
                      [this](const OperationContext& c, const Value& p) { return Equip(c, p); });
}

// Call with mutex_ held, and keep holding it while the reference is in use. A new user gets a
// private copy of the catalogue items, so counts and selections change for that user alone.
InventoryStandIn::Player& InventoryStandIn::PlayerOf(const std::string& user_id) {
  auto found = players_.find(user_id);
  if (found == players_.end()) {
    Player player;
    player.items = data_.items;
    found = players_.emplace(user_id, std::move(player)).first;
  }
  return found->second;
}

// Returns a copy made under the lock, and creates the user's state if there is none yet.
std::vector<InventoryEntry> InventoryStandIn::Items(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  return PlayerOf(user_id).items;
}

// Unlike Items, this creates nothing: an unknown user or a card never drawn counts as 0.
int InventoryStandIn::Pieces(const std::string& user_id, const std::string& card) const {
  std::lock_guard lock(mutex_);
  auto player = players_.find(user_id);
  if (player == players_.end()) return 0;
  auto pieces = player->second.pieces.find(card);
  return pieces == player->second.pieces.end() ? 0 : pieces->second;
}

// Call with mutex_ held, since it reads the player's live items. Items whose count has dropped to
// 0 are listed too.
Map InventoryStandIn::ListReply(const Player& player) const {
  Array records;
  for (const InventoryEntry& item : player.items) {
    Map record;
    record.Set(0, Value::I32(item.id));
    record.Set(1, Value::I32(static_cast<int>(item.category)));
    // 0 marks packs and chests, 1 the items that can be equipped.
    record.Set(2, Value::I32(Consumable(item.category) ? 0 : 1));
    record.Set(3, item.preview);
    record.Set(4, item.selected);
    record.Set(5, false);
    record.Set(6, Value::I32(item.count));
    record.Set(7, true);
    record.Set(8, Value::I32(item.cost));
    records.push_back(std::move(record));
  }
  return Map{{1, std::move(records)}};
}

// A linear congruential draw over the catalogue: one seed, one player's n-th opening and one
// item always give the same cards.
std::vector<CardEntry> InventoryStandIn::Draw(Player& player, int item_id, int count) {
  std::vector<CardEntry> cards;
  // Leaves before the counter moves, and keeps the modulo below from dividing by zero.
  if (data_.cards.empty()) return cards;
  std::uint32_t state =
      data_.seed * 2654435761u + player.openings * 40503u + static_cast<std::uint32_t>(item_id);
  // Counts draws, so the next one starts from another state. Opening a pack draws twice, for its
  // cards and for the extra one, and so advances this by two; a chest advances it by one.
  ++player.openings;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat after short periods in this kind of generator. A
    // state of 2560 becomes 10, and with 4 cards picks index 2. One draw can return the same card
    // more than once.
    cards.push_back(data_.cards[(state >> 8) % data_.cards.size()]);
  }
  return cards;
}

// Credits the card and reports the count from before the credit, so records must be made in draw
// order: two equal cards of value 5 report 0 and then 5. Packs ask for the duplicate entry, chests
// do not. It looks at the earlier count alone: with 10 required, 10 pieces before gives 50 coins,
// but 8 before gives 0 even if this card passes the mark.
Value InventoryStandIn::CardRecord(Player& player, const CardEntry& card, bool with_duplicate) {
  int& pieces = player.pieces[card.name];
  const int before = pieces;
  pieces += card.value;
  Map record{{0, Reward(card.reward_type, card.name, card.value)},
             {1, Value::I32(before)},
             {2, Value::I32(card.required)},
             {3, Value::I32(card.rarity)}};
  // A piece beyond a collected item is paid in coins.
  if (with_duplicate) record.Set(4, Reward(0, "coins", before >= card.required ? 50 : 0));
  return record;
}

// Does nothing before Install, without a lobby or when the lobby has no info for the user. Callers
// release mutex_ first.
void InventoryStandIn::PushPlayerInfo(const std::string& user_id) {
  if (server_ == nullptr || !lobby_) return;
  auto info = lobby_->PlayerInfoOf(user_id);
  if (!info) return;
  OperationAnswer answer;
  answer.payload = std::move(*info);
  server_->PushNow(SessionSelector::User(user_id, Role::kMaster), kPlayerInfo, std::move(answer));
}

std::optional<OperationAnswer> InventoryStandIn::List(const OperationContext& context) {
  std::lock_guard lock(mutex_);
  OperationAnswer answer;
  answer.payload = ListReply(PlayerOf(context.user_id));
  return answer;
}

// Spends one item, draws its cards and credits them. A refusal answers with false under key 0 and
// changes no counts or pieces.
std::optional<OperationAnswer> InventoryStandIn::Open(const OperationContext& context,
                                                      const Value& params, ItemCategory category) {
  const auto id = ItemId(params);
  OperationAnswer answer;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(context.user_id);
    InventoryEntry* item = nullptr;
    for (auto& entry : player.items) {
      // The category has to match as well as the id, so a chest's id sent to the pack operation is
      // refused.
      if (id && entry.id == *id && entry.category == category) item = &entry;
    }
    if (item == nullptr || item->count <= 0) {
      LogInfo(kChannel, "open refused for item " + std::to_string(id.value_or(-1)));
      answer.payload = Map{{0, false}};
      return answer;
    }
    // The entry stays in the list at 0, where the check above refuses it and Buy can raise it
    // again.
    --item->count;
    const bool pack = category == ItemCategory::kPacks;
    Array cards;
    for (const CardEntry& card :
         Draw(player, item->id, pack ? data_.pack_cards : data_.chest_cards)) {
      cards.push_back(CardRecord(player, card, pack));
    }
    Map payload{{0, true}};
    if (pack) {
      payload.Set(1, Value::I32(item->id));
      payload.Set(2, std::move(cards));
      // The extra card is shown now and credited once its advert is granted.
      auto extra = Draw(player, item->id, 1);
      // Replaces an extra card still waiting from an earlier pack; only the latest can be granted.
      player.extra_card = extra.empty() ? std::nullopt : std::optional(extra[0]);
      if (player.extra_card) {
        // Read after the pack's own cards were credited, so it includes them. The extra card's
        // value is not added here; GrantExtraCard does that.
        const int before = player.pieces[player.extra_card->name];
        const CardEntry& card = *player.extra_card;
        payload.Set(3, Map{{0, Reward(card.reward_type, card.name, card.value)},
                           {1, Value::I32(before)},
                           {2, Value::I32(card.required)},
                           {3, Value::I32(card.rarity)},
                           {4, Reward(0, "coins", 0)}});
      }
    } else {
      // Chests use other keys than packs: the preview under 1 and the cards under 3, where a pack
      // has its extra card.
      payload.Set(1, item->preview);
      payload.Set(3, std::move(cards));
    }
    answer.payload = std::move(payload);
  }
  PushPlayerInfo(context.user_id);
  return answer;
}

// Clearing the card after crediting it makes the grant work once per pack; a second call returns
// false, as does one for an unknown user.
bool InventoryStandIn::GrantExtraCard(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  auto found = players_.find(user_id);
  if (found == players_.end() || !found->second.extra_card) return false;
  Player& player = found->second;
  player.pieces[player.extra_card->name] += player.extra_card->value;
  player.extra_card.reset();
  return true;
}

// A sale needs a priced pack with this id, a lobby that knows the user and enough tickets. The
// pack is only added to the count; opening it is a separate operation.
std::optional<OperationAnswer> InventoryStandIn::Buy(const OperationContext& context,
                                                     const Value& params) {
  const auto id = ItemId(params);
  bool bought = false;
  Map list;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(context.user_id);
    for (auto& item : player.items) {
      if (!id || item.id != *id || item.category != ItemCategory::kPacks || item.cost <= 0) {
        continue;
      }
      const auto owner = lobby_ ? lobby_->Player(context.user_id) : std::nullopt;
      // A pack costing 3 is sold to a user with 3 tickets or more, and 2 tickets are refused. The
      // lobby is called with mutex_ held here, so the payment and the higher count come before any
      // other operation sees the items.
      if (owner && owner->tickets >= item.cost) {
        lobby_->AddToBalance(context.user_id, 1, -item.cost);
        ++item.count;
        bought = true;
      }
    }
    // Built after the change and still under the lock, so it shows the new count.
    list = ListReply(player);
  }
  LogInfo(kChannel, std::string(bought ? "sold" : "refused to sell") + " pack " +
                        std::to_string(id.value_or(-1)));
  if (bought) PushPlayerInfo(context.user_id);
  // The client reads no reply to a purchase: the fresh list clears its mark either way.
  if (server_ != nullptr) {
    OperationAnswer fresh;
    fresh.payload = std::move(list);
    server_->PushNow(SessionSelector::User(context.user_id, Role::kMaster), kList,
                     std::move(fresh));
  }
  return OperationAnswer{};
}

// Selects an owned item within its category, then passes its preview to the lobby if the category
// has a look slot.
std::optional<OperationAnswer> InventoryStandIn::Equip(const OperationContext& context,
                                                       const Value& params) {
  const auto id = ItemId(params);
  std::optional<InventoryEntry> equipped;
  {
    std::lock_guard lock(mutex_);
    Player& player = PlayerOf(context.user_id);
    for (const auto& item : player.items) {
      // Copies the entry, because it is still needed after the lock is released.
      if (id && item.id == *id && !Consumable(item.category) && item.count > 0) equipped = item;
    }
    if (equipped) {
      for (auto& item : player.items) {
        // Keeps one choice per category: the items with this id are selected, the others in the
        // category are cleared, and other categories are untouched.
        if (item.category == equipped->category) item.selected = item.id == equipped->id;
      }
    }
  }
  OperationAnswer answer;
  // Key 0 is true on failure here, the reverse of the reply to an opening.
  answer.payload = Map{{0, !equipped}, {1, Value::I32(id.value_or(0))}};
  if (!equipped) return answer;
  // An equippable item outside these three categories is still selected, but no look is set in the
  // lobby.
  std::optional<LookSlot> slot;
  if (equipped->category == ItemCategory::kBoneSkins) slot = LookSlot::kBoneSkin;
  if (equipped->category == ItemCategory::kBackgrounds) slot = LookSlot::kTableBackground;
  if (equipped->category == ItemCategory::kAvatars) slot = LookSlot::kAvatarFrame;
  if (slot && lobby_) lobby_->SetLook(context.user_id, *slot, equipped->preview);
  PushPlayerInfo(context.user_id);
  return answer;
}

}  // namespace stand_in
