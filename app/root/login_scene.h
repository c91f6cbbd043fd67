#pragma once
// The scene "Login": the login screen widget (logo, guest and social sign-in buttons, the
// connecting loader) behind the accounts feature's LoginScreenInstaller, fading in and out as
// the scene is shown and hidden. Main thread (the frame loop's).
//
// The project-wide container must bind what LoginScreenInstaller asks for (the account record,
// the sign-in analytics, the consent, the custom-authentication failures).

#include <string_view>

#include "engine/scene/scene_registry.h"

namespace app::root {

// Colours the screenshot checks look for: the white theme's backdrop (the middle of its
// gradient) and the middle gold of the wordmark.
inline constexpr unsigned kLoginBackgroundRgb = 0xdce9e2;
inline constexpr unsigned kLoginTitleRgb = 0xffc83d;

void RegisterLoginScene(engine::SceneRegistry& registry);

}  // namespace app::root
