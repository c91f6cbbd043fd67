#pragma once
// The stand-in master's answer to the quick game's play-for-an-advert request (custom
// operation 65): {0: seconds until an advert may be watched (int), 1: none may be watched now
// (bool), 2: a game for an advert is available (bool)}. Adverts are not part of this build, so
// the default answer is {0: 0, 1: true, 2: false}.
//
//   stand_in::InstallPlayForAd(server);              // before or after Start
//   stand_in::InstallPlayForAd(server, {120, true, false});   // a test's own answer
//
// Any thread.

#include <cstdint>

#include "stand_in/realtime_server.h"
#include "stand_in/value.h"

namespace stand_in {

inline constexpr std::uint8_t kPlayForAdOperation = 65;

struct PlayForAdAnswer {
  int cooldown_seconds = 0;
  bool not_ready = true;
  bool advert_game_available = false;
};

Map PlayForAdPayload(const PlayForAdAnswer& answer);
void InstallPlayForAd(RealtimeServer& server, PlayForAdAnswer answer = {});

}  // namespace stand_in
