#pragma once
// The scene "Loader": a dimmed full-screen layer with the kit's turning spinner, shown by the
// lobby's reconnection indicator while the connection is lost outside a game and unloaded when
// it is back. It takes every press while shown and is raised above the other layers. Main
// thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterLoaderScene(engine::SceneRegistry& registry);

}  // namespace app::root
