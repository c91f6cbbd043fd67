/*
 * Keeps three sets of callbacks, for a profile, a failed profile request and a friends list, and
 * passes each raised event to the handlers subscribed at that moment. Subscribing returns a handle
 * that removes the entry again. Handlers run synchronously inside the raise call, in the order
 * they subscribed. No lock is taken, so subscribing, removing and raising belong on one thread.
 */
#include "accounts/social/social_adapter.h"

#include <map>

namespace accounts {

struct SocialAdapter::Handlers {
  // One counter serves the three maps, so an id is not shared between them and ascending keys give
  // the subscription order.
  int next = 0;
  std::map<int, ProfileHandler> profile;
  std::map<int, FailureHandler> failure;
  std::map<int, FriendsHandler> friends;
};

namespace {

// Adds the handler; the handle removes it (harmless once the adapter is gone).
template <class Map, class Handler>
engine::Disposable AddTo(const std::shared_ptr<SocialAdapter::Handlers>& handlers, Map& map,
                         Handler handler, int id) {
  map.emplace(id, std::move(handler));
  std::weak_ptr<SocialAdapter::Handlers> weak = handlers;
  // The raw pointer is valid as long as the Handlers object that contains the map, so it is used
  // only after the weak pointer has locked.
  Map* target = &map;
  return engine::Disposable([weak, target, id] {
    if (auto alive = weak.lock()) target->erase(id);
  });
}

// Calls every handler of a copy, so a handler may unsubscribe while it runs.
template <class Map, class... Args>
void RaiseAll(const Map& map, const Args&... args) {
  // A handler removed by an earlier one in the same round is still called from the copy, and one
  // added during the round waits for the next raise.
  const Map copy = map;
  for (const auto& [id, handler] : copy) {
    if (handler) handler(args...);
  }
}

}  // namespace

SocialAdapter::SocialAdapter() : handlers_(std::make_shared<Handlers>()) {}

engine::Disposable SocialAdapter::OnGotUserInfo(ProfileHandler handler) {
  return AddTo(handlers_, handlers_->profile, std::move(handler), handlers_->next++);
}
engine::Disposable SocialAdapter::OnGetUserInfoFailed(FailureHandler handler) {
  return AddTo(handlers_, handlers_->failure, std::move(handler), handlers_->next++);
}
engine::Disposable SocialAdapter::OnGotUserFriends(FriendsHandler handler) {
  return AddTo(handlers_, handlers_->friends, std::move(handler), handlers_->next++);
}

void SocialAdapter::RaiseGotUserInfo(const SocialProfile& profile) {
  RaiseAll(handlers_->profile, profile);
}
void SocialAdapter::RaiseGetUserInfoFailed() {
  RaiseAll(handlers_->failure);
}
void SocialAdapter::RaiseGotUserFriends(const std::vector<std::string>& friends) {
  RaiseAll(handlers_->friends, friends);
}

}  // namespace accounts
