#pragma once
// The installer of the scene "Collection": the model, the screen's commands, the visit's
// set-up on each activation and its reset on each deactivation, the lobby bars, the screen's
// signals, the runners of the items-info (66) and chat set-up (58) replies, and (when the
// scene has views) the screen's presenter. Needs game::IChatModel, core::IShowRewardedAd, the
// messaging and the command executor from a parent container. Frame loop (installers run
// before the container starts).
//
// The scene's other installers (the shell-game offer's) add their own bindings beside these.

#include <functional>

#include "engine/container.h"

namespace collections {

class CollectionsInstaller {
 public:
  // `bind_views` binds the screen's view and presenter (none in headless tests).
  explicit CollectionsInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace collections
