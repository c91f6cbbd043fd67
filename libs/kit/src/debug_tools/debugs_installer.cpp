/*
 * Binds the debug tools into the container. Builds without NDEBUG also load the debug scene when
 * the app starts; the model dumper and its signal are bound in every build.
 */
#include "kit/debug_tools/debugs_installer.h"

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "engine/log.h"
#include "kit/debug_tools/model_dumper.h"

namespace core::debug_tools {

// Decided at compile time by NDEBUG, so it can't be switched while the program runs.
bool DebugToolsEnabled() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void DebugsInstaller::InstallBindings(engine::Container& container) {
  if (DebugToolsEnabled()) {
    container.BindSignal<AppStartSignal>()
        .ToMethod<SceneTransitionController>(
            [](SceneTransitionController& transitions, AppStartSignal&) {
              transitions.LoadAndActivate(SceneNames::Debugs);
            })
        .FromResolve();
  }
  container.Bind<ModelDumper>().AsSingle();
  // The signal is declared before a handler is bound to it; firing it makes the single ModelDumper
  // print its models.
  container.DeclareSignal<DumpModelsSignal>();
  container.BindSignal<DumpModelsSignal>()
      .ToMethod<ModelDumper>([](ModelDumper& dumper, DumpModelsSignal&) { dumper.Dump(); })
      .FromResolve();
}

void VesperDebugSettings::Apply() {
  engine::Log::SetLevel(engine::LogLevel::kTrace);
}

}  // namespace core::debug_tools
