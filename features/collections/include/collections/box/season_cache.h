#pragma once
// Which cached downloads of earlier seasons' boxes to clear, from the current box's address
// (prefix + "box_s" + season number). Any thread (pure).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace collections {

// At most this many earlier seasons are cleared: older ones went on earlier visits, and a
// season number from the wire never drives an unbounded loop.
inline constexpr long long kMaxClearedSeasons = 50;

// The addresses prefix + i for the earlier seasons i (1 to N - 1, the last kMaxClearedSeasons
// of them), oldest first; empty for season 1 or less. Nothing when the address has no "box_s"
// or no whole season number after it.
std::optional<std::vector<std::string>> PassedSeasonAddresses(std::string_view address);

}  // namespace collections
