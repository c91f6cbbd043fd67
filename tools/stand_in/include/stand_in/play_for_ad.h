#pragma once
// The stand-in master's answer to the quick game's play-for-an-advert request (custom
// operation 65): {0: seconds until an advert may be watched (int), 1: none may be watched now
// (bool), 2: a game for an advert is available (bool)}. A fixed answer (the default one:
// {0: 0, 1: true, 2: false}, no advert to watch), or the executable's PlayForAdOffers: adverts
// may be watched, and a game is available to a player once the "_training" advert's reward
// was granted to them.
//
//   stand_in::InstallPlayForAd(server);              // before or after Start
//   stand_in::InstallPlayForAd(server, {120, true, false});   // a test's own answer
//
// Any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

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

class PlayForAdOffers {
 public:
  // Answers operation 65 on `server` from now on: {0: 0, 1: false, 2: granted}.
  void Install(RealtimeServer& server);
  // The player may now play a game for the advert watched.
  void GrantGame(const std::string& user_id);

 private:
  struct Granted {
    std::mutex mutex;
    std::set<std::string> users;
  };
  std::shared_ptr<Granted> granted_ = std::make_shared<Granted>();
};

}  // namespace stand_in
