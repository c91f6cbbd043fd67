#pragma once
// What other features may use of the table: its players (local first, then the seats of the
// opponents) and the room data, shared with the search, the results and the tournaments.

#include "table/model/player.h"     // IWYU pragma: export
#include "table/model/players.h"    // IWYU pragma: export
#include "table/model/room_data.h"  // IWYU pragma: export
