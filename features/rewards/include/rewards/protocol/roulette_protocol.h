#pragma once
// The wheel's replies. Frame loop only. Integers of any width that fits an int are accepted.
//
//   75 RouletteInfo:          {0: seconds to the free spin (int), 1: advanced wheel offered}
//   69 SpinRouletteWheel:     {0: succeeded (bool, required), 1: free-spin sector, 2: advert
//                              spin offered (bool), 3: advert-spin sector, 4: bought-spin
//                              sector}; 1 to 4 optional, read only when 0 is true
//   71 CollectRouletteReward: {0: credited (bool)}
//   130 Info (player info):   {3: int array, element 0 the player's level}

#include <optional>

#include "ostrin/hashtable.h"

namespace rewards::wheel::protocol {

struct RouletteInfo {
  int seconds_to_free_spin = 0;
  bool advanced_available = false;
};
// Both fields, or nothing when the table is missing or a field is absent or of another kind.
std::optional<RouletteInfo> ReadRouletteInfo(const ostrin::OstrinHashtable* reply);

struct SpinInfo {
  std::optional<int> free_spin_index;
  std::optional<bool> respin_for_ad_available;
  std::optional<int> ad_spin_index;
  std::optional<int> bought_spin_index;
};
// Nothing when the table is missing, key 0 is missing or false, or a present key is of
// another kind (a reply that does not read changes nothing).
std::optional<SpinInfo> ReadSpinInfo(const ostrin::OstrinHashtable* reply);

// Key 0 as a bool; nothing when missing or of another kind.
std::optional<bool> ReadCollectReply(const ostrin::OstrinHashtable* reply);

// Element 0 of the int array under key 3; nothing when it is missing, empty or not an int array.
std::optional<int> ReadPlayerLevel(const ostrin::OstrinHashtable* info);

}  // namespace rewards::wheel::protocol
