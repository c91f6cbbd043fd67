/*
 * Derives the asset addresses of earlier seasons from the current one by counting down its season
 * number, up to kMaxClearedSeasons back. For "a/box_s4" and a limit of at least 3 it gives
 * "a/box_s1" to "a/box_s3".
 */
#include "collections/box/season_cache.h"

#include <algorithm>
#include <charconv>

namespace collections {

std::optional<std::vector<std::string>> PassedSeasonAddresses(std::string_view address) {
  constexpr std::string_view kMarker = "box_s";
  const auto at = address.find(kMarker);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view prefix = address.substr(0, at + kMarker.size());
  const std::string_view number = address.substr(at + kMarker.size());
  long long season = 0;
  const auto* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, season);
  // The number must fill the whole rest of the address: "box_s4x", "box_s" and a number too large
  // for long long all give no result.
  if (number.empty() || error != std::errc() || stop != end) return std::nullopt;
  std::vector<std::string> addresses;
  // Seasons start at 1, so season 1 gives an empty list, not a missing one.
  const long long first = std::max(1LL, season - kMaxClearedSeasons);
  for (long long i = first; i < season; ++i) {
    addresses.push_back(std::string(prefix) + std::to_string(i));
  }
  return addresses;
}

}  // namespace collections
