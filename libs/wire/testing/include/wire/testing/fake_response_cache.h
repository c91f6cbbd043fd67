#pragma once
// A response cache the test fills by hand. Push() caches a payload under a key and calls the
// key's listeners in the order they were set, as the real cache does for an arrival; Cache()
// only stores it (a message that arrived before the code under test looked). It records every
// key marked as processed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "wire/messaging/response_cache.h"

namespace core::testing_support {

class FakeResponseCache final : public IResponseCache, public INetworkEventsHub {
 public:
  void Cache(const ResponseKey& key, std::shared_ptr<ostrin::OstrinHashtable> payload) {
    cache_[Index(key)] = std::make_shared<ResponseWrapper>(std::move(payload), true);
  }
  void Cache(const ResponseKey& key, ostrin::OstrinHashtable payload) {
    Cache(key, std::make_shared<ostrin::OstrinHashtable>(std::move(payload)));
  }
  void Push(const ResponseKey& key, std::shared_ptr<ostrin::OstrinHashtable> payload) {
    Cache(key, std::move(payload));
    // In registration order, over a snapshot, skipping any removed meanwhile: as the real cache.
    const Listeners snapshot = listeners_[Index(key)];
    for (const auto& listener : snapshot) {
      if (!listener->removed) listener->handler();
    }
  }

  std::shared_ptr<ResponseWrapper> GetEventResponse(const ResponseKey& key) const override {
    auto it = cache_.find(Index(key));
    return it == cache_.end() ? nullptr : it->second;
  }
  void MarkProcessed(const ResponseKey& key) override {
    marked.push_back(key.ToString());
    if (auto cached = GetEventResponse(key)) cached->SetDidProcess(true);
  }
  void SetEventListener(const ResponseKey& key, EventHandler handler) override {
    listeners_[Index(key)].push_back(std::make_shared<Listener>(Listener{std::move(handler)}));
  }
  void RemoveEventListener(const ResponseKey& key, const EventHandler& handler) override {
    auto& listeners = listeners_[Index(key)];
    std::erase_if(listeners, [&](const std::shared_ptr<Listener>& l) {
      if (!l->handler.SameAs(handler)) return false;
      l->removed = true;
      return true;
    });
  }
  engine::Disposable Subscribe(const ResponseKey& key, std::function<void()> listener) override {
    EventHandler handler(this, next_id_++, std::move(listener));
    SetEventListener(key, handler);
    return engine::Disposable([this, key, handler] { RemoveEventListener(key, handler); });
  }

  // The keys marked as processed, in order (ResponseKey::ToString()).
  std::vector<std::string> marked;

 private:
  using Index_ = std::tuple<int, int, int>;
  static Index_ Index(const ResponseKey& key) {
    return {static_cast<int>(key.GetKind()), key.GroupCode(), key.ActionCode()};
  }
  struct Listener {
    EventHandler handler;
    bool removed = false;
  };
  using Listeners = std::vector<std::shared_ptr<Listener>>;
  std::map<Index_, std::shared_ptr<ResponseWrapper>> cache_;
  std::map<Index_, Listeners> listeners_;
  std::uintptr_t next_id_ = 1;
};

}  // namespace core::testing_support
