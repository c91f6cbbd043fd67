#pragma once
// QtSystemInfo: the system language from the locale settings (LC_ALL, LC_MESSAGES, LANG, as
// Qt reads them) and the installation's device id.
//
// Main thread. Both are read once, at construction.

#include <QLocale>
#include <string>

#include "engine/host/system_info.h"

namespace app {

class QtSystemInfo final : public engine::ISystemInfo {
 public:
  QtSystemInfo(const QLocale& locale, std::string device_id);

  std::string SystemLanguage() const override { return language_; }
  std::string LanguageCode() const override { return code_; }
  std::string DeviceId() const override { return device_id_; }

 private:
  std::string language_;
  std::string code_;
  std::string device_id_;
};

}  // namespace app
