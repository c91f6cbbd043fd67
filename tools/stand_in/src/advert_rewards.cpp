/*
 * Translates an advert's placement code into the grant it earns. Fixed codes map straight to a
 * kind, while the collection and cashback codes carry numbers that are parsed out of the text. A
 * code that is unknown or malformed yields a default-constructed AdvertGrant.
 */
#include "stand_in/advert_rewards.h"

#include <algorithm>
#include <charconv>

namespace stand_in {
namespace {

// True only if the entire text is one integer; callers check the result before they use *value.
bool ReadWhole(const std::string& text, int* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Whole-number division rounds down and the floor of 1 keeps small bets from paying nothing: a bet
// of 5 gives 1, 1, 1, 2, 5.
std::vector<int> CashbackSectorAmounts(int bet) {
  std::vector<int> amounts;
  for (int percent : {10, 20, 30, 50, 100}) amounts.push_back(std::max(1, bet * percent / 100));
  return amounts;
}

AdvertGrant AdvertGrantOf(const std::string& placement) {
  using Kind = AdvertGrant::Kind;
  if (placement == "_training") return {Kind::kTrainingGame, 0, 0};
  if (placement == "_4players") return {Kind::kFourPlayers, 0};
  if (placement == "_boost") return {Kind::kBoost, 0};
  if (placement == "_packs") return {Kind::kPackCard, 0};
  if (placement == "_respin") return {Kind::kWheelRespin, 0};
  if (placement == "_shellgame") return {Kind::kShellGame, 0};
  static const std::string kCollectionItem = "_collection_item_";
  if (placement.rfind(kCollectionItem, 0) == 0) {
    int id = 0;
    if (ReadWhole(placement.substr(kCollectionItem.size()), &id)) {
      return {Kind::kCollectionItem, 0, id};
    }
    return {};
  }
  static const std::string kCashback = "_cashback_";
  if (placement.rfind(kCashback, 0) == 0) {
    const std::string rest = placement.substr(kCashback.size());
    const auto underscore = rest.find('_');
    int bet = 0;
    int sector = 0;
    // "_cashback_200_3" leaves "200_3": bet 200, sector 3, counted from 0, so 100 coins.
    if (underscore != std::string::npos && ReadWhole(rest.substr(0, underscore), &bet) &&
        ReadWhole(rest.substr(underscore + 1), &sector) && bet > 0) {
      const std::vector<int> amounts = CashbackSectorAmounts(bet);
      if (sector >= 0 && sector < static_cast<int>(amounts.size())) {
        return {Kind::kCoins, amounts[static_cast<std::size_t>(sector)]};
      }
    }
  }
  return {};
}

}  // namespace stand_in
