#pragma once
// The system messages of the sign-in, filled from their localisation terms. Frame loop only
// (the localisation table is read there).
//
// Warning: "system/error_title", "system/error_msg", white button "system/error_button_w".
// ForceUpdate: "system/update_title", "system/update_msg", green button "system/update_button_g";
//   no back button: the only way on is the update.
// NoInternetConnection: "system/nonet_title", "system/nonet_msg", white button
//   "system/nonet_button_w" (which retries).

#include "core/signals/system_message_signal.h"

namespace accounts {

core::SystemMessageConfigurationSignal WarningMessage();
core::SystemMessageConfigurationSignal ForceUpdateMessage();
core::SystemMessageConfigurationSignal NoInternetConnectionMessage();

}  // namespace accounts
