#pragma once
// The scene "Collection": the collection screen's installer, its presenter and widget, fading
// in and out under the lobby's bars, with its previews loaded through the remote assets and
// the emoji provider. Main thread (the frame loop's).
//
// The project-wide container must bind the shared chat model, the rewarded advert and the
// messaging.

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterCollectionScene(engine::SceneRegistry& registry);

}  // namespace app::root
