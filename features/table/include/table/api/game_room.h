#pragma once
// What other features may use of the table's room: the typed room (actors, properties, the
// local player's readiness) and its sender of the client's game actions.

#include "table/room/game_room.h"         // IWYU pragma: export
#include "table/room/game_room_sender.h"  // IWYU pragma: export
