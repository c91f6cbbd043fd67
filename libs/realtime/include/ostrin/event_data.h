#pragma once
// An incoming event: code and parameters. Declared for the listener's OnEvent; the core never
// builds one (room events reach the listener as operation responses).

#include <cstdint>
#include <memory>

#include "ostrin/hashtable.h"

namespace ostrin {

struct EventData {
  std::uint8_t code = 0;
  std::shared_ptr<OstrinHashtable> parameters;  // null when none
};

}  // namespace ostrin
