#pragma once
// Prepares the data of the bet cards from the pregame model: translated titles ("quick_game/"
// + title), logo addresses ("Pregame/" + name, none for "logo_0"), and per bet the first coin
// and first experience reward as the card's prizes with every other reward, in order, as its
// chance-to-win row (coin and experience rewards never appear there). Frame loop only.

#include <memory>

#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/presenters/bet_items.h"

namespace matchmaking {

BetItemsSetup MakeBetItemsSetup(IQuickGamePregameReactive& pregame);

class SetupBetsItems {
 public:
  SetupBetsItems(IQuickGamePregameReactive& pregame, IBetItems& bet_items)
      : pregame_(pregame), bet_items_(bet_items) {}
  void UpdateBets() { bet_items_.Setup(MakeBetItemsSetup(pregame_)); }

 private:
  IQuickGamePregameReactive& pregame_;
  IBetItems& bet_items_;
};

}  // namespace matchmaking
