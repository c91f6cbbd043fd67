#include "root/tool_scenes.h"

#include <memory>
#include <string>

#include "core/scenes/scene_names.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/pointer_hint/pointer_helper_installer.h"
#include "root/debug_scene.h"
#include "root/pointer_helper_scene.h"

namespace app::root {

void RegisterDebugsScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(MakeDebugSceneWidget(scene), LayerInput::kChildrenOnly);
  };
  registry.Register(std::string(core::SceneNames::Debugs), std::move(description));
}

void RegisterPointerHelperScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    // The hint paints on its root, so the layer covers the window, and it must never take the
    // tap meant for the element under it.
    auto view =
        std::make_unique<QtSceneView>(MakePointerHelperSceneWidget(scene), LayerInput::kWholeLayer);
    view->SetInteractive(false);
    return view;
  };
  description.installers.push_back(&core::pointer_hint::PointerHelperInstaller::InstallBindings);
  registry.Register(std::string(core::SceneNames::PointerHelper), std::move(description));
}

}  // namespace app::root
