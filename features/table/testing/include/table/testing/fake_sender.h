#pragma once
// A sender that records every room event the table raised and reads the game actions back
// (moves, takes, readies) as the server would.

#include <cstdint>
#include <vector>

#include "ostrin/hashtable.h"
#include "table/model/bones.h"
#include "wire/messaging/sender.h"

namespace game::testing {

class FakeSender final : public core::ISender {
 public:
  struct Raised {
    std::uint8_t code = 0;
    ostrin::OstrinHashtable content;
  };
  void RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable event_content) override {
    raised.push_back({event_code, std::move(event_content)});
  }
  void OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) override {
    operations.push_back({command_code, std::move(content)});
  }

  // The data tables of the game actions raised with the action code, in order.
  std::vector<ostrin::OstrinHashtable> Actions(int action) const {
    std::vector<ostrin::OstrinHashtable> found;
    for (const Raised& event : raised) {
      const ostrin::Value* code = event.content.Find(ostrin::Value::Byte(0));
      const ostrin::Value* data = event.content.Find(ostrin::Value::Byte(1));
      if (code == nullptr || code->TryGetInt() != action || data == nullptr) continue;
      if (const ostrin::OstrinHashtable* table = data->AsTable()) found.push_back(*table);
    }
    return found;
  }
  std::vector<Move> Moves() const {
    std::vector<Move> moves;
    for (const auto& data : Actions(11)) {
      moves.emplace_back(*data.Get(ostrin::Value::Byte(0)).TryGetInt(),
                         *data.Get(ostrin::Value::Byte(1)).TryGetInt());
    }
    return moves;
  }
  std::vector<int> Takes() const {
    std::vector<int> slots;
    for (const auto& data : Actions(14))
      slots.push_back(*data.Get(ostrin::Value::Byte(0)).TryGetInt());
    return slots;
  }

  std::vector<Raised> raised;
  std::vector<Raised> operations;
};

}  // namespace game::testing
