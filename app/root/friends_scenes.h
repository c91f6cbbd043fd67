#pragma once
// The friends scenes: "Friends" (the friends feature's installer, the friends screen and its
// presenter; loaded hidden with the lobby, faded in and out) and its two popups,
// "EditFriendsList_Popup" and "InviteFriend_Popup" (raised over the screen). The project-wide
// part binds the friends model, the social network's friend ids (the social manager) and the
// pregame a challenge sets up (the quick game's). Main thread (the frame loop's).

#include "core/startup/startup_scenes.h"
#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterFriendsScenes(engine::SceneRegistry& registry, core::StartupOptions& startup);

}  // namespace app::root
