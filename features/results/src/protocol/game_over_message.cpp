/*
 * Reads the game-over payload and the game state of a sync from hashtables with byte keys. Faults
 * have two levels: a broken outer frame gives no message at all, while a broken list costs only
 * that list and leaves its reason in the message. The helpers throw Fault to leave nested reading
 * at once, and ReadGameOver catches it, so callers see an empty optional or a fault text.
 */
#include "results/protocol/game_over_message.h"

#include <stdexcept>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace results::protocol {
namespace {

using core::HashtableKeys;

struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Missing means that the key is absent; a key with a nil value is returned as it is. The reference
// points into the table and is valid as long as the table is.
const ostrin::Value& Required(const ostrin::OstrinHashtable& table, const ostrin::Value& key,
                              const char* what) {
  const ostrin::Value* value = table.Find(key);
  if (value == nullptr) throw Fault(std::string(what) + " is missing");
  return *value;
}

int Int(const ostrin::Value& value, const char* what) {
  if (auto v = value.TryGetInt()) return *v;
  throw Fault(std::string(what) + " is not an integer");
}

const ostrin::OstrinHashtable& Table(const ostrin::Value& value, const char* what) {
  if (const auto* table = value.AsTable()) return *table;
  throw Fault(std::string(what) + " is not a table");
}

GameOverEntry ReadEntry(const ostrin::Value& value) {
  const auto& table = Table(value, "a player entry");
  GameOverEntry entry;
  entry.place = Int(Required(table, HashtableKeys::Byte0, "place"), "place");
  entry.score = Int(Required(table, HashtableKeys::Byte1, "score"), "score");
  const auto& rewards = Table(Required(table, HashtableKeys::Byte2, "rewards"), "rewards");
  // The rewards table maps type to amount, so both the key and the value have to be integers.
  for (const auto& [key, amount] : rewards) {
    entry.rewards.emplace_back(static_cast<core::RewardType>(Int(key, "a reward type")),
                               Int(amount, "a reward amount"));
  }
  const auto& pack = Required(table, HashtableKeys::Byte3, "pack name");
  // The key must be there, but its value may be nil for a player without a pack; pack_name then
  // keeps its default.
  if (const auto* name = pack.AsString()) {
    entry.pack_name = *name;
  } else if (!pack.IsNull()) {
    throw Fault("pack name is not text");
  }
  entry.win_boost = Int(Required(table, HashtableKeys::Byte4, "win boost"), "win boost");
  return entry;
}

// Takes a bool or an integer: 0 is false and any other number, such as 1 or -1, is true.
bool Flag(const ostrin::Value& value) {
  if (auto b = value.AsBool()) return *b;
  if (auto i = value.TryGetLong()) return *i != 0;
  throw Fault("the cashback flag is not a bool");
}

}  // namespace

std::optional<GameOverMessage> ReadGameOver(const ostrin::OstrinHashtable* payload) {
  if (payload == nullptr) return std::nullopt;
  const ostrin::Value* result = payload->Find(HashtableKeys::Byte0);
  const ostrin::Value* players = payload->Find(HashtableKeys::Byte1);
  const ostrin::Value* flag = payload->Find(HashtableKeys::Byte2);
  const ostrin::Value* cashback = payload->Find(HashtableKeys::Byte3);
  // All four keys are needed, even when their lists are nil, since nil and absent are treated
  // differently.
  if (!result || !players || !flag || !cashback) return std::nullopt;
  const auto result_value = result->TryGetInt();
  if (!result_value) return std::nullopt;
  // Nil passes this check and becomes a fault of its list further down; a value of another type
  // rejects the whole message.
  const bool players_listed = players->IsNull() || players->AsArray() != nullptr;
  const bool cashback_listed = cashback->IsNull() || cashback->AsArray() != nullptr;
  if (!players_listed || !cashback_listed) return std::nullopt;

  GameOverMessage message;
  message.result = *result_value;
  try {
    message.cashback_offered = Flag(*flag);
  } catch (const Fault&) {
    return std::nullopt;
  }
  try {
    if (players->IsNull()) throw Fault("the player list is nil");
    for (const auto& entry : *players->AsArray()) message.players.push_back(ReadEntry(entry));
  } catch (const Fault& fault) {
    // One bad entry drops the players read before it as well, so the list is complete or empty.
    // The cashback list is still read.
    message.players.clear();
    message.players_fault = fault.what();
  }
  try {
    if (cashback->IsNull()) throw Fault("the cashback list is nil");
    for (const auto& value : *cashback->AsArray()) {
      const auto& table = Table(value, "a cashback entry");
      // The type is under key 0 and the amount under key 2; key 1 is not read.
      message.cashback.push_back(
          {static_cast<core::RewardType>(
               Int(Required(table, HashtableKeys::Byte0, "cashback type"), "cashback type")),
           Int(Required(table, HashtableKeys::Byte2, "cashback amount"), "cashback amount")});
    }
  } catch (const Fault& fault) {
    message.cashback.clear();
    message.cashback_fault = fault.what();
  }
  return message;
}

// Empty for no payload, for no key 10 and for a value that is not an integer, so a caller cannot
// mistake any of them for state 0.
std::optional<int> ReadSyncGameState(const ostrin::OstrinHashtable* payload) {
  if (payload == nullptr) return std::nullopt;
  const ostrin::Value* state = payload->Find(HashtableKeys::Byte10);
  if (state == nullptr) return std::nullopt;
  return state->TryGetInt();
}

}  // namespace results::protocol
