/*
 * Registers two scenes as lists of installers that run later against a container. The boot scene
 * holds only a RootLoader. The root scene installs core services, settings, common bindings and
 * the project's own installers, then adds the view that fires application signals. Its installers
 * resolve the scene and the engine services from the container, so these must be bound beforehand.
 */
#include "core/startup/startup_scenes.h"

#include <memory>
#include <string>

#include "core/scenes/scene_names.h"
#include "core/startup/application_focus.h"
#include "core/startup/common_bindings_installer.h"
#include "core/startup/core_installer.h"
#include "core/startup/main_context_view.h"
#include "core/startup/root_loader.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"

namespace core {

void RegisterStartupScenes(engine::SceneRegistry& registry, StartupOptions options) {
  engine::SceneDescription boot;
  boot.installers.push_back([](engine::Container& container) {
    auto scene = container.Resolve<engine::Scene>();
    scene->AddBehaviour<RootLoader>(*container.Resolve<engine::SceneEngine>());
  });
  registry.Register(std::string(RootLoader::kBootScene), std::move(boot));

  // The installer outlives this call, so it shares ownership of the options; copies of the lambda
  // use the same constant object.
  auto shared = std::make_shared<const StartupOptions>(std::move(options));
  engine::SceneDescription root;
  root.installers.push_back([shared](engine::Container& container) {
    auto scene = container.Resolve<engine::Scene>();
    auto events = container.Resolve<engine::IApplicationEvents>();
    auto focus = scene->AddBehaviour<ApplicationFocus>(*events);
    auto camera = std::make_shared<GlobalCamera>(shared->reference_width, shared->reference_height);
    CoreInstaller(focus, camera, shared->sound_bindings, shared->messaging_bindings)
        .InstallBindings(container);
    shared->main_settings.InstallBindings(container);
    CommonBindingsInstaller::InstallBindings(container);
    // Run after the built-in bindings, in list order, so a project installer can build on them.
    // Empty entries are skipped, since calling an empty std::function throws.
    for (const auto& installer : shared->project_installers) {
      if (installer) installer(container);
    }
    // The objects behind these references live in the engine's services, which outlive every
    // scene.
    scene->AddBehaviour<MainContextView>(container.Signals(), *events,
                                         *container.Resolve<engine::FrameInput>());
  });
  registry.Register(std::string(SceneNames::Root), std::move(root));
}

}  // namespace core
