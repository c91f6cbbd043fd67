/*
 * Performs one network operation as a coroutine by waiting for its event and then taking the reply
 * from the response cache. Failures are logged or swallowed and leave the result null, so callers
 * test a pointer instead of catching.
 */
#include "reply_exchange.h"

#include "engine/log.h"
#include "engine/task_delays.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/wait_for_network_event.h"

namespace rewards::wheel {

engine::Task<std::shared_ptr<core::ResponseWrapper>> RequestReply(ReplyExchange exchange,
                                                                  core::MasterCode code,
                                                                  core::ResponseKey key,
                                                                  engine::CancellationToken token) {
  auto linked = engine::CancellationSource::CreateLinked({token});
  std::shared_ptr<core::ResponseWrapper> reply;
  try {
    // The wait is set up before the send; otherwise a reply that came at once could be missed.
    core::WaitForNetworkEvent wait(exchange.events, key);
    auto arrived = wait.Execute(linked.Token());
    exchange.sender.OpCustomCommand(code, core::NetworkRequestFactory::Empty());
    co_await engine::WithTimeout(exchange.loop, std::move(arrived), exchange.timeout);
    reply = exchange.responses.GetEventResponse(key);
    // The event only tells that something arrived; the cached reply may still be marked as failed.
    if (reply && !reply->IsSuccessful()) reply = nullptr;
  } catch (const engine::TaskTimedOut&) {
    engine::Log::Channel("wheel").Info("No reply to operation {} in time", core::Code(code));
  } catch (const engine::TaskCancelled&) {
  } catch (const std::exception& error) {
    engine::Log::Channel("wheel").Error("Operation {} failed: {}", core::Code(code), error.what());
  }
  // After a time-out the wait could still be pending, and cancelling the linked source ends it
  // without touching the caller's token.
  linked.Cancel();
  co_return reply;
}

}  // namespace rewards::wheel
