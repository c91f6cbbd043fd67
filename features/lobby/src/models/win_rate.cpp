/*
 * Computes a win percentage, rounded up: 1 win in 3 games gives 34.
 */
#include <cmath>

#include "lobby/models/profile_statistics_data.h"

namespace lobby {

int WinRate(int games, int wins) {
  // Returning 0 here also avoids a division by zero.
  if (games < 1) return 0;
  const float rate = static_cast<float>(wins) * 100.0f / static_cast<float>(games);
  return static_cast<int>(std::ceil(rate));
}

}  // namespace lobby
