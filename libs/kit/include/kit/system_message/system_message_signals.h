#pragma once
// The press signals of the system-message popup, declared in the popup scene's container: each
// carries the message type shown when the button was pressed. Frame loop only.

#include "core/signals/system_message_signal.h"

namespace core::system_message {

struct PressBackButtonSignal {
  SystemMessageConfigurationSignal::Type system_message_type{};
};
struct PressRedButtonSignal {
  SystemMessageConfigurationSignal::Type system_message_type{};
};
struct PressGreenButtonSignal {
  SystemMessageConfigurationSignal::Type system_message_type{};
};
struct PressWhiteButtonSignal {
  SystemMessageConfigurationSignal::Type system_message_type{};
};

}  // namespace core::system_message
