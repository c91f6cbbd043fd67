#pragma once
// The installer of the scene "Inventory": the inventory's commands and chains, the screen's
// signals, the reply runners, and (when the scene has views) the screen's presenter. Frame loop
// (installers run before the container starts).

#include <functional>

#include "engine/container.h"

namespace collections {

class InventoryInstaller {
 public:
  // `bind_views` binds the screen's views and presenter (none in headless tests).
  explicit InventoryInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace collections
