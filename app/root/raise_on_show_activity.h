#pragma once
// Puts a scene's layer above every other layer each time the scene is shown, then shows it
// through its own activity: a popup loaded early (the system message, loaded before the
// login) still opens over whatever screen came later. Main thread (the frame loop's).

#include <functional>
#include <memory>

#include "core/scenes/scene_activity.h"
#include "engine/scene/scene_view.h"

namespace app::root {

class RaiseOnShowActivity final : public core::ISceneActivity {
 public:
  // The view outlives the activity (both belong to the scene).
  RaiseOnShowActivity(engine::ISceneView& view, std::shared_ptr<core::ISceneActivity> activity)
      : view_(view), activity_(std::move(activity)) {}

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override {
    if (value) view_.Raise();
    activity_->SetActivity(value, std::move(on_complete), immediately);
  }

 private:
  engine::ISceneView& view_;
  std::shared_ptr<core::ISceneActivity> activity_;
};

}  // namespace app::root
