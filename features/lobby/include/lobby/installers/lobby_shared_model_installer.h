#pragma once
// Binds the models and countdowns that live above the lobby and every scene opened from it,
// each one instance for that container's life. Frame loop only (installers run before the
// container starts).
//
// In this order: the five countdowns (free rewards, daily missions, daily bonus, VIP daily
// bonus, the player's VIP time), each a client and a countdown started with the container;
// the free rewards, daily missions, daily bonus (interfaces only), the older collection list,
// the inventory, the rules, the rate-us model, the badges, the game record, the pregame
// bindings given by the caller (the quick-game feature's model), the profile statistics, the
// fly-to-balance data, the lobby action gate (disposed with the container) and the one lock of
// the tab moves. The container or a parent binds core::PlayerGlobalData.

#include "engine/container.h"

namespace lobby {

class LobbySharedModelInstaller {
 public:
  // `pregame_bindings` binds the quick-game pregame model and IQuickGameVsFriends over it; may
  // be empty.
  explicit LobbySharedModelInstaller(engine::Installer pregame_bindings = {})
      : pregame_bindings_(std::move(pregame_bindings)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  engine::Installer pregame_bindings_;
};

}  // namespace lobby
