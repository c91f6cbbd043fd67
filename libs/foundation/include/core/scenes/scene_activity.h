#pragma once
// How a scene shows and hides itself: its activity. Frame loop only.
//
// SetActivity(value, on_complete, immediately) shows (value true) or hides the scene, with
// its animation or, immediately, without one, and then runs on_complete (which may be empty
// only for immediate calls). The scene's set-up reports the end of each show or hide through
// on_complete.
//
// Every activity is a behaviour of its scene. A completion that would run before the
// behaviour has started (its first frame) is kept instead, replacing one kept earlier, and
// runs when it starts: a scene never reports shown or hidden before its first frame.

#include <functional>

#include "engine/disposable.h"
#include "engine/scene/scene_behaviour.h"

namespace core {

class ISceneActivity {
 public:
  virtual ~ISceneActivity() = default;
  virtual void SetActivity(bool value, std::function<void()> on_complete, bool immediately) = 0;
};

class SceneActivityBehaviour : public engine::SceneBehaviour, public ISceneActivity {
 public:
  bool DidStart() const { return did_start_; }

 protected:
  void Start() override;
  void OnDestroy() override;

  // Runs the completion now, or keeps it until the behaviour starts.
  void CompleteOrDefer(const std::function<void()>& on_complete);

  // Ends with the behaviour: tweens and subscriptions bound to it stop touching the scene.
  engine::Lifetime& BehaviourLifetime() { return lifetime_; }

 private:
  bool did_start_ = false;
  std::function<void()> on_start_;
  engine::Lifetime lifetime_;
};

}  // namespace core
