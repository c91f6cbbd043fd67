#pragma once
// The game-level messaging over the real-time client: the app's IRealtimeMessaging. Frame loop
// only. Room events are raised reliably to the room's default receivers; the client refuses
// (false, with its own warning) outside a room or without a connection.

#include "ostrin/ostrin_client.h"
#include "wire/messaging/realtime_messaging.h"

namespace core {

class OstrinClientMessaging final : public IRealtimeMessaging {
 public:
  // The client must outlive this object and every subscription it handed out.
  explicit OstrinClientMessaging(ostrin::OstrinClient& client) : client_(client) {}

  bool RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) override;
  bool OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) override;
  [[nodiscard]] engine::Disposable SubscribeEvents(EventHandler handler) override;
  [[nodiscard]] engine::Disposable SubscribeResponses(ResponseHandler handler) override;

 private:
  ostrin::OstrinClient& client_;
};

}  // namespace core
