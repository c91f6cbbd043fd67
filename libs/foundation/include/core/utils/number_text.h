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

// The culture of number texts; starts as the invariant one (decimal point).
const NumberCulture& CurrentNumberCulture();
void SetCurrentNumberCulture(NumberCulture culture);

// Short amounts for balances: up to 999 the plain integer (negative numbers included), then
// thousands "K", millions "M" and billions "B" with at most one decimal, rounded half away from
// zero: 1500 -> "1.5K", 1000000 -> "1M", 999999 -> "1000K".
std::string KMBMaker(int num);
std::string KMBMaker(int num, const NumberCulture& culture);

// Space-grouped amounts with at most two decimals after a point: 1234567.891 -> "1 234 567.89".
class NumberStringFormat {
 public:
  static const NumberStringFormat& GetInstance();
  std::string GetNumberStringFormat(double number) const;

 private:
  NumberStringFormat() = default;
};

}  // namespace core::utils
