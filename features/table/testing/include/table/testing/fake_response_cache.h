#pragma once
// A response cache the test fills by hand. Push() caches a payload under a key and calls the
// key's listeners in the order they registered, handlers and subscriptions alike, as the real
// cache does for an arrival; Cache() only caches. It records the keys marked processed.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "wire/messaging/response_cache.h"

namespace game::testing {

class FakeResponseCache final : public core::IResponseCache, public core::INetworkEventsHub {
 public:
  void Cache(const core::ResponseKey& key, std::shared_ptr<ostrin::OstrinHashtable> payload) {
    cache_[Index(key)] = std::make_shared<core::ResponseWrapper>(std::move(payload), true);
  }
  void Cache(const core::ResponseKey& key, ostrin::OstrinHashtable payload) {
    Cache(key, std::make_shared<ostrin::OstrinHashtable>(std::move(payload)));
  }
  void Push(const core::ResponseKey& key, ostrin::OstrinHashtable payload) {
    Cache(key, std::move(payload));
    Raise(key);
  }
  // Calls the key's listeners on what is cached.
  void Raise(const core::ResponseKey& key) {
    const auto listeners = listeners_[Index(key)];  // a listener may unsubscribe
    for (const Listener& listener : listeners) listener.call();
  }
  std::size_t ListenerCount(const core::ResponseKey& key) const {
    auto it = listeners_.find(Index(key));
    return it == listeners_.end() ? 0 : it->second.size();
  }

  std::shared_ptr<core::ResponseWrapper> GetEventResponse(
      const core::ResponseKey& key) const override {
    auto it = cache_.find(Index(key));
    return it == cache_.end() ? nullptr : it->second;
  }
  void MarkProcessed(const core::ResponseKey& key) override {
    processed.push_back(key);
    if (auto cached = GetEventResponse(key)) cached->SetDidProcess(true);
  }
  void SetEventListener(const core::ResponseKey& key, core::EventHandler handler) override {
    std::function<void()> call = [handler] { handler(); };
    listeners_[Index(key)].push_back({0, std::move(handler), std::move(call)});
  }
  void RemoveEventListener(const core::ResponseKey& key,
                           const core::EventHandler& handler) override {
    std::erase_if(listeners_[Index(key)], [&](const Listener& listener) {
      return listener.handler && listener.handler->SameAs(handler);
    });
  }
  engine::Disposable Subscribe(const core::ResponseKey& key,
                               std::function<void()> function) override {
    const int id = next_id_++;
    const auto index = Index(key);
    listeners_[index].push_back({id, std::nullopt, std::move(function)});
    return engine::Disposable([this, index, id] {
      std::erase_if(listeners_[index],
                    [id](const Listener& listener) { return listener.id == id; });
    });
  }

  std::vector<core::ResponseKey> processed;

 private:
  struct Listener {
    int id = 0;                                 // subscriptions
    std::optional<core::EventHandler> handler;  // handlers, for their removal
    std::function<void()> call;
  };
  using Index_ = std::tuple<int, int, int>;
  static Index_ Index(const core::ResponseKey& key) {
    return {static_cast<int>(key.GetKind()), key.GroupCode(), key.ActionCode()};
  }
  std::map<Index_, std::shared_ptr<core::ResponseWrapper>> cache_;
  std::map<Index_, std::vector<Listener>> listeners_;
  int next_id_ = 1;
};

}  // namespace game::testing
