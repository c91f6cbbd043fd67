/*
 * Parsing pairs up hex digits of either case and skips all other characters, while printing gives
 * lowercase pairs with single spaces between them, so tests can compare bytes with literal
 * strings.
 */
#pragma once
// Hex helpers for byte-exact tests: Hex("82 d2 00") and ToHex(bytes).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::testing {

inline std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> out;
  // Holds the first digit of a pair, or -1 between bytes; a digit still held at the end adds no
  // byte.
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace ostrin::testing
