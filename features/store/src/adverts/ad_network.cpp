/*
 * Carries ad network events over to the frame loop. The SDK callback only appends each event to a
 * mutex-guarded inbox; the loop's tick later empties the inbox and calls the handlers in arrival
 * order.
 */
#include "store/adverts/ad_network.h"

#include <algorithm>

namespace store {

MarshalledAdNetwork::MarshalledAdNetwork(std::shared_ptr<IAdNetwork> sdk,
                                         std::shared_ptr<engine::FrameLoop> loop)
    : sdk_(std::move(sdk)), loop_(std::move(loop)) {
  // Captured weakly, so a callback that comes after this object is gone finds no inbox and drops
  // its event.
  std::weak_ptr<Inbox> inbox = inbox_;
  from_sdk_ = sdk_->Subscribe([inbox](const AdNetworkEvent& event) {
    if (auto box = inbox.lock()) {
      std::lock_guard lock(box->mutex);
      box->events.push_back(event);
    }
  });
  // A poll: the network's answers wait for the next tick, however far off.
  tick_ = loop_->Add([this](const engine::FrameTime&) { Drain(); }, "MarshalledAdNetwork",
                     [] { return engine::kNoDeadline; });
}

MarshalledAdNetwork::~MarshalledAdNetwork() {
  tick_.Dispose();
  from_sdk_.Dispose();
}

engine::Disposable MarshalledAdNetwork::Subscribe(
    std::function<void(const AdNetworkEvent&)> handler) {
  auto entry = std::make_shared<std::function<void(const AdNetworkEvent&)>>(std::move(handler));
  handlers_.push_back(entry);
  std::weak_ptr<std::function<void(const AdNetworkEvent&)>> weak = entry;
  return engine::Disposable([this, weak, alive = std::weak_ptr<Inbox>(inbox_)] {
    if (alive.expired()) return;
    const auto target = weak.lock();
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), target), handlers_.end());
  });
}

void MarshalledAdNetwork::Drain() {
  std::vector<AdNetworkEvent> events;
  {
    std::lock_guard lock(inbox_->mutex);
    // Swapping keeps the lock short and lets handlers run without it; events that arrive meanwhile
    // wait for the next tick.
    events.swap(inbox_->events);
  }
  for (const auto& event : events) {
    // Copied because a handler may subscribe or dispose while the loop runs.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) (*handler)(event);
  }
}

}  // namespace store
