#pragma once
// The scene "Login", as far as this build has it: the game's title and a guest sign-in
// button that does nothing yet. It fades in and out. Main thread (the frame loop's).

#include <string_view>

#include "engine/scene/scene_registry.h"

namespace app::root {

// Colours the screenshot checks look for.
inline constexpr unsigned kLoginBackgroundRgb = 0x17402c;
inline constexpr unsigned kLoginTitleRgb = 0xf2c14e;

// Object names of the parts tests look up.
inline constexpr std::string_view kLoginTitleName = "LoginTitle";
inline constexpr std::string_view kGuestButtonName = "GuestSignIn";

void RegisterLoginScene(engine::SceneRegistry& registry);

}  // namespace app::root
