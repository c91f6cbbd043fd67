#pragma once
// Puts a freshly loaded scene into its designed initial state, shown or hidden, without an
// animation and without reporting anything. Frame loop only.

#include <memory>

#include "core/scenes/scene_activity.h"
#include "engine/scene/scene_behaviour.h"

namespace core {

class DefaultSceneActiveState final : public engine::SceneBehaviour {
 public:
  // activity may be null: then nothing is done.
  DefaultSceneActiveState(std::shared_ptr<ISceneActivity> activity, bool active_by_default)
      : activity_(std::move(activity)), active_by_default_(active_by_default) {}

 protected:
  // Runs as the scene is built, before any behaviour of the scene starts.
  void Awake() override {
    if (activity_) activity_->SetActivity(active_by_default_, {}, true);
  }

 private:
  std::shared_ptr<ISceneActivity> activity_;
  bool active_by_default_;
};

}  // namespace core
