#pragma once
// The device id: made once per installation and kept in the preferences.
//
// Frame loop only. The id is 32 lower-case hexadecimal digits (128 random bits). Preferences
// whose stored value is not of that form get a new id, so a hand-edited or broken file never
// hands out an empty or odd id.

#include <string>
#include <string_view>

#include "engine/preferences.h"

namespace engine {

// The preference that keeps the id.
inline constexpr std::string_view kDeviceIdKey = "DeviceUniqueIdentifier";

// The stored id, or a new one, stored and saved at once (a failed save is logged; the id is
// still returned and kept in memory for the next save).
std::string LoadOrCreateDeviceId(Preferences& preferences);

// Whether the text has the form of a device id.
bool IsWellFormedDeviceId(std::string_view id);

}  // namespace engine
