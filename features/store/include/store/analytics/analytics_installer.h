#pragma once
// Project-wide analytics: binds core::IAnalyticEvents to one aggregator whose only provider
// sends the events to the analytics service, and the user-id controller and the screen
// reporter as initialisable services. The container (or a parent) must bind
// IAnalyticsService, core::IReactivePlayerGlobalData, and declare SceneActivatedSignal and
// SystemMessageConfigurationSignal. Installers run before the container starts.

#include "engine/container.h"

namespace store {

void InstallAnalytics(engine::Container& container);

}  // namespace store
