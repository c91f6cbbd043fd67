/*
 * Sends events and commands through client_ and keeps a record of commands that still wait for a
 * reply. OpCustomCommand adds an entry with its send time, a response seen through
 * SubscribeResponses removes one, and AwaitedReplies counts the recent ones. Events raised with
 * RaiseEvent are not recorded.
 */
#include "wire/messaging/ostrin_client_messaging.h"

#include <algorithm>

namespace core {

namespace {
// The record keeps the latest requests only (a server that never answers some of them).
constexpr std::size_t kMaxAwaited = 256;
}  // namespace

void OstrinClientMessaging::NoteReply(std::uint8_t code) {
  // Replies are matched by code alone and the oldest entry goes first: with 5, 7, 5 awaited, a
  // reply to 5 leaves 7, 5.
  const auto it = std::find_if(awaited_.begin(), awaited_.end(),
                               [code](const Awaited& a) { return a.code == code; });
  if (it != awaited_.end()) awaited_.erase(it);
}

std::size_t OstrinClientMessaging::AwaitedReplies(
    std::chrono::steady_clock::duration within) const {
  const auto since = std::chrono::steady_clock::now() - within;
  return static_cast<std::size_t>(std::count_if(
      awaited_.begin(), awaited_.end(), [since](const Awaited& a) { return a.sent_at >= since; }));
}

bool OstrinClientMessaging::RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) {
  return client_.RaiseEvent(event_code, &content);
}

bool OstrinClientMessaging::OpCustomCommand(std::uint8_t command_code,
                                            ostrin::OstrinHashtable content) {
  // A command the client refuses is not recorded, as no reply will come for it.
  if (!client_.OpCustomCommand(command_code, &content)) return false;
  if (awaited_.size() == kMaxAwaited) awaited_.pop_front();
  awaited_.push_back({command_code, std::chrono::steady_clock::now()});
  return true;
}

engine::Disposable OstrinClientMessaging::SubscribeEvents(EventHandler handler) {
  auto& list = client_.OnEventCall();
  const ostrin::CallbackId id = list.Add(std::move(handler));
  return engine::Disposable([&list, id] { list.Remove(id); });
}

engine::Disposable OstrinClientMessaging::SubscribeResponses(ResponseHandler handler) {
  auto& list = client_.OnResponse();
  const ostrin::CallbackId id =
      list.Add([this, handler = std::move(handler)](const ostrin::OperationResponse& response) {
        // Noted before the handler runs, so the record is up to date even if the handler sends a
        // new command or throws.
        NoteReply(response.operation_code);
        handler(response);
      });
  return engine::Disposable([&list, id] { list.Remove(id); });
}

}  // namespace core
