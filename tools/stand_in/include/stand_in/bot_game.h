#pragma once
// A whole game played by bots against the referee, without a room: the bench's and the
// invariant tests' driver. Time advances by a fixed step per action. Any thread; each call
// owns its referee.

#include <cstdint>
#include <functional>

#include "stand_in/referee.h"

namespace stand_in {

struct BotGameReport {
  bool finished = false;  // a game over was reached within the action limit
  int rounds = 0;
  int actions = 0;
};

// Called after every referee step with the notices it produced.
using BotGameObserver = std::function<void(const Referee&, const std::vector<Notice>&)>;

BotGameReport PlayBotGame(const RefereeRules& rules, std::uint64_t seed,
                          const BotGameObserver& observer = {}, int action_limit = 20000);

}  // namespace stand_in
