#include "ostrin/authentication_values.h"

#include <string>

#include "ostrin/log.h"

namespace ostrin {

bool AuthenticationValues::AddAuthParameter(std::string_view key, std::string_view value) {
  if (!params_.Add(Value(key), Value(value))) {
    // The key names a parameter, not its value, so it may be logged.
    Log(LogLevel::Error, "An authentication parameter with the key '" + std::string(key) +
                             "' has already been added.");
    return false;
  }
  return true;
}

}  // namespace ostrin
