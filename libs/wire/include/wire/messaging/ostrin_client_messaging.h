#pragma once
// The game-level messaging over the real-time client: the app's IRealtimeMessaging. Frame loop
// only. Room events are raised reliably to the room's default receivers; the client refuses
// (false, with its own warning) outside a room or without a connection.

#include <chrono>
#include <cstddef>
#include <deque>

#include "ostrin/ostrin_client.h"
#include "wire/messaging/realtime_messaging.h"

namespace core {

class OstrinClientMessaging final : public IRealtimeMessaging {
 public:
  // The client must outlive this object and every subscription it handed out.
  explicit OstrinClientMessaging(ostrin::OstrinClient& client) : client_(client) {}

  // Custom operations sent less than `within` of wall time ago whose reply (a response of the
  // same code, seen by the response subscription: the game has one) has not arrived: what a
  // test's clock must not outrun.
  std::size_t AwaitedReplies(std::chrono::steady_clock::duration within) const;

  bool RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) override;
  bool OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) override;
  [[nodiscard]] engine::Disposable SubscribeEvents(EventHandler handler) override;
  [[nodiscard]] engine::Disposable SubscribeResponses(ResponseHandler handler) override;

 private:
  struct Awaited {
    std::uint8_t code;
    std::chrono::steady_clock::time_point sent_at;
  };

  void NoteReply(std::uint8_t code);

  ostrin::OstrinClient& client_;
  std::deque<Awaited> awaited_;
};

}  // namespace core
