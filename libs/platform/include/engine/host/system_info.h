#pragma once
// What the system tells about itself: its language and this installation's device id.
//
// Frame loop only. The desktop reads the language from the locale settings once, at start-up.

#include <string>

namespace engine {

class ISystemInfo {
 public:
  virtual ~ISystemInfo() = default;
  // The system language's English name ("Russian", "English", "German"); "Unknown" when the
  // locale settings name none.
  virtual std::string SystemLanguage() const = 0;
  // Its ISO 639 code ("ru", "en"), lower case; "en" when unknown.
  virtual std::string LanguageCode() const = 0;
  // A stable id of this installation (see engine/host/device_id.h).
  virtual std::string DeviceId() const = 0;
};

}  // namespace engine
