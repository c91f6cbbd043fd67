#pragma once
// How numbers are written on screen. Frame loop (the current culture is a process setting
// made once at start-up; reading it from other threads is safe once it is set).

#include <string>
#include <string_view>

namespace core::utils {

// The parts of a culture that number texts need.
struct NumberCulture {
  char decimal_mark = '.';

  // "ru-RU" (or any "ru" culture) writes a decimal comma; everything else a point.
  static NumberCulture ForName(std::string_view culture_name);
};

// What separates the groups of three digits in every language: U+2009.
inline constexpr std::string_view kThinSpace = "\u2009";

// The culture of number texts; starts as the invariant one (decimal point).
const NumberCulture& CurrentNumberCulture();
void SetCurrentNumberCulture(NumberCulture culture);

// Short amounts for balances: up to 999 the plain integer (negative numbers included), then
// thousands, millions and billions with at most one decimal, rounded half away from zero, in
// the current language's forms of the terms "amount/thousands", "amount/millions" and
// "amount/billions" (English "1.5K", "1M", "1000K"; Russian "1,5 тыс.", "1 млн").
std::string KMBMaker(int num);
std::string KMBMaker(int num, const NumberCulture& culture);

// Amounts grouped by thin spaces with at most two decimals after the current culture's mark:
// 1234567.891 -> "1 234 567.89" (invariant), "1 234 567,89" (Russian).
class NumberStringFormat {
 public:
  static const NumberStringFormat& GetInstance();
  std::string GetNumberStringFormat(double number) const;

 private:
  NumberStringFormat() = default;
};

}  // namespace core::utils
