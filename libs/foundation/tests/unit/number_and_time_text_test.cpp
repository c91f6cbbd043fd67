/*
 * Checks how numbers and time spans become text, using tables of inputs and expected strings.
 * Amounts follow a number culture, passed in or set as the current one, while scale words and
 * timer formats come from LocalizationManager. Both are state shared between tests, so several
 * tests reset the language or set the culture themselves.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/localization/localization_manager.h"
#include "core/utils/number_text.h"
#include "core/utils/timer_text.h"

namespace core::utils {
namespace {

using namespace std::chrono_literals;

// Short amounts: the culture's decimal mark, the language's scale words.
TEST(KMBMaker, WritesShortAmounts) {
  // The scale is chosen before rounding: 999'999 counts as thousands, 999.999 rounds to 1000, and
  // the text is "1000K" rather than "1M". Negative input is written out in full, without a scale
  // word.
  const struct {
    int num;
    const char* english;
    const char* russian;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {-5000, "-5000", "-5000"},
      {1000, "1K", "1\u00a0тыс."},
      {1500, "1.5K", "1,5\u00a0тыс."},
      {1050, "1.1K", "1,1\u00a0тыс."},  // half away from zero
      {1049, "1K", "1\u00a0тыс."},
      {999'999, "1000K", "1000\u00a0тыс."},
      {1'000'000, "1M", "1\u00a0млн"},
      {12'345'678, "12.3M", "12,3\u00a0млн"},
      {999'999'999, "1000M", "1000\u00a0млн"},
      {1'000'000'000, "1B", "1\u00a0млрд"},
      {2'147'483'647, "2.1B", "2,1\u00a0млрд"},
  };
  LocalizationManager::Reset();
  const auto ru = NumberCulture::ForName("ru-RU");
  for (const auto& c : cases) EXPECT_EQ(KMBMaker(c.num, NumberCulture{}), c.english) << c.num;
  // The language supplies the scale word and the culture argument the decimal mark, so both have
  // to be Russian for this loop.
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto& c : cases) EXPECT_EQ(KMBMaker(c.num, ru), c.russian) << c.num;
  LocalizationManager::Reset();
}

TEST(KMBMaker, FollowsTheCurrentCulture) {
  LocalizationManager::Reset();
  SetCurrentNumberCulture(NumberCulture::ForName("ru-RU"));
  // The culture is Russian but the language was reset, hence a comma together with the English
  // "K".
  EXPECT_EQ(KMBMaker(2500), "2,5K");
  SetCurrentNumberCulture(NumberCulture::ForName("en-US"));
  EXPECT_EQ(KMBMaker(2500), "2.5K");
}

// Rounding comes before grouping, so 999.999 becomes 1000 and gains a separator. Trailing zeros
// are dropped (12.10 gives "12.1"), and a negative value that rounds to zero loses its sign.
TEST(NumberStringFormat, GroupsThousandsWithThinSpacesAndKeepsTwoDecimals) {
  const struct {
    double number;
    const char* point;
    const char* comma;
  } cases[] = {
      {0.0, "0", "0"},
      {999.0, "999", "999"},
      {1000.0, "1\u2009000", "1\u2009000"},
      {1234567.891, "1\u2009234\u2009567.89", "1\u2009234\u2009567,89"},
      {-1234.5, "-1\u2009234.5", "-1\u2009234,5"},
      {0.125, "0.13", "0,13"},
      {0.005, "0.01", "0,01"},
      {0.004, "0", "0"},
      {999.999, "1\u2009000", "1\u2009000"},
      {-0.001, "0", "0"},
      {12.10, "12.1", "12,1"},
  };
  const auto& format = NumberStringFormat::GetInstance();
  // This loop passes no culture, so it needs the current one to use a decimal point.
  for (const auto& c : cases)
    EXPECT_EQ(format.GetNumberStringFormat(c.number), c.point) << c.number;
  SetCurrentNumberCulture(NumberCulture::ForName("ru-RU"));
  for (const auto& c : cases)
    EXPECT_EQ(format.GetNumberStringFormat(c.number), c.comma) << c.number;
  SetCurrentNumberCulture(NumberCulture{});
}

// From 24 hours up the parts are days and hours, below that hours and minutes, and under an hour
// minutes and seconds. Smaller units are cut, not rounded: 59 min 59.999 s stays 59 and 59.
// Negative spans use the last form, where -30h has no minutes or seconds left over and gives 0 and
// 0.
TEST(TimerText, PicksTheTermBySizeOfTheSpan) {
  const struct {
    std::chrono::nanoseconds span;
    TimerTextParts parts;
  } cases[] = {
      {24h + 5h + 3min, {"dh_time", 1, 5}},
      {24h, {"dh_time", 1, 0}},
      {50h, {"dh_time", 2, 2}},
      {2h + 59min, {"hm_time", 2, 59}},
      {59min + 59s, {"ms_time", 59, 59}},
      {59min + 59s + 999ms, {"ms_time", 59, 59}},
      {0s, {"ms_time", 0, 0}},
      {-(5min + 3s), {"ms_time", -5, -3}},
      {-30h, {"ms_time", 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimerTextPartsOf(c.span), c.parts) << c.span.count();
  }
}

TEST(TimerText, BuiltInTableWritesSecondsWithTwoDigits) {
  LocalizationManager::Reset();
  EXPECT_EQ(TimerTextFormatter(5min + 3s), "5:03");
}

TEST(TimerText, FormatsTheTranslationWithBothNumbers) {
  LocalizationManager::Reset();
  ASSERT_TRUE(LocalizationManager::LoadJson(
      R"({"hm_time": {"English": "{0}h {1}m", "Russian": "{0}ч {1}м"}})"));
  EXPECT_EQ(TimerTextFormatter(3h + 7min), "3h 7m");
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  EXPECT_EQ(TimerTextFormatter(3h + 7min), "3ч 7м");
  // A translation that is not a usable format is shown as it is.
  ASSERT_TRUE(LocalizationManager::LoadJson(R"({"hm_time": {"Russian": "{5} broken"}})"));
  // The text has no place for the two numbers, since index 5 is out of range, so it comes back
  // unformatted.
  EXPECT_EQ(TimerTextFormatter(3h), "{5} broken");
  LocalizationManager::Reset();
}

}  // namespace
}  // namespace core::utils
