/*
 * Builds a debug panel from the services in a scene's container. The debug settings are applied
 * first, then the panel's buttons are wired to the signal bus and, if there is one, to the theme
 * manager.
 */
#include "kit/ui/debug_tools/debug_scene.h"

#include "core/debug_tools/debugs_installer.h"
#include "core/debug_tools/model_dumper.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"

namespace kit::ui {

std::unique_ptr<DebugPanelWidget> MakeDebugSceneWidget(
    engine::Scene& scene, core::debug_tools::DebugGestureSettings settings) {
  core::debug_tools::VesperDebugSettings::Apply();
  engine::Container& container = scene.GetContainer();
  auto loop = container.Resolve<engine::FrameLoop>();
  engine::SignalBus* bus = &container.Signals();
  std::shared_ptr<core::theming::IThemeManager> themes =
      container.TryResolve<core::theming::IThemeManager>();
  DebugPanelWidget::Actions actions;
  // The bus is held by plain pointer, so it has to outlive the panel.
  actions.dump_models = [bus] { bus->Fire<core::DumpModelsSignal>(); };
  // Without a theme manager the action stays empty, and the panel checks for that before calling
  // it.
  if (themes) {
    actions.switch_theme = [themes] {
      const auto next = themes->GetCurrentTheme() == core::theming::Theme::Black
                            ? core::theming::Theme::White
                            : core::theming::Theme::Black;
      themes->SetTheme(next, false);
    };
  }
  return std::make_unique<DebugPanelWidget>(*loop, std::move(actions), settings);
}

}  // namespace kit::ui
