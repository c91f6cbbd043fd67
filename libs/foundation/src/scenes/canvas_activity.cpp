/*
 * Both classes switch all their targets directly, then hand the callback to CompleteOrDefer; the
 * last argument is ignored because nothing is animated.
 */
#include "core/scenes/canvas_activity.h"

namespace core {

void CanvasActivity::SetActivity(bool value, std::function<void()> on_complete, bool) {
  for (const auto& canvas : activity_targets_) canvas->SetEnabled(value);
  CompleteOrDefer(on_complete);
}

void StageObjectsActivity::SetActivity(bool value, std::function<void()> on_complete, bool) {
  for (const auto& object : activity_targets_) object->SetActive(value);
  CompleteOrDefer(on_complete);
}

}  // namespace core
