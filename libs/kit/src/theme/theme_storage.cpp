/*
 * Keeps the chosen theme as an integer under one preferences key.
 */
#include "kit/theme/theme_storage.h"

namespace core::theming {

bool ThemeStorage::SaveExist(const engine::Preferences& preferences) {
  // -1 marks an absent entry, so no theme may use that value.
  return preferences.GetInt(kKey, -1) != -1;
}

Theme ThemeStorage::GetSavedTheme(const engine::Preferences& preferences) {
  return static_cast<Theme>(preferences.GetInt(kKey, 0));
}

void ThemeStorage::SaveTheme(engine::Preferences& preferences, Theme theme) {
  preferences.SetInt(kKey, static_cast<int>(theme));
}

}  // namespace core::theming
