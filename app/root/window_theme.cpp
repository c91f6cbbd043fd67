/*
 * Passes each theme change to the top-level widgets that exist at that moment.
 */
#include "root/window_theme.h"

#include <QApplication>
#include <QWidget>

#include "kit/ui/look/palette.h"

namespace app::root {

// The base is initialised first, so the controller is read before the pointer is moved.
WindowTheme::WindowTheme(std::shared_ptr<core::theming::ThemeManager> manager)
    : ThemeAbstractTarget(manager->Controller()), manager_(std::move(manager)) {}

void WindowTheme::SetTheme(core::theming::Theme theme) {
  for (QWidget* window : QApplication::topLevelWidgets()) kit::ui::SetLookTheme(*window, theme);
}

void InstallWindowTheme(engine::Container& container) {
  container.Bind<WindowTheme>().NonLazy();
}

}  // namespace app::root
