#pragma once
// The sign-in providers as the account record and the server number them. Any thread.

#include <cstdint>
#include <string>

namespace accounts {

enum class AuthType : std::int32_t {
  Custom = 0,  // the guest account
  GPGS = 1,    // Google Play Games
  VK = 2,
  FB = 3,
  GC = 4,
  TW = 5,
  WP8 = 6,
  Mail = 7,
  OK = 8,
  Apple = 9,
};

// The enumerator's name ("VK", "Apple"); the decimal value for a number outside the list. The
// analytics login report carries it.
std::string AuthTypeName(int value);

}  // namespace accounts
