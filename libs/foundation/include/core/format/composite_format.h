#pragma once
// Positional text formats: "{0}", "{1}" ... stand for the arguments in order, "{{" and "}}"
// for literal braces. An item may carry an alignment or format part ("{0,5}", "{0:N0}"): the
// alignment pads to the width (negative: on the right); a format part of zeros ("{1:00}")
// zero-pads a whole number to that many digits, any other format part is ignored. Any thread.

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// The filled text; nothing when the format is malformed or names an argument that is missing.
std::optional<std::string> TryFormatComposite(std::string_view format,
                                              std::span<const std::string> args);

// The text form of one argument: strings as they are, integers in decimal, floating-point
// numbers in their shortest exact form, booleans as "True" and "False".
inline std::string FormatArgument(std::string_view text) {
  return std::string(text);
}
inline std::string FormatArgument(const char* text) {
  return text ? std::string(text) : "";
}
inline std::string FormatArgument(const std::string& text) {
  return text;
}
inline std::string FormatArgument(bool value) {
  return value ? "True" : "False";
}
std::string FormatArgument(double value);
inline std::string FormatArgument(float value) {
  return FormatArgument(static_cast<double>(value));
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string FormatArgument(T value) {
  return std::to_string(value);
}

}  // namespace core
