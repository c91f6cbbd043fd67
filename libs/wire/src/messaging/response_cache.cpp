/*
 * Keeps the latest payload for each ResponseKey and tells the listeners of that key about it.
 * Events and operation responses come in through two subscriptions, are turned into a key, and
 * meet in HandleSingleResponse, which stores first and notifies second, so a listener can read its
 * own response with GetEventResponse. A new payload replaces the old one, and a late listener gets
 * no replay but can still look up the last value.
 */
#include "wire/messaging/response_cache.h"

#include <exception>
#include <string>

#include "core/log/debug.h"
#include "engine/log_mask.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_codes.h"

namespace core {
namespace {

constexpr std::uint8_t kGameActionEvent = Code(GameEvent::EventCode);             // 10
constexpr std::uint8_t kSyncEvent = static_cast<std::uint8_t>(GameAction::Sync);  // 12
constexpr std::uint8_t kInvitationCancelledEvent =
    Code(GameEvent::FriendToGameInvitationCancelled);                                         // 138
constexpr std::uint8_t kKickReasonEvent = static_cast<std::uint8_t>(GameAction::KickReason);  // 139
constexpr std::uint8_t kChatEvent = Code(GameEvent::SendChatMessage);                         // 15
constexpr int kServerActor = 0;

// These codes are accepted from the server actor only. Chat is left out because its messages come
// from other actors.
bool IsGameEvent(std::uint8_t code) {
  return code == kGameActionEvent || code == kSyncEvent || code == kInvitationCancelledEvent ||
         code == kKickReasonEvent;
}

}  // namespace

// The client is taken by reference and not kept alive here, so it must outlive the cache, whose
// destructor still disposes of both subscriptions.
ServerResponseCache::ServerResponseCache(IRealtimeMessaging& client)
    : alive_(std::make_shared<bool>(true)) {
  event_subscription_ =
      client.SubscribeEvents([this](std::uint8_t code, const ostrin::Value& content, int sender) {
        OnEvent(code, content, sender);
      });
  response_subscription_ = client.SubscribeResponses(
      [this](const ostrin::OperationResponse& response) { OnResponse(response); });
}

ServerResponseCache::~ServerResponseCache() {
  event_subscription_.Dispose();
  response_subscription_.Dispose();
}

std::shared_ptr<ResponseWrapper> ServerResponseCache::GetEventResponse(
    const ResponseKey& key) const {
  auto it = responses_cache_.find(key);
  return it == responses_cache_.end() ? nullptr : it->second;
}

void ServerResponseCache::MarkProcessed(const ResponseKey& key) {
  if (auto wrapper = GetEventResponse(key)) wrapper->SetDidProcess(true);
}

void ServerResponseCache::SetEventListener(const ResponseKey& key, EventHandler handler) {
  response_listeners_[key].push_back(std::make_shared<Listener>(Listener{std::move(handler)}));
}

void ServerResponseCache::RemoveEventListener(const ResponseKey& key, const EventHandler& handler) {
  auto it = response_listeners_.find(key);
  if (it == response_listeners_.end()) return;
  Listeners& listeners = it->second;
  // Searches from the newest entry, so if a handler was added twice, one call removes the later
  // one and the earlier stays.
  for (auto entry = listeners.rbegin(); entry != listeners.rend(); ++entry) {
    if ((*entry)->handler.SameAs(handler)) {
      (*entry)->removed = true;  // a delivery in progress skips it from now on
      // The base of a reverse iterator points one element further on. In [A, B, C] with entry at
      // B, entry.base() is C and std::next(entry).base() is B, the one to erase.
      listeners.erase(std::next(entry).base());
      return;
    }
  }
}

engine::Disposable ServerResponseCache::Subscribe(const ResponseKey& key,
                                                  std::function<void()> listener) {
  const std::uintptr_t id = next_subscription_++;
  // A std::function cannot be compared with another, so the cache pointer and a fresh id give the
  // handler an identity that removal can match.
  EventHandler handler(this, id, std::move(listener));
  SetEventListener(key, handler);
  // Lets the Disposable outlive the cache: once alive_ is gone, disposing does nothing instead of
  // using a dead pointer.
  std::weak_ptr<bool> alive = alive_;
  return engine::Disposable([this, alive, key, handler = std::move(handler)] {
    if (!alive.expired()) RemoveEventListener(key, handler);
  });
}

std::size_t ServerResponseCache::ListenerCount(const ResponseKey& key) const {
  auto it = response_listeners_.find(key);
  return it == response_listeners_.end() ? 0 : it->second.size();
}

void ServerResponseCache::OnEvent(std::uint8_t event_code, const ostrin::Value& content,
                                  int sender_id) {
  // Errors in handling stop here and are logged, so they do not travel back into the client's
  // event call.
  try {
    HandleEvent(event_code, content, sender_id);
  } catch (...) {
    Debug::LogExceptionForVesperReport(std::current_exception());
  }
}

void ServerResponseCache::HandleEvent(std::uint8_t event_code, const ostrin::Value& content,
                                      int sender_id) {
  auto table = content.TableRef();
  // Content that is not a table, or has no byte key 0, is dropped without a log entry, whatever
  // the event code.
  if (!table || !table->ContainsKey(HashtableKeys::Byte0)) return;

  if (IsGameEvent(event_code) && sender_id != kServerActor) {
    Debug::LogWarning("Dropped game event " + std::to_string(event_code) + " from actor " +
                      std::to_string(sender_id) + ": game events come only from the server");
    return;
  }

  switch (event_code) {
    case kGameActionEvent: {
      auto action = table->Get(HashtableKeys::Byte0).TryGetInt();
      if (!action) {
        Debug::LogExceptionForVesperReport(
            "Game event 10 with a non-integer action: " +
            engine::ClipForLog(table->Get(HashtableKeys::Byte0).ToString()));
        return;
      }
      const ostrin::Value* data = table->Find(HashtableKeys::Byte1);
      // A null under byte key 1 is accepted as an action without data. A missing entry or one of
      // another type is reported and dropped, and the cache keeps its earlier response.
      if (!data || (!data->IsNull() && !data->AsTable())) {
        Debug::LogExceptionForVesperReport(
            "Game event 10, action " + std::to_string(*action) + ": data is " +
            (data ? engine::ClipForLog(data->ToString()) : std::string("missing")) +
            ", not a table");
        return;
      }
      HandleSingleResponse(data->TableRef(), ResponseKey::ForEvent(kGameActionEvent, *action));
      return;
    }
    case kSyncEvent:
    case kInvitationCancelledEvent:
    case kKickReasonEvent:
      // The event code takes the place of the action, so event 12 is stored under group 10, action
      // 12, the same key as event 10 carrying action 12. Listeners need not know which way it
      // came.
      HandleSingleResponse(table, ResponseKey::ForEvent(kGameActionEvent, event_code));
      return;
    case kChatEvent:
      // Replaces whatever was sent under byte key 2, so the id that listeners read is the one the
      // connection reported.
      table->Set(HashtableKeys::Byte2, ostrin::Value::Int(sender_id));
      HandleSingleResponse(table, ResponseKey::ChatMessage());
      return;
    default:
      return;
  }
}

void ServerResponseCache::OnResponse(const ostrin::OperationResponse& response) {
  HandleSingleResponse(response.parameters, ResponseKey::ForOpCustom(response.operation_code));
}

void ServerResponseCache::HandleGameCommand(int action_code,
                                            std::shared_ptr<ostrin::OstrinHashtable> game_content) {
  HandleSingleResponse(std::move(game_content),
                       ResponseKey::ForEvent(kGameActionEvent, action_code));
}

void ServerResponseCache::HandleSingleResponse(std::shared_ptr<ostrin::OstrinHashtable> payload,
                                               const ResponseKey& key) {
  // A new wrapper is made each time instead of changing the stored one, so code that still holds
  // the earlier pointer keeps its payload.
  responses_cache_[key] = std::make_shared<ResponseWrapper>(std::move(payload), true);
  Invoke(key);
}

void ServerResponseCache::Invoke(const ResponseKey& key) {
  auto it = response_listeners_.find(key);
  if (it == response_listeners_.end() || it->second.empty()) return;
  // The copy shares the Listener objects, so a removal during delivery shows through the removed
  // flag, while a listener added meanwhile waits for the next response.
  const Listeners snapshot = it->second;  // listeners may add or remove listeners
  // Held in a local because the members cannot be read once a listener has destroyed the cache.
  std::weak_ptr<bool> alive = alive_;
  for (const auto& listener : snapshot) {
    if (alive.expired()) return;  // a listener ended the cache itself
    if (listener->removed) continue;
    // Caught for each listener, so one that throws does not keep the later ones from being called.
    try {
      listener->handler();
    } catch (...) {
      Debug::LogExceptionForVesperReport("Listener of " + key.ToString() + " failed",
                                         std::current_exception());
    }
  }
}

}  // namespace core
