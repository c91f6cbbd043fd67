/*
 * Loads the Root scene when an authorization request is done, whatever its result code, and
 * unloads its own scene once LoginScreen is loaded; unload_requested_ keeps later frames from
 * asking again.
 */
#include "core/startup/root_loader.h"

#include "core/scenes/scene_names.h"
#include "engine/scene/scene.h"

namespace core {

void RootLoader::OnAuthorizationRequestDone(int) {
  LoadRoot();
}

void RootLoader::LoadRoot() {
  engine_.LoadSceneAsync(SceneNames::Root);
}

void RootLoader::Update(const engine::FrameTime&) {
  if (unload_requested_ || !engine_.IsLoaded(SceneNames::LoginScreen)) return;
  engine::Scene* own = GetScene();
  if (own == nullptr) return;
  unload_requested_ = true;
  engine_.UnloadSceneAsync(own->Name());
}

}  // namespace core
