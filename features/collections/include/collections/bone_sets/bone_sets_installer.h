#pragma once
// The installer of the scene "Collection Main": the bone sets' model and commands, the claim
// reply's runner, the scene's signal routes (the back key to the box), and (when the scene has
// views) the screen's view and BoneSetsPresenter. Frame loop (installers run before the
// container starts).
//
// A parent must bind the messaging, the scene transition controller, the remote asset system
// and the frame loop, and declare the scene and back-key signals.

#include <functional>

#include "engine/container.h"

namespace collections {

class BoneSetCollectionInstaller {
 public:
  explicit BoneSetCollectionInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace collections
