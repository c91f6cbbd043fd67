/*
 * Reads a 32-bit integer out of a loosely typed hashtable. SafeExtract looks up the key and hands
 * the value to ConvertToInt32, which picks a conversion by kind and sends text and floating-point
 * values on to the two helpers. A failed conversion travels up as an empty optional, and
 * SafeExtract alone turns it into the caller's default.
 */
#include "wire/values/safe_extract.h"

#include <cmath>
#include <limits>
#include <utility>

namespace core::utils {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<std::int32_t> ParseInt32(const std::string& text) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && IsSpace(text[i])) ++i;
  while (end > i && IsSpace(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text is.
    // 2147483648 itself still passes here because "-2147483648" is valid; without the minus the
    // range check below refuses it.
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!std::in_range<std::int32_t>(value)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> RoundToInt32(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double rounded = std::nearbyint(v);  // ties to even under the default rounding mode
  // The range is tested after rounding: 2147483647.4 rounds to the maximum and is kept,
  // 2147483647.6 rounds past it and is refused.
  if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::optional<std::int32_t> ConvertToInt32(const ostrin::Value& value) {
  using ostrin::ValueKind;
  switch (value.Kind()) {
    case ValueKind::Null:
      // A key stored with null therefore extracts as 0, while an absent key gives the default.
      return 0;
    case ValueKind::Bool:
      return *value.AsBool() ? 1 : 0;
    case ValueKind::Char:
      return static_cast<std::int32_t>(*value.AsChar());
    case ValueKind::Float:
      return RoundToInt32(*value.AsFloat());
    case ValueKind::Double:
      return RoundToInt32(*value.AsDouble());
    case ValueKind::String:
      return ParseInt32(*value.AsString());
    default:
      if (value.IsInteger()) return value.TryGetInt();
      return std::nullopt;
  }
}

std::int32_t SafeExtract(const ostrin::OstrinHashtable* d, const ostrin::Value& key,
                         std::int32_t default_value) {
  if (d == nullptr) return default_value;
  const ostrin::Value* value = d->Find(key);
  if (value == nullptr) return default_value;
  return ConvertToInt32(*value).value_or(default_value);
}

}  // namespace core::utils
