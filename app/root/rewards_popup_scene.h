#pragma once
// The scene "Rewards Popup": the kit's rewards popup (model, presenter, the showing's chain,
// provided project-wide while the scene is loaded) over the kit's rewards widget. Loaded for
// one showing by ShowRewardsPopupCommand and unloaded after it; it opens above every other
// layer and starts hidden. Main thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterRewardsPopupScene(engine::SceneRegistry& registry);

}  // namespace app::root
