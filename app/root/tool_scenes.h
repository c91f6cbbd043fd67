#pragma once
// The overlay scenes of the client: "Debugs", the debug tools' overlay (loaded only by builds
// that carry the tools), and "PointerHelper", the hint that taps on the element a feature
// points at. Main thread (the frame loop's).
//
// Both are layers over the whole window that leave the scenes below them clickable: the debug
// overlay takes input only on its own controls, the hint takes none.

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterDebugsScene(engine::SceneRegistry& registry);
void RegisterPointerHelperScene(engine::SceneRegistry& registry);

}  // namespace app::root
