/*
 * Formats the remaining ad cooldown as localized text, using the two largest suitable units. The
 * translated formats are cached and fetched again when the language changes.
 */
#include "matchmaking/presenters/ad_counter_text.h"

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace matchmaking {

namespace {

std::string FormatOrRaw(const std::string& format, std::array<std::string, 2> args) {
  // A translation that cannot be formatted is shown as it stands, so a bad format string does not
  // leave the text blank.
  return core::TryFormatComposite(format, args).value_or(format);
}

}  // namespace

void AdCounterText::AdjustLocales() {
  const std::string language = core::LocalizationManager::CurrentLanguage();
  if (language == language_) return;
  language_ = language;
  texts_ = {core::LocalizationManager::GetTranslation(kWatchAdCounter),
            core::LocalizationManager::GetTranslation(kDhTime),
            core::LocalizationManager::GetTranslation(kHmTime),
            core::LocalizationManager::GetTranslation(kMsTime)};
}

std::string AdCounterText::Format(int seconds) {
  // A negative time means no counter, and callers use it to clear the text.
  if (seconds < 0) return {};
  AdjustLocales();
  // These are totals, reduced to remainders below. For 93784 seconds there is 1 day and 26 hours,
  // so the day format receives 1 and 26 % 24 = 2.
  const int days = seconds / 86400;
  const int hours = seconds / 3600;
  const int minutes = seconds / 60;
  std::string time;
  if (days > 0) {
    time = FormatOrRaw(texts_[1], {std::to_string(days), std::to_string(hours % 24)});
  } else if (hours > 0) {
    time = FormatOrRaw(texts_[2], {std::to_string(hours), std::to_string(minutes % 60)});
  } else {
    time = FormatOrRaw(texts_[3], {std::to_string(minutes % 60), std::to_string(seconds % 60)});
  }
  const std::array<std::string, 1> args{"\n" + time};
  return core::TryFormatComposite(texts_[0], args).value_or(texts_[0]);
}

}  // namespace matchmaking
