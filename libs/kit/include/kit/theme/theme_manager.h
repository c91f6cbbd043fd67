#pragma once
// ThemeManager: the theme switch the rest of the client calls (the settings model, pack cards,
// offer art). Frame loop only.
//
// Every call goes to the one ThemeController; the manager holds it, so the controller exists
// from the manager's first use on.

#include <memory>

#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "kit/theme/theme_controller.h"

namespace core::theming {

class ThemeManager final : public IThemeManager {
 public:
  using Inject = engine::Inject<ThemeController>;
  explicit ThemeManager(std::shared_ptr<ThemeController> controller);

  Theme GetCurrentTheme() override { return controller_->CurrentTheme(); }
  void SetTheme(Theme theme, bool force) override { controller_->SetTheme(theme, force); }
  // SetTheme with the stored choice (White when none is stored).
  void LoadSavedTheme(bool force);
  void SafeMode(bool is_enabled) { controller_->SetSafeMode(is_enabled); }
  bool SafeModeEnabled() const { return controller_->SafeMode(); }

  ThemeController& Controller() const { return *controller_; }

 private:
  std::shared_ptr<ThemeController> controller_;
};

// Binds the registry (as IThemeTargetRegistry and itself), the controller and the manager (as
// IThemeManager and itself), each a single, in the project-wide container. The container must
// resolve engine::FrameLoop and engine::Preferences; IDarkMode is optional.
void InstallTheming(engine::Container& container);

}  // namespace core::theming
