#pragma once
// SceneBehaviour: an object of a loaded scene with the engine's life-cycle hooks.
//
// Frame loop only. The hooks of one behaviour run in this order:
//   Awake      once, when the scene is built (before any behaviour of the scene starts), or at
//              once when the behaviour is added to a scene that is already loaded;
//   OnEnable   after Awake and on every later enable;
//   Start      once, in the behaviour's first frame, before its first Update; never while the
//              behaviour is disabled (it waits for the next enabled frame);
//   Update     every frame while enabled, after every pending Start of that frame;
//   OnDisable  on every disable, and before OnDestroy when the behaviour is enabled;
//   OnDestroy  once, when the scene unloads or the behaviour is destroyed.
// A hook that throws is logged as a reportable error; the other hooks and behaviours still run.

#include "engine/frame_loop.h"

namespace engine {

class Scene;

class SceneBehaviour {
 public:
  SceneBehaviour() = default;
  SceneBehaviour(const SceneBehaviour&) = delete;
  SceneBehaviour& operator=(const SceneBehaviour&) = delete;
  virtual ~SceneBehaviour() = default;

  // Enables or disables the behaviour; in a loaded scene this runs OnEnable or OnDisable.
  // Setting the current state again does nothing.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  bool HasStarted() const { return started_; }
  bool IsDestroyed() const { return destroyed_; }

  // The scene the behaviour belongs to; null before it is added and after it is destroyed.
  Scene* GetScene() const { return scene_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(const FrameTime& /*time*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;

  Scene* scene_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
