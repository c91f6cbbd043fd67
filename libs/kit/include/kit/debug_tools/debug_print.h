#pragma once
// Texts of sequences and matrices for debug lines. Any thread (pure functions).
//
//   Print(std::vector{1, 2, 3}, ", ")        "[1, 2, 3]"
//   Print(std::vector<int>{}, ", ")          "[]"
//   Print(matrix, ";\n", ", ")               "[\n[1, 2];\n[3];\n]"
// Elements are written with operator<< (bool as true or false).

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace core::debug_tools {

template <class Sequence>
std::string Print(const Sequence& sequence, std::string_view separator) {
  std::ostringstream out;
  out << std::boolalpha << '[';
  bool first = true;
  for (const auto& element : sequence) {
    if (!first) out << separator;
    out << element;
    first = false;
  }
  out << ']';
  return out.str();
}

// Every row, the last included, is followed by array_separator.
template <class T>
std::string Print(const std::vector<std::vector<T>>& matrix, std::string_view array_separator,
                  std::string_view separator) {
  std::string text = "[\n";
  for (const auto& row : matrix) {
    text += Print(row, separator);
    text += array_separator;
  }
  text += ']';
  return text;
}

}  // namespace core::debug_tools
