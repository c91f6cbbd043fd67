#pragma once
// The content of the "Debugs" scene (debug builds only load it). Main thread (the frame
// loop's).
//
// MakeDebugSceneWidget(scene) applies the debug log settings and builds the overlay over the
// scene's frame loop: "Dump models" fires DumpModelsSignal on the scene's bus, "Switch theme"
// flips the theme through core::theming::IThemeManager when one is bound, and the scene list opens
// "Collection Box" or "Collection Main" through the scene transition controller. The app's root
// view factory wraps it in its scene layer with input on children only, so the hidden overlay lets
// every click through.

#include <memory>

#include "engine/scene/scene.h"
#include "kit/debug_tools/debug_gesture.h"
#include "kit/ui/debug_tools/debug_panel_widget.h"

namespace app::root {

std::unique_ptr<kit::ui::DebugPanelWidget> MakeDebugSceneWidget(
    engine::Scene& scene, core::debug_tools::DebugGestureSettings settings = {});

}  // namespace app::root
