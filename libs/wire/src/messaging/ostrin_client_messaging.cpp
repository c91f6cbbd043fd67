#include "wire/messaging/ostrin_client_messaging.h"

namespace core {

bool OstrinClientMessaging::RaiseEvent(std::uint8_t event_code, ostrin::OstrinHashtable content) {
  return client_.RaiseEvent(event_code, &content);
}

bool OstrinClientMessaging::OpCustomCommand(std::uint8_t command_code,
                                            ostrin::OstrinHashtable content) {
  return client_.OpCustomCommand(command_code, &content);
}

engine::Disposable OstrinClientMessaging::SubscribeEvents(EventHandler handler) {
  auto& list = client_.OnEventCall();
  const ostrin::CallbackId id = list.Add(std::move(handler));
  return engine::Disposable([&list, id] { list.Remove(id); });
}

engine::Disposable OstrinClientMessaging::SubscribeResponses(ResponseHandler handler) {
  auto& list = client_.OnResponse();
  const ostrin::CallbackId id = list.Add(std::move(handler));
  return engine::Disposable([&list, id] { list.Remove(id); });
}

}  // namespace core
