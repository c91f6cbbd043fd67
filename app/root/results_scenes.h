#pragma once
// The results scenes: "GameOver" (the results feature's installer, the results presenter and
// the results screen widget) and "Cashback Popup" (the cashback wheel over the results). Both
// fade in and out and are loaded hidden. The popup works on the model of the loaded results
// scene, which this registration hands from one container to the other. Main thread (the frame
// loop's).
//
// The project-wide container must bind what GameOverInstaller asks for (the table's players,
// room data and game room, the connection tasks, the enter-lobby sequence) and the game being
// set up; the popup's claim pays nothing until a rewarded-advert network is bound.

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterResultsScenes(engine::SceneRegistry& registry);

}  // namespace app::root
