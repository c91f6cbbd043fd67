/*
 * Turns a time span into localised text of its two largest useful units, falling back to the raw
 * translation when formatting fails.
 */
#include "core/utils/timer_text.h"

#include <array>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace core::utils {

TimerTextParts TimerTextPartsOf(std::chrono::nanoseconds span) {
  using std::chrono::duration_cast;
  const auto days = duration_cast<std::chrono::days>(span).count();
  const auto hours = duration_cast<std::chrono::hours>(span).count();
  const auto minutes = duration_cast<std::chrono::minutes>(span).count();
  const auto seconds = duration_cast<std::chrono::seconds>(span).count();
  // 25.5 hours gives one day and 25 % 24 = 1 hour; 90 minutes gives 1 and 30. Casts truncate, so
  // leftover smaller units are dropped, never rounded up.
  if (days > 0) return {"dh_time", days, hours % 24};
  if (hours > 0) return {"hm_time", hours, minutes % 60};
  return {"ms_time", minutes % 60, seconds % 60};
}

std::string TimerTextFormatter(std::chrono::nanoseconds span) {
  const TimerTextParts parts = TimerTextPartsOf(span);
  const std::string format = LocalizationManager::GetTranslation(parts.term);
  const std::array<std::string, 2> args{std::to_string(parts.first), std::to_string(parts.second)};
  return TryFormatComposite(format, args).value_or(format);
}

}  // namespace core::utils
