#pragma once
// Remaining times as the lobby shows them ("1d 5h", "2h 59m", "59:59"). Frame loop.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace core::utils {

// Which localisation term a time span is written with, and its two numbers.
struct TimerTextParts {
  std::string_view term;  // "dh_time", "hm_time" or "ms_time"
  std::int64_t first = 0;
  std::int64_t second = 0;

  friend bool operator==(const TimerTextParts&, const TimerTextParts&) = default;
};

// Whole days above 0: "dh_time" with (whole days, hours 0-23); else whole hours above 0:
// "hm_time" with (whole hours, minutes 0-59); else "ms_time" with (minutes, seconds). Whole
// days and hours come from the total and are truncated toward zero; minutes and seconds are
// the span's components, so a negative span gives "ms_time" with negative numbers.
TimerTextParts TimerTextPartsOf(std::chrono::nanoseconds span);

// The translation of the term, used as a format with {0} and {1}. A translation that is not a
// usable format is shown as it is.
std::string TimerTextFormatter(std::chrono::nanoseconds span);

}  // namespace core::utils
