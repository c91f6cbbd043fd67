#pragma once
// The one-time sign-in code has arrived by push notification. Declared by the external-auth
// installer. Frame loop only (plain data).

#include <string>

namespace core {

struct AuthCodeReceivedSignal {
  std::string code;
};

}  // namespace core
