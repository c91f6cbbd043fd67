#include "core/utils/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace core::utils {
namespace {

NumberCulture& MutableCulture() {
  static NumberCulture culture;
  return culture;
}

// n / divisor to one decimal, rounded half away from zero, exactly (n >= 0).
std::string ScaledOneDecimal(std::int64_t n, std::int64_t divisor, char mark) {
  std::int64_t tenths = n * 10 / divisor;
  if (2 * (n * 10 % divisor) >= divisor) ++tenths;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += mark;
    text += static_cast<char>('0' + tenths % 10);
  }
  return text;
}

// Writes the integer digits of `digits` in groups of three separated by a thin space.
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += kThinSpace;
    out += digits[i];
  }
  return out;
}

// The scaled number in the current language's short form of its scale ("{0}K").
std::string Scaled(std::string number, std::string_view scale_term) {
  const std::string format = LocalizationManager::GetTranslation(scale_term);
  return TryFormatComposite(format, std::array<std::string, 1>{std::move(number)}).value_or(format);
}

}  // namespace

NumberCulture NumberCulture::ForName(std::string_view culture_name) {
  NumberCulture culture;
  if (culture_name.size() >= 2 && (culture_name[0] == 'r' || culture_name[0] == 'R') &&
      (culture_name[1] == 'u' || culture_name[1] == 'U') &&
      (culture_name.size() == 2 || culture_name[2] == '-' || culture_name[2] == '_')) {
    culture.decimal_mark = ',';
  }
  return culture;
}

const NumberCulture& CurrentNumberCulture() {
  return MutableCulture();
}
void SetCurrentNumberCulture(NumberCulture culture) {
  MutableCulture() = culture;
}

std::string KMBMaker(int num) {
  return KMBMaker(num, CurrentNumberCulture());
}

std::string KMBMaker(int num, const NumberCulture& culture) {
  if (num <= 999) return std::to_string(num);
  if (num <= 999'999) {
    return Scaled(ScaledOneDecimal(num, 1'000, culture.decimal_mark), "amount/thousands");
  }
  if (num <= 999'999'999) {
    return Scaled(ScaledOneDecimal(num, 1'000'000, culture.decimal_mark), "amount/millions");
  }
  return Scaled(ScaledOneDecimal(num, 1'000'000'000, culture.decimal_mark), "amount/billions");
}

const NumberStringFormat& NumberStringFormat::GetInstance() {
  static const NumberStringFormat instance;
  return instance;
}

std::string NumberStringFormat::GetNumberStringFormat(double number) const {
  if (!std::isfinite(number)) {
    if (std::isnan(number)) return "NaN";
    return number > 0 ? "Infinity" : "-Infinity";
  }
  // Fifteen significant digits first, then decimal rounding half away from zero, so 0.125
  // gives 0.13 rather than the binary value's 0.12.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(number));
  // buffer: d.dddddddddddddde[+-]xx
  std::string mantissa;
  mantissa += buffer[0];
  mantissa.append(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);
  // Value = 0.mantissa * 10^(exponent + 1); keep digits up to the hundredths.
  const int point = exponent + 1;  // digits before the decimal point
  const int keep = point + 2;      // digits through the hundredths
  std::string digits;              // integer of value * 100
  if (keep <= 0) {
    digits = (keep == 0 && mantissa[0] >= '5') ? "1" : "0";
  } else {
    digits = mantissa.substr(0, std::min<std::size_t>(keep, mantissa.size()));
    while (static_cast<int>(digits.size()) < keep) digits += '0';
    if (keep < static_cast<int>(mantissa.size()) && mantissa[keep] >= '5') {
      int i = static_cast<int>(digits.size()) - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i < 0)
        digits.insert(digits.begin(), '1');
      else
        ++digits[i];
    }
  }
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  std::string whole = digits.substr(0, digits.size() - 2);
  std::string fraction = digits.substr(digits.size() - 2);
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const bool zero = whole == "0" && fraction.empty();
  std::string text = (number < 0 && !zero) ? "-" : "";
  text += GroupThousands(whole);
  if (!fraction.empty()) text += CurrentNumberCulture().decimal_mark + fraction;
  return text;
}

}  // namespace core::utils
