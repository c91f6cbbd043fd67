/*
 * Returns a clock that counts from the first call of this function, shared by all callers.
 */
#include "ostrin/realtime_config.h"

namespace ostrin {

MonotonicClock SystemMonotonicClock() {
  static const auto start = std::chrono::steady_clock::now();
  return [] {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
  };
}

}  // namespace ostrin
