#pragma once
// The daily chest's plain records, as the information reply carries them and the model keeps
// them. Plain values; any thread.

#include <cstdint>

namespace rewards::daily_chest {

// A chest's position in the list; its logo is looked up by it.
enum class ChestType : std::int32_t { Bronze = 0, Silver = 1, Gold = 2 };

struct ChestRewardData {
  int score_to_unlock = 0;  // also the length of the chest's bar
  bool unlocked = false;
  bool claimed = false;
  friend bool operator==(const ChestRewardData&, const ChestRewardData&) = default;
};

}  // namespace rewards::daily_chest
