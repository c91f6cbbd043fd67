#pragma once
// The set-ups the client's scenes share: how a scene shows and hides, and its root widget.
// Frame loop only.

#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"

namespace app::root {

// A scene that fades its root in and out, loaded hidden.
void InstallFadingScene(engine::Container& container);

// A scene switched on and off with its activation (an animation of its own is the widget's),
// raised over the others when it shows, loaded hidden. The behaviours are added to the scene;
// the set-up they make is returned for InstallSceneSetup, so a scene can bind its own
// installers before it.
core::SceneSetup AddRaisedSceneBehaviours(engine::Container& container);
void InstallRaisedScene(engine::Container& container);

// The scene's root widget; it lives as long as the scene's view, which outlives the container.
template <class W>
W& RootWidget(engine::Container& container) {
  auto& view = static_cast<QtSceneView&>(*container.Resolve<engine::Scene>()->View());
  return static_cast<W&>(*view.Widget());
}

}  // namespace app::root
