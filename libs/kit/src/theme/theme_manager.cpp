/*
 * Applies the stored theme through the controller and binds the theming types as single instances,
 * so targets and controller share one registry.
 */
#include "kit/theme/theme_manager.h"

#include <stdexcept>
#include <utility>

#include "kit/theme/theme_storage.h"

namespace core::theming {

ThemeManager::ThemeManager(std::shared_ptr<ThemeController> controller)
    : controller_(std::move(controller)) {
  if (!controller_) throw std::invalid_argument("ThemeManager needs its controller");
}

void ThemeManager::LoadSavedTheme(bool force) {
  // With nothing stored the theme is the one with value 0. Unless force is set, SetTheme ignores a
  // theme that is already current.
  controller_->SetTheme(ThemeStorage::GetSavedTheme(controller_->GetPreferences()), force);
}

void InstallTheming(engine::Container& container) {
  container.BindInterfacesAndSelfTo<ThemeTargetRegistry, IThemeTargetRegistry>().AsSingle();
  container.Bind<ThemeController>().AsSingle();
  container.BindInterfacesAndSelfTo<ThemeManager, IThemeManager>().AsSingle();
}

}  // namespace core::theming
