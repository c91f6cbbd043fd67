#pragma once
// What an advert's reward grants, by the placement code the client showed it for:
//
//   "_cashback_{bet}_{sector}"  the cashback wheel's sector of that stake, in coins
//   "_training"                 a game for the advert (operation 65 offers it)
//   "_4players"                 the four-player rooms (player-info key 17)
//   "_boost"                    the boost (player-info key 18)
//   "_packs"                    the extra card of the player's latest pack
//   "_respin"                   the wheel's advert spin
//   "_collection_item_{id}"     one step of that collection item's progress
//   "_shellgame"                the shell mini game's winning shell
//
// Other placements grant nothing here yet: they are journalled only. Pure functions.

#include <string>
#include <vector>

namespace stand_in {

struct AdvertGrant {
  enum class Kind {
    kNone,
    kCoins,
    kTrainingGame,
    kFourPlayers,
    kBoost,
    kPackCard,
    kWheelRespin,
    kCollectionItem,
    kShellGame
  };
  Kind kind = Kind::kNone;
  int coins = 0;
  int item_id = 0;  // kCollectionItem
};

// The cashback wheel's sectors for a stake, in order: 10, 20, 30, 50 and 100 % of it (at
// least 1 each).
std::vector<int> CashbackSectorAmounts(int bet);
AdvertGrant AdvertGrantOf(const std::string& placement);

}  // namespace stand_in
