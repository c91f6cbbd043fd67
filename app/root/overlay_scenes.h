#pragma once
// The scene "RewardOverlayAnimation": the flying rewards (the kit's animator over a pool of
// icons on a click-through full-screen layer, the collect sound through the shared sound
// player), driven by OverlayAnimationSignal over the lobby's OverlayAnimationData. The lobby
// keeps it loaded and shown; it is raised above the other layers each time it is shown. Main
// thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterOverlayScenes(engine::SceneRegistry& registry);

}  // namespace app::root
