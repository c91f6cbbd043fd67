#pragma once
// A sender that only records the room events and custom operations it was given, in order.

#include <cstdint>
#include <vector>

#include "ostrin/hashtable.h"
#include "wire/messaging/sender.h"

namespace core::testing_support {

class RecordingSender final : public ISender {
 public:
  struct Sent {
    std::uint8_t code = 0;
    ostrin::OstrinHashtable content;
  };
  using ISender::OpCustomCommand;
  using ISender::RaiseEvent;
  void RaiseEvent(std::uint8_t code, ostrin::OstrinHashtable content) override {
    events.push_back({code, std::move(content)});
  }
  void OpCustomCommand(std::uint8_t code, ostrin::OstrinHashtable content) override {
    operations.push_back({code, std::move(content)});
  }

  std::vector<Sent> events;
  std::vector<Sent> operations;
};

}  // namespace core::testing_support
