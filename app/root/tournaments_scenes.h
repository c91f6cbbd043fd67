#pragma once
// The tournaments scenes: "Tournaments" (the list: the feature's list installer, presenter and
// widget) and the three scenes over it, "Tournaments Info", "Tournament Leaderboard Popup" and
// "Tournament End Popup", with their wiring and, until their screens are built, a card that
// says so and closes the scene. All fade in and out and are loaded hidden; the three work on
// the models of the loaded list. Main thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterTournamentsScenes(engine::SceneRegistry& registry);

}  // namespace app::root
