#pragma once
// The text of the advert countdown on a bet card: the "quick_game/watch_ad_counter" text with
// a line break and the remaining time as its one argument; the time in days and hours, hours
// and minutes, or minutes and seconds ("dh_time", "hm_time", "ms_time"). The four texts are
// translated once per language, not every second. Frame loop only.

#include <array>
#include <string>

namespace matchmaking {

class AdCounterText {
 public:
  static constexpr const char* kWatchAdCounter = "quick_game/watch_ad_counter";
  static constexpr const char* kDhTime = "dh_time";
  static constexpr const char* kHmTime = "hm_time";
  static constexpr const char* kMsTime = "ms_time";

  // Empty for a negative time.
  std::string Format(int seconds);

 private:
  void AdjustLocales();

  std::string language_;
  std::array<std::string, 4> texts_;
};

}  // namespace matchmaking
