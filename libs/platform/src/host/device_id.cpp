/*
 * Gives the engine a lasting id of 32 lowercase hex digits kept in the preferences: a stored value
 * is returned unchanged while it is well formed, and otherwise a random one replaces it.
 */
#include "engine/host/device_id.h"

#include <cstdint>
#include <random>

#include "engine/log.h"

namespace engine {

namespace {

std::string NewDeviceId() {
  std::random_device random;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = random();
    for (int nibble = 0; nibble < 8; ++nibble) {
      // Takes the lowest four bits first, so a word of 0x1234abcd is written as dcba4321.
      id.push_back(kDigits[bits & 0xF]);
      bits >>= 4;
    }
  }
  return id;
}

}  // namespace

bool IsWellFormedDeviceId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string LoadOrCreateDeviceId(Preferences& preferences) {
  std::string id = preferences.GetString(kDeviceIdKey);
  if (IsWellFormedDeviceId(id)) return id;
  if (preferences.HasKey(kDeviceIdKey)) {
    Log::Channel(log_channels::kEngine).Warn("The stored device id is malformed: made a new one");
  }
  id = NewDeviceId();
  preferences.SetString(kDeviceIdKey, id);
  // A failed save is only logged; the caller still gets the new id.
  if (!preferences.Save()) {
    Log::Channel(log_channels::kEngine).Error("The new device id could not be saved yet");
  }
  return id;
}

}  // namespace engine
