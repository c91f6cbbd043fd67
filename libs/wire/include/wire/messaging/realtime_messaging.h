#pragma once
// What the game-level messaging needs of the real-time client: send a room event or a custom
// operation, and hear the room events and operation responses that reach the game. The app
// implements it over the client facade; tests use a fake. Frame loop only.

#include <cstdint>
#include <functional>

#include "engine/disposable.h"
#include "ostrin/hashtable.h"
#include "ostrin/operation_response.h"
#include "ostrin/value.h"

namespace core {

class IRealtimeMessaging {
 public:
  // A custom room event: its code, its content value and the actor number of its sender
  // (0 for the server).
  using EventHandler =
      std::function<void(std::uint8_t event_code, const ostrin::Value& content, int sender_id)>;
  // An operation response handed to the game (the library keeps its own codes).
  using ResponseHandler = std::function<void(const ostrin::OperationResponse& response)>;

  virtual ~IRealtimeMessaging() = default;

  // Raises a room event, reliable, to the room's default receivers. False when it was not
  // queued (not in a room).
  virtual bool RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) = 0;
  // Sends custom operation `command_code`. False when it was not queued (no connection).
  virtual bool OpCustomCommand(std::uint8_t command_code, ostrin::OstrinHashtable content) = 0;

  // Subscriptions last until the returned handle is disposed.
  [[nodiscard]] virtual engine::Disposable SubscribeEvents(EventHandler handler) = 0;
  [[nodiscard]] virtual engine::Disposable SubscribeResponses(ResponseHandler handler) = 0;
};

}  // namespace core
