/*
 * Turns a table with small numeric keys into a PlayerInfo, or into an error text that names the
 * offending key. Small readers fetch single values and throw Fault when one is missing or of the
 * wrong type, and Read calls them in rising key order, so the first bad key ends the reading.
 * ReadPlayerInfo is the way in and converts the exception into a returned error. Statistics blocks
 * are treated more gently: a bad block shortens the list without failing the message.
 */
#include "lobby/protocol/player_info.h"

#include <string_view>

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace lobby::protocol {
namespace {

// A fault of the reading stage; caught in ReadPlayerInfo only.
struct Fault {
  std::string message;
};

std::string KeyName(std::uint8_t key) {
  return "key " + std::to_string(key);
}

// The result refers into the table and is valid only as long as the table is. A key that is
// present but holds nil passes, so callers that allow nil test for it themselves.
const ostrin::Value& Require(const ostrin::OstrinHashtable& table, std::uint8_t key,
                             const std::string& where) {
  const ostrin::Value* value = table.Find(core::HashtableKeys::Key(key));
  // For nested tables the prefix ends in a space: "key 16 " with key 1 gives "key 16 key 1 is
  // missing".
  if (value == nullptr) throw Fault{where + KeyName(key) + " is missing"};
  return *value;
}

// The readers end with this call although they must return a value; noreturn tells the compiler
// that control does not come back.
[[noreturn]] void WrongType(const ostrin::Value& value, std::string_view wanted,
                            const std::string& where) {
  throw Fault{where + " holds " + std::string(ostrin::ToString(value.Kind())) + ", expected " +
              std::string(wanted)};
}

std::int32_t Int(const ostrin::OstrinHashtable& table, std::uint8_t key,
                 const std::string& where = {}) {
  const ostrin::Value& value = Require(table, key, where);
  if (auto number = value.AsInt()) return *number;
  WrongType(value, "a 32-bit integer", where + KeyName(key));
}

bool Bool(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value& value = Require(table, key, {});
  // This tests whether the value is a boolean, not whether it is true, so a stored false is
  // returned normally.
  if (auto flag = value.AsBool()) return *flag;
  WrongType(value, "a boolean", KeyName(key));
}

// Text or nil (nothing); anything else is a fault.
std::optional<std::string> TextOrNil(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                     const std::string& where = {}) {
  const ostrin::Value& value = Require(table, key, where);
  if (value.IsNull()) return std::nullopt;
  if (const auto* text = value.AsString()) return *text;
  WrongType(value, "a text", where + KeyName(key));
}

const ostrin::OstrinHashtable& Table(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value& value = Require(table, key, {});
  if (const auto* nested = value.AsTable()) return *nested;
  WrongType(value, "a table", KeyName(key));
}

// The statistics blocks before the first faulty one.
std::vector<GameStatistics> Statistics(const ostrin::OstrinHashtable& table) {
  std::vector<GameStatistics> blocks;
  // Reads keys 0 and 1 and stops at the first block that is missing, is not an integer array or
  // has fewer than two numbers. Stopping keeps a block's position equal to its key: if a bad block
  // 0 were skipped, block 1 would land at index 0 and pass for the other kind.
  for (std::uint8_t entry = 0; entry < 2; ++entry) {
    const ostrin::Value* block = table.Find(core::HashtableKeys::Key(entry));
    const ostrin::IntArray* numbers = block ? block->AsIntArray() : nullptr;
    if (numbers == nullptr || numbers->size() < 2) break;
    blocks.push_back({(*numbers)[0], (*numbers)[1]});
  }
  return blocks;
}

// The numbers are the message's own keys and must agree with the sender. Key 19 is not read, so
// its content has no effect.
PlayerInfo Read(const ostrin::OstrinHashtable& t) {
  PlayerInfo info;
  info.coins = Int(t, 1);
  info.tickets = Int(t, 2);
  {
    const ostrin::Value& value = Require(t, 3, {});
    const ostrin::IntArray* level = value.AsIntArray();
    if (level == nullptr) WrongType(value, "a 32-bit integer array", KeyName(3));
    // A longer array is accepted, and the elements after the third are ignored.
    if (level->size() < 3) {
      throw Fault{KeyName(3) + " holds " + std::to_string(level->size()) + " elements, expected 3"};
    }
    info.level = (*level)[0];
    info.exp_on_level = (*level)[1];
    info.exp_to_next_level = (*level)[2];
  }
  // Nil becomes an empty string, but a missing key is still a fault.
  info.username = TextOrNil(t, 4).value_or("");
  info.avatar_url = TextOrNil(t, 5).value_or("");
  info.acc_type = Int(t, 6);
  info.daily_bonus_timer = Int(t, 7);
  info.free_rewards_timer = Int(t, 8);
  info.free_rewards_level = Int(t, 9);
  info.daily_missions_timer = Int(t, 10);
  // The frame name is nested: key 2 inside the table at key 11. The prefix puts both keys into an
  // error text.
  info.avatar_frame = TextOrNil(Table(t, 11), 2, KeyName(11) + " ").value_or("");
  info.vip_timer = Int(t, 12);
  {
    const ostrin::Value& value = Require(t, 13, {});
    // Nil is valid and leaves the statistics as PlayerInfo initialises them; a value that is
    // neither nil nor a table is a fault.
    if (!value.IsNull()) {
      const auto* statistics = value.AsTable();
      if (statistics == nullptr) WrongType(value, "a table or nil", KeyName(13));
      info.statistics = Statistics(*statistics);
    }
  }
  info.player_id = Int(t, 14);
  info.rate_us = Bool(t, 15);
  {
    const ostrin::OstrinHashtable& badges = Table(t, 16);
    info.inventory_badge = Int(badges, 0, KeyName(16) + " ");
    info.collection_badge = Int(badges, 1, KeyName(16) + " ");
  }
  info.four_player_rooms = Bool(t, 17);
  info.watched_ad_for_tournament_boost = Bool(t, 18);
  // Stays optional, so nil can be told apart from an empty text, unlike the other text fields.
  info.country = TextOrNil(t, 20);
  info.vip_daily_bonus_timer = Int(t, 21);
  return info;
}

}  // namespace

// The caller gets either a complete PlayerInfo or an error, never a half-filled one. Only Fault is
// caught, so other exceptions, such as std::bad_alloc, pass through.
std::variant<PlayerInfo, PlayerInfoError> ReadPlayerInfo(const ostrin::OstrinHashtable* payload) {
  if (payload == nullptr) return PlayerInfoError{"the payload is not a table"};
  try {
    return Read(*payload);
  } catch (const Fault& fault) {
    return PlayerInfoError{fault.message};
  }
}

}  // namespace lobby::protocol
