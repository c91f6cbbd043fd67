/*
 * Chooses the text language from the system's: a name equal to Russian gives Russian, any other
 * English; if the localisation table lacks it, a warning is logged and startup goes on.
 */
#include "core/startup/language_setter.h"

#include "core/localization/localization_manager.h"
#include "core/log/debug.h"

namespace core {

void LanguageSetter::Initialize() {
  const std::string language = GetLanguageString();
  if (!LocalizationManager::SetLanguage(language)) {
    Debug::LogWarning("The localisation table has no language \"" + language + "\"");
  }
}

std::string LanguageSetter::GetLanguageString() const {
  return std::string(LanguageFor(system_info_ ? system_info_->SystemLanguage() : std::string{}));
}

std::string_view LanguageSetter::LanguageFor(std::string_view system_language) {
  return system_language == Russian ? Russian : English;
}

}  // namespace core
