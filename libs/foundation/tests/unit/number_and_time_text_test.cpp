#include <gtest/gtest.h>

#include <chrono>

#include "core/localization/localization_manager.h"
#include "core/utils/number_text.h"
#include "core/utils/timer_text.h"

namespace core::utils {
namespace {

using namespace std::chrono_literals;

TEST(KMBMaker, WritesShortAmounts) {
  const struct {
    int num;
    const char* point;
    const char* comma;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {-5000, "-5000", "-5000"},
      {1000, "1K", "1K"},
      {1500, "1.5K", "1,5K"},
      {1050, "1.1K", "1,1K"},  // half away from zero
      {1049, "1K", "1K"},
      {999'999, "1000K", "1000K"},
      {1'000'000, "1M", "1M"},
      {12'345'678, "12.3M", "12,3M"},
      {999'999'999, "1000M", "1000M"},
      {1'000'000'000, "1B", "1B"},
      {2'147'483'647, "2.1B", "2,1B"},
  };
  const auto ru = NumberCulture::ForName("ru-RU");
  for (const auto& c : cases) {
    EXPECT_EQ(KMBMaker(c.num, NumberCulture{}), c.point) << c.num;
    EXPECT_EQ(KMBMaker(c.num, ru), c.comma) << c.num;
  }
}

TEST(KMBMaker, FollowsTheCurrentCulture) {
  SetCurrentNumberCulture(NumberCulture::ForName("ru-RU"));
  EXPECT_EQ(KMBMaker(2500), "2,5K");
  SetCurrentNumberCulture(NumberCulture::ForName("en-US"));
  EXPECT_EQ(KMBMaker(2500), "2.5K");
}

TEST(NumberStringFormat, GroupsThousandsWithSpacesAndKeepsTwoDecimals) {
  const struct {
    double number;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {999.0, "999"},
      {1000.0, "1 000"},
      {1234567.891, "1 234 567.89"},
      {-1234.5, "-1 234.5"},
      {0.125, "0.13"},
      {0.005, "0.01"},
      {0.004, "0"},
      {999.999, "1 000"},
      {-0.001, "0"},
      {12.10, "12.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberStringFormat::GetInstance().GetNumberStringFormat(c.number), c.text)
        << c.number;
  }
}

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
  EXPECT_EQ(TimerTextFormatter(3h), "{5} broken");
  LocalizationManager::Reset();
}

}  // namespace
}  // namespace core::utils
