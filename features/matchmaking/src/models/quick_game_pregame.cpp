/*
 * Shares ownership of the frame loop and builds the ad cooldown on it, so loop_ must be
 * initialised first.
 */
#include "matchmaking/models/quick_game_pregame.h"

namespace matchmaking {

QuickGamePregame::QuickGamePregame(std::shared_ptr<engine::FrameLoop> loop)
    : loop_(std::move(loop)), watch_ad_cooldown_(*loop_) {}

}  // namespace matchmaking
