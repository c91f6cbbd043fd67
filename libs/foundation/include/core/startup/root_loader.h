#pragma once
// The boot scene's one behaviour: loads the scene "Root" (through the engine itself, not the
// project's scene loader, since the project-wide container is what "Root" builds), and
// unloads its own scene once the scene "Login" is loaded. Frame loop only.

#include <string_view>

#include "engine/scene/scene_behaviour.h"
#include "engine/scene/scene_engine.h"

namespace core {

class RootLoader final : public engine::SceneBehaviour {
 public:
  static constexpr std::string_view kBootScene = "Boot";

  // The engine outlives the behaviour.
  explicit RootLoader(engine::SceneEngine& engine) : engine_(engine) {}

  // Loads "Root" exactly as at start; the status is ignored. A load while "Root" is loaded
  // already is refused by the engine.
  void OnAuthorizationRequestDone(int status);

 protected:
  void Start() override { LoadRoot(); }
  void Update(const engine::FrameTime& time) override;

 private:
  void LoadRoot();

  engine::SceneEngine& engine_;
  bool unload_requested_ = false;
};

}  // namespace core
