#pragma once
// The project-wide resource locators of the eight popup sequences, in this order: wheel,
// rewards, purchase, system message, web shop, daily chest, change mission, social sign-in.
// The scene that owns a popup registers itself as the provider while it is loaded. Frame
// loop only (installers run before the container starts).

#include "engine/container.h"

namespace core {

struct CommonBindingsInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core
