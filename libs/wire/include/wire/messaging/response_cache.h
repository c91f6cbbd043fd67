#pragma once
// The response cache and event hub: every room event and operation response that reaches the
// game is turned into a ResponseKey and a payload, the latest payload per key is kept, and the
// listeners of that key are called. Listeners take no arguments: they read the payload back
// from the cache. Frame loop only.
//
// Routing of room events (content must be a table with key 0, else the event is dropped):
//   10  game action: key (Event, 10, content[0] as an integer), payload content[1] (a table
//       or nil; anything else is an error, logged, and the event is lost)
//   12, 138, 139: key (Event, 10, code), payload the whole content
//   15  chat: content[2] := the sender's actor number (int); key (Event, 0, 15)
//   any other code: dropped silently.
// Game events (10, 12, 138, 139) are accepted only from the server (sender actor 0): one
// raised by a player is logged and dropped, so no player can forge a move, a sync, a kick or a
// cancelled invitation.
//
// Every operation response is cached under ForOpCustom(its code), whatever its return code.
//
// Listeners run in registration order. One that throws is logged as a reportable error and
// the listeners after it still get the message. A listener removed while a message is being
// delivered is not called any more; one added meanwhile first hears the next message.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/disposable.h"
#include "ostrin/hashtable.h"
#include "ostrin/operation_response.h"
#include "wire/messaging/event_handler.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_key.h"

namespace core {

class ResponseWrapper {
 public:
  ResponseWrapper(std::shared_ptr<ostrin::OstrinHashtable> value, bool is_successful)
      : value_(std::move(value)), is_successful_(is_successful) {}

  // The payload table; null when the message carried none.
  const std::shared_ptr<ostrin::OstrinHashtable>& Value() const { return value_; }
  bool IsSuccessful() const { return is_successful_; }
  bool DidProcess() const { return did_process_; }
  void SetDidProcess(bool did_process) { did_process_ = did_process; }

 private:
  std::shared_ptr<ostrin::OstrinHashtable> value_;
  bool is_successful_;
  bool did_process_ = false;
};

class IResponseCache {
 public:
  virtual ~IResponseCache() = default;
  // The latest message of the key, or null.
  virtual std::shared_ptr<ResponseWrapper> GetEventResponse(const ResponseKey& key) const = 0;
  // Sets DidProcess on the cached message; nothing when none is cached.
  virtual void MarkProcessed(const ResponseKey& key) = 0;
};

class INetworkEventsHub {
 public:
  virtual ~INetworkEventsHub() = default;
  // Adds a listener after the key's others; the same handler added twice is called twice.
  virtual void SetEventListener(const ResponseKey& key, EventHandler handler) = 0;
  // Removes the last listener of the key with the same identity; nothing when there is none.
  virtual void RemoveEventListener(const ResponseKey& key, const EventHandler& handler) = 0;
  // Adds a listener that lasts until the returned handle is disposed.
  [[nodiscard]] virtual engine::Disposable Subscribe(const ResponseKey& key,
                                                     std::function<void()> listener) = 0;
};

class ServerResponseCache final : public IResponseCache, public INetworkEventsHub {
 public:
  // Subscribes to the client's events and responses until destroyed.
  explicit ServerResponseCache(IRealtimeMessaging& client);
  ServerResponseCache(const ServerResponseCache&) = delete;
  ServerResponseCache& operator=(const ServerResponseCache&) = delete;
  ~ServerResponseCache() override;

  std::shared_ptr<ResponseWrapper> GetEventResponse(const ResponseKey& key) const override;
  void MarkProcessed(const ResponseKey& key) override;
  void SetEventListener(const ResponseKey& key, EventHandler handler) override;
  void RemoveEventListener(const ResponseKey& key, const EventHandler& handler) override;
  [[nodiscard]] engine::Disposable Subscribe(const ResponseKey& key,
                                             std::function<void()> listener) override;

  // The client's callbacks (public so the routing can be driven directly).
  void OnEvent(std::uint8_t event_code, const ostrin::Value& content, int sender_id);
  void OnResponse(const ostrin::OperationResponse& response);
  // Stores the payload under the key, replacing the previous one, and calls its listeners.
  void HandleSingleResponse(std::shared_ptr<ostrin::OstrinHashtable> payload,
                            const ResponseKey& key);
  // The same for a game action's content.
  void HandleGameCommand(int action_code, std::shared_ptr<ostrin::OstrinHashtable> game_content);

  // Listeners registered for the key (removed ones excluded).
  std::size_t ListenerCount(const ResponseKey& key) const;

 private:
  struct Listener {
    EventHandler handler;
    bool removed = false;
  };
  using Listeners = std::vector<std::shared_ptr<Listener>>;

  void HandleEvent(std::uint8_t event_code, const ostrin::Value& content, int sender_id);
  void Invoke(const ResponseKey& key);

  std::unordered_map<ResponseKey, Listeners> response_listeners_;
  std::unordered_map<ResponseKey, std::shared_ptr<ResponseWrapper>> responses_cache_;
  std::uintptr_t next_subscription_ = 1;
  std::shared_ptr<bool> alive_;
  engine::Disposable event_subscription_;
  engine::Disposable response_subscription_;
};

}  // namespace core
