#pragma once
// The installer of the scene "Collection Box": the box's model and commands, the reply
// runners of operation 49, the scene's signal routes, and (when the scene has views) the
// screen's view and presenter. Frame loop (installers run before the container starts).
//
// A parent must bind the messaging, the preferences, the scene transition controller, the
// context manager, the shared rules model and the remote asset system.

#include <functional>

#include "engine/container.h"

namespace collections {

class CollectionsBoxInstaller {
 public:
  // `bind_views` binds the screen's view and CollectionBoxPresenter (none in headless tests).
  explicit CollectionsBoxInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace collections
