#pragma once
// The installer of the scene "Mini Game": the model, the commands, the pick, the reply
// runners and the routes of the scene's signals. `bind_views` binds the scene's view
// (views::IMiniGameView), and RewardMiniGamePresenter comes with it; headless scenes have
// neither.
// Frame loop (installers run before the container starts).

#include <functional>

#include "engine/container.h"

namespace collections {

class ShellGameInstaller {
 public:
  explicit ShellGameInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace collections
