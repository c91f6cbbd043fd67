#include "wire/messaging/wait_for_network_event.h"

#include "engine/completion_source.h"

namespace core {
namespace {

struct WaitState {
  engine::TaskCompletionSource<void> source;
  engine::Disposable listener;
  engine::Disposable registration;

  ~WaitState() {
    registration.Dispose();
    listener.Dispose();
  }
};

}  // namespace

engine::Task<void> WaitForNetworkEvent::Execute(engine::CancellationToken token) {
  auto hub = network_events_;
  const ResponseKey key = response_key_;
  auto state = std::make_shared<WaitState>();
  std::weak_ptr<WaitState> weak = state;
  state->listener = hub->Subscribe(key, [weak] {
    if (auto s = weak.lock()) {
      s->listener.Dispose();  // the first firing ends the wait
      s->source.TrySetResult();
    }
  });
  state->registration = token.Register([weak] {
    if (auto s = weak.lock()) {
      s->listener.Dispose();
      s->source.TrySetCanceled();
    }
  });
  // The state lives in this frame; leaving it by any road removes the listener.
  co_await state->source.Task();
}

}  // namespace core
