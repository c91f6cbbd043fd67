/*
 * Turns plain Entry structs into the nested tables of a reply: EntryValue builds one table,
 * ListValue gathers them into an array, and Reply puts two such arrays under byte keys 1 and 2.
 * RecordingSender appends what it is given in call order, to be read once a command has run. RunOf
 * and Ids reduce a command result and a reactive list to plain values that a test can compare.
 */
#pragma once
// Builders of operation-41 replies and a sender that records what the friends commands send.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command.h"
#include "friends/api/friends_data.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/sender.h"

namespace friends::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

struct Entry {
  int id = 0;
  std::optional<std::string> name = "name";
  int status = 0;
  int relation = 2;
  int level = 5;
};

inline Value EntryValue(const Entry& e) {
  OstrinHashtable table;
  table.Set(Value::Byte(0), Value::Int(e.id));
  // An absent name is written as an explicit null, so key 1 is still in the table.
  table.Set(Value::Byte(1), e.name ? Value::String(*e.name) : Value::Null());
  table.Set(Value::Byte(2), Value::String("https://example.org/" + std::to_string(e.id)));
  table.Set(Value::Byte(3), Value::Int(e.level));
  table.Set(Value::Byte(4), Value::Bool(false));
  table.Set(Value::Byte(5), Value::Int(e.status));
  table.Set(Value::Byte(6), Value::Int(e.relation));
  return Value::Table(std::move(table));
}

inline Value ListValue(const std::vector<Entry>& entries) {
  ostrin::ObjectArray items;
  for (const Entry& e : entries) items.push_back(EntryValue(e));
  return Value::Array(std::move(items));
}

inline OstrinHashtable Reply(const std::vector<Entry>& friends,
                             const std::vector<Entry>& requests) {
  // Empty vectors still give both keys, each with an empty array.
  OstrinHashtable reply;
  reply.Set(Value::Byte(1), ListValue(friends));
  reply.Set(Value::Byte(2), ListValue(requests));
  return reply;
}

class RecordingSender final : public core::ISender {
 public:
  struct Sent {
    std::uint8_t code = 0;
    OstrinHashtable content;
  };
  using core::ISender::OpCustomCommand;
  using core::ISender::RaiseEvent;
  void RaiseEvent(std::uint8_t code, OstrinHashtable content) override {
    events.push_back({code, std::move(content)});
  }
  void OpCustomCommand(std::uint8_t code, OstrinHashtable content) override {
    operations.push_back({code, std::move(content)});
  }
  // Covers operations only; raised events have to be read from their own list.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Sent& s : operations) codes.push_back(s.code);
    return codes;
  }
  std::vector<Sent> events;
  std::vector<Sent> operations;
};

// Runs through the command's executor and hands back the result.
inline core::ExecutionResult RunOf(core::IRunnable& runnable) {
  // The callback writes to this local by reference, so the runnable has to call back before Run
  // returns.
  core::ExecutionResult result;
  runnable.Run([&](core::ExecutionResult r) { result = r; });
  return result;
}

inline std::vector<int> Ids(const engine::IReadOnlyReactiveCollection<FriendPtr>& items) {
  std::vector<int> ids;
  for (const FriendPtr& item : items) ids.push_back(item->Id());
  return ids;
}

}  // namespace friends::testing
