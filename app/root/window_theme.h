#pragma once
// The look of the client's windows follows the theme controller: a theme chosen in the
// settings restyles every screen at once, not only from the next start. Main thread.

#include <memory>

#include "engine/container.h"
#include "kit/theme/theme_manager.h"
#include "kit/theme/theme_target.h"

namespace app::root {

class WindowTheme final : public core::theming::ThemeAbstractTarget {
 public:
  using Inject = engine::Inject<core::theming::ThemeManager>;
  explicit WindowTheme(std::shared_ptr<core::theming::ThemeManager> manager);
  void SetTheme(core::theming::Theme theme) override;

 private:
  std::shared_ptr<core::theming::ThemeManager> manager_;
};

// Binds the window theme, started with the project container (after the theming installer).
void InstallWindowTheme(engine::Container& container);

}  // namespace app::root
