/*
 * Builds the debug overlay by turning what the scene's container offers into plain callbacks for
 * the panel. The frame loop, signal bus and theme manager are picked up once while building, but
 * the transition controller is looked up again at each press. The callbacks for dumping and
 * opening scenes hold raw pointers into the container, so the container has to outlive the panel.
 */
#include "root/debug_scene.h"

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/frame_time_stats.h"
#include "engine/signal_bus.h"
#include "kit/debug_tools/debugs_installer.h"
#include "kit/debug_tools/model_dumper.h"

namespace app::root {

std::unique_ptr<kit::ui::DebugPanelWidget> MakeDebugSceneWidget(
    engine::Scene& scene, core::debug_tools::DebugGestureSettings settings) {
  core::debug_tools::VesperDebugSettings::Apply();
  engine::Container& container = scene.GetContainer();
  auto loop = container.Resolve<engine::FrameLoop>();
  engine::SignalBus* bus = &container.Signals();
  std::shared_ptr<core::theming::IThemeManager> themes =
      container.TryResolve<core::theming::IThemeManager>();
  kit::ui::DebugPanelWidget::Actions actions;
  actions.dump_models = [bus] { bus->Fire<core::DumpModelsSignal>(); };
  // Without a theme manager the callback stays empty.
  if (themes) {
    actions.switch_theme = [themes] {
      // Black turns to White and whatever else is current turns to Black, so two presses from
      // Black end at Black again.
      const auto next = themes->GetCurrentTheme() == core::theming::Theme::Black
                            ? core::theming::Theme::White
                            : core::theming::Theme::Black;
      themes->SetTheme(next, false);
    };
  }
  engine::Container* scope = &container;
  actions.open_scene = [scope](const std::string& scene) {
    // Asked for at press time, so a controller bound after the panel was built is still found;
    // with none bound the press does nothing.
    auto scenes = scope->TryResolve<core::SceneTransitionController>();
    if (!scenes) return;
    // In place of the lobby's home screen, as a lobby tab replaces it; else over what shows.
    if (scenes->IsActive(std::string(core::SceneNames::Lobby_Main))) {
      scenes->MakeTransition(scene, core::SceneNames::Lobby_Main);
    } else {
      scenes->LoadAndActivate(scene);
    }
  };
  const auto text = [](std::string_view term) {
    return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
  };
  // The scenes the client has no way into (the collection box and its bone sets).
  actions.scenes = {{std::string(core::SceneNames::CollectionBox), text("debug/collection_box")},
                    {std::string(core::SceneNames::CollectionBoxContent), text("debug/bone_sets")}};
  // Filled by position: the order here has to follow that of Texts, or labels end up on the wrong
  // controls.
  kit::ui::DebugPanelWidget::Texts texts{text("debug/title"),        text("debug/fps"),
                                         text("debug/frame_times"),  text("debug/dump_models"),
                                         text("debug/switch_theme"), text("debug/scenes")};
  auto panel = std::make_unique<kit::ui::DebugPanelWidget>(*loop, std::move(actions),
                                                           std::move(texts), settings);
  // Absent where nothing drives real frames (tests tick the loop by hand).
  panel->SetFrameTimes(container.TryResolve<engine::FrameTimeStats>());
  return panel;
}

}  // namespace app::root
