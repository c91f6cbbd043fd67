/*
 * Lets a test drive code that depends on the response cache or the network event hub without a
 * connection. All three maps share one index made of the key's kind, group and action codes, so
 * separate key objects with equal codes meet in the same entry. Push runs everything before it
 * returns, listeners first and handlers after.
 */
#pragma once
// A response cache the test fills by hand: Push() caches a payload under a key and calls the
// key's listeners and handlers, as the real cache does for an arrival.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "wire/messaging/response_cache.h"

namespace lobby::testing {

class FakeResponseCache final : public core::IResponseCache, public core::INetworkEventsHub {
 public:
  void Push(const core::ResponseKey& key, std::shared_ptr<ostrin::OstrinHashtable> payload) {
    // Stored before any callback runs, so a listener already reads the new payload. The new
    // wrapper replaces the earlier one together with its processed mark.
    cache_[Index(key)] = std::make_shared<core::ResponseWrapper>(std::move(payload), true);
    // Loops over a copy, so a callback may subscribe or unsubscribe without breaking the
    // iteration.
    auto listeners = listeners_[Index(key)];
    for (auto& [id, listener] : listeners) listener();
    auto handlers = handlers_[Index(key)];
    for (auto& handler : handlers) handler();
  }

  std::shared_ptr<core::ResponseWrapper> GetEventResponse(
      const core::ResponseKey& key) const override {
    auto it = cache_.find(Index(key));
    return it == cache_.end() ? nullptr : it->second;
  }
  void MarkProcessed(const core::ResponseKey& key) override {
    if (auto cached = GetEventResponse(key)) cached->SetDidProcess(true);
  }
  void SetEventListener(const core::ResponseKey& key, core::EventHandler handler) override {
    handlers_[Index(key)].push_back(std::move(handler));
  }
  void RemoveEventListener(const core::ResponseKey& key,
                           const core::EventHandler& handler) override {
    auto& handlers = handlers_[Index(key)];
    // Removes every matching handler, so one registered twice is gone after a single call.
    std::erase_if(handlers, [&](const core::EventHandler& h) { return h.SameAs(handler); });
  }
  engine::Disposable Subscribe(const core::ResponseKey& key,
                               std::function<void()> listener) override {
    const int id = next_id_++;
    const auto index = Index(key);
    listeners_[index][id] = std::move(listener);
    // The Disposable captures this, so the cache must outlive it.
    return engine::Disposable([this, index, id] { listeners_[index].erase(id); });
  }

 private:
  using Index_ = std::tuple<int, int, int>;
  static Index_ Index(const core::ResponseKey& key) {
    return {static_cast<int>(key.GetKind()), key.GroupCode(), key.ActionCode()};
  }
  std::map<Index_, std::shared_ptr<core::ResponseWrapper>> cache_;
  std::map<Index_, std::map<int, std::function<void()>>> listeners_;
  std::map<Index_, std::vector<core::EventHandler>> handlers_;
  int next_id_ = 1;
};

}  // namespace lobby::testing
