#pragma once
// The lobby rewards' scenes: "DailyMissions" (the missions screen, a lobby tab that fades in and
// out), "Change Mission Popup" (the change confirmation, raised over the missions screen,
// loaded for one change) and "FreeRewards_Popup" (the free rewards and the daily bonus, raised
// over the lobby). Main thread (the frame loop's).

#include "engine/scene/scene_registry.h"

namespace app::root {

void RegisterRewardsScenes(engine::SceneRegistry& registry);

}  // namespace app::root
