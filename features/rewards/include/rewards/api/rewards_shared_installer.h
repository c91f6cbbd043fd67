#pragma once
// The rewards' lobby-wide bindings, made by the lobby's shared-model installer next to the
// models: the settings-reply handlers of the free rewards and the daily bonus with a runner
// each (every settings reply, in any context), and the free rewards' advert-state command.

#include "engine/container.h"

namespace rewards {

void InstallRewardsSharedBindings(engine::Container& container);

}  // namespace rewards
