/*
 * Reads the friends reply, a table with two lists of entry tables, into plain structs. Reading is
 * strict: the first missing key or wrong type throws a Fault through the helpers, and
 * ReadFriendsReply turns it into an error value. The caller thus gets either a complete reply or a
 * message, never partly filled lists. The where text handed down the calls names the place of the
 * bad value.
 */
#include "friends/protocol/friends_reply.h"

#include <string_view>

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"

namespace friends::protocol {
namespace {

// A fault of the reading; caught in ReadFriendsReply only.
struct Fault {
  std::string message;
};

// The returned reference points into the table and is valid only as long as the table is.
const ostrin::Value& Require(const ostrin::OstrinHashtable& table, std::uint8_t key,
                             const std::string& where) {
  const ostrin::Value* value = table.Find(core::HashtableKeys::Key(key));
  if (value == nullptr) throw Fault{where + "key " + std::to_string(key) + " is missing"};
  return *value;
}

[[noreturn]] void WrongType(const ostrin::Value& value, std::uint8_t key, std::string_view wanted,
                            const std::string& where) {
  throw Fault{where + "key " + std::to_string(key) + " holds " +
              std::string(ostrin::ToString(value.Kind())) + ", expected " + std::string(wanted)};
}

std::int32_t Int(const ostrin::OstrinHashtable& table, std::uint8_t key, const std::string& where) {
  const ostrin::Value& value = Require(table, key, where);
  if (auto number = value.TryGetInt()) return *number;
  WrongType(value, key, "an integer that fits 32 bits", where);
}

// Nil is a legal value and gives nullopt, but the key itself must be present; a missing key is
// still a fault.
std::optional<std::string> TextOrNil(const ostrin::OstrinHashtable& table, std::uint8_t key,
                                     const std::string& where) {
  const ostrin::Value& value = Require(table, key, where);
  if (value.IsNull()) return std::nullopt;
  if (const auto* text = value.AsString()) return std::string(*text);
  WrongType(value, key, "a text or nil", where);
}

FriendEntry Entry(const ostrin::Value& value, const std::string& where) {
  const ostrin::OstrinHashtable* table = value.AsTable();
  if (table == nullptr) {
    throw Fault{where + "holds " + std::string(ostrin::ToString(value.Kind())) +
                ", expected a table"};
  }
  FriendEntry entry;
  entry.id = Int(*table, 0, where);
  entry.username = TextOrNil(*table, 1, where);
  entry.avatar = TextOrNil(*table, 2, where);
  entry.level = Int(*table, 3, where);
  const ostrin::Value& is_new = Require(*table, 4, where);
  if (auto flag = is_new.AsBool()) {
    entry.is_new = *flag;
  } else {
    WrongType(is_new, 4, "a boolean", where);
  }
  // The integer is cast as it stands, so code that switches on the status or the relation needs an
  // answer for numbers without an enumerator.
  entry.status = static_cast<FriendStatusType>(Int(*table, 5, where));
  entry.relation = static_cast<FriendRelationType>(Int(*table, 6, where));
  return entry;
}

// Builds the path for messages: a text as the level of the third friend gives "key 1: entry 2: key
// 3 holds ..., expected an integer that fits 32 bits". Faults of the list itself carry no prefix,
// since their message already names the key.
std::vector<FriendEntry> List(const ostrin::OstrinHashtable& payload, std::uint8_t key) {
  const std::string where = "key " + std::to_string(key) + ": ";
  const ostrin::Value& value = Require(payload, key, {});
  const ostrin::ValueArray* array = value.AsArray();
  if (array == nullptr) WrongType(value, key, "an array", {});
  std::vector<FriendEntry> entries;
  entries.reserve(array->size());
  std::size_t index = 0;
  for (const ostrin::Value& item : *array) {
    entries.push_back(Entry(item, where + "entry " + std::to_string(index++) + ": "));
  }
  return entries;
}

}  // namespace

std::variant<FriendsReply, FriendsReplyError> ReadFriendsReply(
    const ostrin::OstrinHashtable& payload) {
  try {
    FriendsReply reply;
    // Both lists are required; an empty array is valid and gives an empty list.
    reply.friends = List(payload, 1);
    reply.requests = List(payload, 2);
    return reply;
  } catch (const Fault& fault) {
    return FriendsReplyError{fault.message};
  }
}

}  // namespace friends::protocol
