#pragma once
// The scene "Mail": the kit's mail screen, opened by the lobby's mail button as one of its
// tabs. Nothing in the client brings messages yet, so it shows the empty notice. Main thread
// (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterMailScene(engine::SceneRegistry& registry);

}  // namespace app::root
