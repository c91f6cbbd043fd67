/*
 * Maps the locale's language to a name and a lower-case code, with a fixed pair when it names
 * none.
 */
#include "engine_backend/qt_system_info.h"

#include <utility>

namespace app {

QtSystemInfo::QtSystemInfo(const QLocale& locale, std::string device_id)
    : device_id_(std::move(device_id)) {
  const QLocale::Language language = locale.language();
  // The plain C locale ends here, with English as its code.
  if (language == QLocale::C || language == QLocale::AnyLanguage) {
    language_ = "Unknown";
    code_ = "en";
    return;
  }
  language_ = QLocale::languageToString(language).toStdString();
  code_ = QLocale::languageToCode(language).toLower().toStdString();
}

}  // namespace app
