#pragma once
// Binds the response cache (as itself, IResponseCache and INetworkEventsHub) and the sender
// (as itself and ISender) over the real-time client that the container or a parent binds as
// IRealtimeMessaging. The project-wide installer runs it at its place in the binding order.
// Frame loop only.

#include "engine/container.h"

namespace core {

void InstallMessagingBindings(engine::Container& container);

}  // namespace core
