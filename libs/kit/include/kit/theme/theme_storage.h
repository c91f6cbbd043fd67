#pragma once
// The player's theme choice in the preferences: "TM_T", an integer holding the Theme value;
// missing means no choice yet. Frame loop only.

#include <string_view>

#include "core/theming/theme_manager_interface.h"
#include "engine/preferences.h"

namespace core::theming {

class ThemeStorage {
 public:
  static constexpr std::string_view kKey = "TM_T";

  // Whether a choice is stored (the value read with default -1 is not -1).
  static bool SaveExist(const engine::Preferences& preferences);
  // The stored value (0, White, when missing), passed through unchanged even when it names no
  // theme.
  static Theme GetSavedTheme(const engine::Preferences& preferences);
  // Writes the choice; the preferences reach the disk at their next save.
  static void SaveTheme(engine::Preferences& preferences, Theme theme);
};

}  // namespace core::theming
