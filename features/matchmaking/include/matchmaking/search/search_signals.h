#pragma once
// The search scene's own signal and the task its animations keep running. Frame loop only.

#include <string_view>

namespace matchmaking {

// The search's final animation has finished: the game may be shown. Declared in the search
// scene's container.
struct SearchAnimationsDoneSignal {
  static SearchAnimationsDoneSignal Instance() { return {}; }
};

// Runs while the search is shown; the table's hand waits for it before it deals.
inline constexpr std::string_view kSearchingAnimationsTask = "SearchingAnimations";

}  // namespace matchmaking
