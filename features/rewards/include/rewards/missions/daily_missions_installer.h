#pragma once
// The missions screen's installer ("DailyMissions"): the list, collect and change commands with
// their reply runners, the change flow, the screen's signals and the presenter, which the
// scene's activation binds to the reset timer. The scene's root view binds IDailyMissionsView
// before it runs. Frame loop only.

#include "engine/container.h"

namespace rewards {

struct DailyMissionsInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards
