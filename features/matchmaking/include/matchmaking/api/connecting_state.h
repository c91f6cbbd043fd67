#pragma once
// What other features may use of the room request's state: the connecting flag that one
// failure handler clears for the quick game and the tournaments alike.

#include "matchmaking/models/connecting_state.h"  // IWYU pragma: export
