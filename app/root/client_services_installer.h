#pragma once
// The project-wide services this build provides to the shared installers: the connection
// manager's view of the real-time client and of the app (scene moves, running match, disconnect
// events), the game-level messaging the sender and the response cache run on, the signed-in
// account, the device and locale facts, and the HTTP client of the web requests. Frame loop
// (installers run before the container starts).
//
// The project container's parents must bind engine::Preferences and engine::ISystemInfo, and
// the container must be given the frame loop.

#include "engine/container.h"
#include "ostrin/ostrin_client.h"

namespace app::root {

// The real-time client must outlive the container the installer fills.
engine::Installer ClientServicesInstaller(ostrin::OstrinClient& realtime);

}  // namespace app::root
