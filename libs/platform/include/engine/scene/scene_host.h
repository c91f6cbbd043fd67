#pragma once
// Where loaded scenes' root views are shown.
//
// Frame loop only. The scene engine attaches a scene's view once the scene has been built and
// detaches it when the scene unloads, before the view is destroyed. Views are attached in load
// order, each above the ones attached before it.

#include <string_view>

#include "engine/scene/scene_view.h"

namespace engine {

class ISceneHost {
 public:
  virtual ~ISceneHost() = default;
  virtual void Attach(std::string_view scene_name, ISceneView& view) = 0;
  virtual void Detach(std::string_view scene_name, ISceneView& view) = 0;
};

}  // namespace engine
