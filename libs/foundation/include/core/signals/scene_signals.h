#pragma once
// Signals of the scene flow: every one carries the name of the scene it is about. Frame loop
// only.
//
// The transition controller and the awaitable scene commands fire ActivateSceneSignal and
// DeactivateSceneSignal; the named scene's own set-up answers with SceneActivatedSignal or
// SceneDeactivatedSignal once its show or hide has finished. A scene reacts only to the
// signals that carry its own name. The context signals (defined with the execution contexts)
// move the active execution contexts.

#include <string>
#include <utility>

#include "core/execution/scene_context_signals.h"

namespace core {

// A load chain has brought the scene in (or found it loaded already).
class SceneLoadedSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

// Asks the named scene to show itself.
class ActivateSceneSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

// Asks the named scene to hide itself; `Immediately` hides it without an animation.
class DeactivateSceneSignal : public SceneRelatedSignal {
 public:
  DeactivateSceneSignal(std::string scene_name, bool immediately)
      : SceneRelatedSignal(std::move(scene_name)), immediately_(immediately) {}
  bool Immediately() const { return immediately_; }

 private:
  bool immediately_;
};

// The named scene has finished showing.
class SceneActivatedSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

// The named scene has finished hiding.
class SceneDeactivatedSignal : public SceneRelatedSignal {
 public:
  using SceneRelatedSignal::SceneRelatedSignal;
};

// Turns the blurred background of the named scene's popup on or off.
class SetBlurForSceneSignal : public SceneRelatedSignal {
 public:
  SetBlurForSceneSignal(std::string scene_name, bool enable)
      : SceneRelatedSignal(std::move(scene_name)), enable_(enable) {}
  bool Enable() const { return enable_; }
  void SetEnable(bool enable) { enable_ = enable; }

 private:
  bool enable_;
};

}  // namespace core
