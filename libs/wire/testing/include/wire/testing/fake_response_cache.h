#pragma once
// A response cache the test fills by hand. Push() caches a payload under a key and calls the
// key's listeners and handlers in the order they subscribed, as the real cache does for an
// arrival; Cache() only stores it
// (a message that arrived before the code under test looked). It records every key marked as
// processed.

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
    auto listeners = listeners_[Index(key)];
    auto handlers = handlers_[Index(key)];
    auto handler = handlers.begin();
    for (auto& [id, listener] : listeners) {
      for (; handler != handlers.end() && handler->first < id; ++handler) handler->second();
      listener();
    }
    for (; handler != handlers.end(); ++handler) handler->second();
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
    handlers_[Index(key)].emplace_back(next_id_++, std::move(handler));
  }
  void RemoveEventListener(const ResponseKey& key, const EventHandler& handler) override {
    auto& handlers = handlers_[Index(key)];
    std::erase_if(handlers, [&](const auto& h) { return h.second.SameAs(handler); });
  }
  engine::Disposable Subscribe(const ResponseKey& key, std::function<void()> listener) override {
    const int id = next_id_++;
    const auto index = Index(key);
    listeners_[index][id] = std::move(listener);
    return engine::Disposable([this, index, id] { listeners_[index].erase(id); });
  }

  // The keys marked as processed, in order (ResponseKey::ToString()).
  std::vector<std::string> marked;

 private:
  using Index_ = std::tuple<int, int, int>;
  static Index_ Index(const ResponseKey& key) {
    return {static_cast<int>(key.GetKind()), key.GroupCode(), key.ActionCode()};
  }
  std::map<Index_, std::shared_ptr<ResponseWrapper>> cache_;
  std::map<Index_, std::map<int, std::function<void()>>> listeners_;
  std::map<Index_, std::vector<std::pair<int, EventHandler>>> handlers_;  // with their order
  int next_id_ = 1;
};

}  // namespace core::testing_support
