/*
 * Turns an account type number into its name by position, so 0 gives "Custom", 9 gives "Apple" and
 * an out-of-range 10 gives "10".
 */
#include "accounts/models/auth_type.h"

#include <array>

namespace accounts {

std::string AuthTypeName(int value) {
  static constexpr std::array<const char*, 10> kNames = {"Custom", "GPGS", "VK",   "FB", "GC",
                                                         "TW",     "WP8",  "Mail", "OK", "Apple"};
  if (value < 0 || value >= static_cast<int>(kNames.size())) return std::to_string(value);
  return kNames[static_cast<std::size_t>(value)];
}

}  // namespace accounts
