#pragma once
// The pregame scene's own signals: declared in its container, so they exist only while the
// scene is loaded. Frame loop only (plain data).

#include <string>

namespace matchmaking {

struct SelectPlayersCountSignal {
  int count = 2;
};

struct SelectModeSignal {
  std::string mode;
  bool reset_final_score = false;
};

struct SelectFinalScoreSignal {
  int index = 0;
};

// A bet card's play button fires it just before the play signal.
struct SetBetSignal {
  int index = 0;
};

struct SetPairsKozelModeSignal {
  bool pairs = false;
};

struct SetPreviousBetSignal {};
struct SetNextBetSignal {};
// Ask the server again whether the advert game is available.
struct UpdatePlayForAdSignal {};
struct ShowRewardedAdForTrainingSignal {};

}  // namespace matchmaking
