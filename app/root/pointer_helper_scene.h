#pragma once
// The content of the "PointerHelper" scene. Main thread (the frame loop's).
//
// MakePointerHelperSceneWidget(scene) builds the hint widget with the tween manager of the
// scene's container, looking its targets up among the tagged widgets of the window it ends up
// in, and binds the widget's view as core::pointer_hint::IPointerHelperView in the scene's
// container. The app's root view factory wraps the widget in a whole-window scene layer that
// takes no input (SetInteractive(false): the element under the finger must stay clickable; a
// children-only layer would mask the drawing away, as the hint paints on its root), and
// core::pointer_hint::PointerHelperInstaller fills the rest.

#include <memory>

#include "engine/scene/scene.h"
#include "kit/pointer_hint/pointer_helper_view.h"
#include "kit/ui/pointer_hint/pointer_helper_widget.h"

namespace app::root {

std::unique_ptr<kit::ui::PointerHelperWidget> MakePointerHelperSceneWidget(
    engine::Scene& scene, core::pointer_hint::PointerHelperLook look = {});

}  // namespace app::root
