#pragma once
// The scene "AuthSocial": the social sign-in popup (its presenter, choice loop and provider
// bindings, provided project-wide while the scene is loaded) over the popup widget. Loaded for
// each opening by ShowAuthSocialPopupCommand and unloaded after it; it opens above every other
// layer and starts hidden. Main thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterAuthSocialScene(engine::SceneRegistry& registry);

}  // namespace app::root
