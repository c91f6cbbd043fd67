#pragma once
// A stand-in for the real-time client: records what is sent and delivers events and responses
// on demand, as the client's per-frame dispatch would.

#include <cstdint>
#include <memory>
#include <vector>

#include "wire/messaging/realtime_messaging.h"

namespace core::testing_support {

class FakeRealtimeMessaging final : public IRealtimeMessaging {
 public:
  struct Sent {
    bool is_event;
    std::uint8_t code;
    ostrin::OstrinHashtable content;
  };

  // Outside a room events are not queued; without a connection operations are not either.
  bool in_room = true;
  bool connected = true;
  std::vector<Sent> sent;

  bool RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) override {
    if (!in_room) return false;
    sent.push_back({true, event_code, std::move(content)});
    return true;
  }
  bool OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) override {
    if (!connected) return false;
    sent.push_back({false, command_code, std::move(content)});
    return true;
  }
  engine::Disposable SubscribeEvents(EventHandler handler) override {
    auto slot = std::make_shared<EventHandler>(std::move(handler));
    events_.push_back(slot);
    return engine::Disposable([slot] { *slot = nullptr; });
  }
  engine::Disposable SubscribeResponses(ResponseHandler handler) override {
    auto slot = std::make_shared<ResponseHandler>(std::move(handler));
    responses_.push_back(slot);
    return engine::Disposable([slot] { *slot = nullptr; });
  }

  // The codes of the operations sent, in order.
  std::vector<std::uint8_t> SentOperations() const {
    std::vector<std::uint8_t> codes;
    for (const auto& s : sent) {
      if (!s.is_event) codes.push_back(s.code);
    }
    return codes;
  }

  void DeliverEvent(std::uint8_t code, const ostrin::Value& content, int sender) {
    for (auto& handler : Snapshot(events_)) {
      if (*handler) (*handler)(code, content, sender);
    }
  }
  void DeliverResponse(std::uint8_t code, std::shared_ptr<ostrin::OstrinHashtable> parameters,
                       std::int16_t return_code = 0) {
    ostrin::OperationResponse response;
    response.operation_code = code;
    response.parameters = std::move(parameters);
    response.return_code = return_code;
    for (auto& handler : Snapshot(responses_)) {
      if (*handler) (*handler)(response);
    }
  }
  // A response whose parameters are this table.
  void DeliverResponse(std::uint8_t code, ostrin::OstrinHashtable parameters = {}) {
    DeliverResponse(code, std::make_shared<ostrin::OstrinHashtable>(std::move(parameters)));
  }
  std::size_t Subscribers() const {
    std::size_t count = 0;
    for (auto& h : events_) count += *h ? 1 : 0;
    for (auto& h : responses_) count += *h ? 1 : 0;
    return count;
  }

 private:
  // A handler may subscribe more while it runs.
  template <class Slots>
  static Slots Snapshot(const Slots& slots) {
    return slots;
  }

  std::vector<std::shared_ptr<EventHandler>> events_;
  std::vector<std::shared_ptr<ResponseHandler>> responses_;
};

}  // namespace core::testing_support
