#pragma once
// The one way features send: raise a room event or send a custom operation, with a code and a
// byte-keyed payload. Fire and forget: nothing is reported to the caller, a reply arrives as an
// operation response of the same code through the response cache, and a caller that waits
// for it keeps a time-out of its own. Frame loop only.

#include <cstdint>
#include <memory>

#include "ostrin/hashtable.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/realtime_messaging.h"

namespace core {

class ISender {
 public:
  virtual ~ISender() = default;
  virtual void RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable event_content) = 0;
  virtual void OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) = 0;

  void RaiseEvent(GameEvent code, ostrin::OstrinHashtable content) {
    RaiseEvent(Code(code), std::move(content));
  }
  void OpCustomCommand(MasterCode code, ostrin::OstrinHashtable content) {
    OpCustomCommand(Code(code), std::move(content));
  }
};

class Sender final : public ISender {
 public:
  explicit Sender(std::shared_ptr<IRealtimeMessaging> client) : client_(std::move(client)) {}

  using ISender::OpCustomCommand;
  using ISender::RaiseEvent;
  // Outside a room (or without a connection) the client logs and sends nothing.
  void RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable event_content) override;
  void OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) override;

 private:
  std::shared_ptr<IRealtimeMessaging> client_;
};

}  // namespace core
