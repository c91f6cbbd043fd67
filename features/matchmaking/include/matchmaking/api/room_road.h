#pragma once
// What other features may use of the quick game's road to a room: the room calls, the scene
// preload before a room request, the move to the opponent search once joined, the handler of
// a failed room task (each built with the context it runs in), and the instant-buy offer of a
// short balance.

#include "matchmaking/api/connecting_state.h"      // IWYU pragma: export
#include "matchmaking/commands/play_dispatch.h"    // IWYU pragma: export
#include "matchmaking/commands/system_messages.h"  // IWYU pragma: export
#include "matchmaking/protocol/room_request.h"     // IWYU pragma: export
