#pragma once
// The colour themes and the process-wide switch between them, as the settings model sees it.
// Frame loop.

#include <cstdint>

namespace core::theming {

enum class Theme : std::int32_t { White = 0, Black = 1 };

class IThemeManager {
 public:
  virtual ~IThemeManager() = default;
  virtual Theme GetCurrentTheme() = 0;
  // Stores and applies the theme; a theme equal to the current one is ignored unless forced.
  virtual void SetTheme(Theme theme, bool force) = 0;
};

}  // namespace core::theming
