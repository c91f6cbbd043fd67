#pragma once
// Loading, showing and hiding scenes by name: the one project-wide way features move between
// screens. Frame loop only.
//
// The controller never touches a scene's contents. It fires scene signals; each loaded
// scene's own set-up answers ActivateSceneSignal and DeactivateSceneSignal of its name with
// SceneActivatedSignal or SceneDeactivatedSignal once its show or hide has finished.
//
// - LoadAndActivate(name): activates the scene's execution context, records Activate for the
//   name, starts loading; once the scene is loaded (at once when it was loaded and hidden) it
//   is asked to show.
// - LoadAndDeactivate(name, immediately): records the hide, starts loading; fires no context
//   signal. Preloads a scene hidden.
// - One pending action per name: a later request replaces the earlier one, and it is carried
//   out once the load in progress completes.
// - "Game" and "Game_Tutorial" are never loaded together: loading one unloads the other.
// - A scene counts as active from the end of its show until the end of its hide (or Unload).
// - MakeTransition(new, old): hides old; new is loaded and shown once old has finished hiding.
//   A later transition from the same old scene replaces the target.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scenes/load_scene_chain.h"
#include "core/scenes/scene_manager.h"
#include "engine/disposable.h"
#include "engine/signal_bus.h"

namespace core {

class SceneTransitionController {
 public:
  enum class OnLoadAction { Activate = 0, Deactivate = 1, DeactivateImmediately = 2 };

  using Inject = engine::Inject<LoadSceneChain::Factory, engine::SignalBus, SceneManager>;
  // The bus must declare the scene signals; the handlers of SceneLoadedSignal,
  // SceneActivatedSignal and SceneDeactivatedSignal live as long as the controller.
  SceneTransitionController(std::shared_ptr<LoadSceneChain::Factory> factory,
                            std::shared_ptr<engine::SignalBus> signal_bus,
                            std::shared_ptr<SceneManager> scene_manager);
  SceneTransitionController(const SceneTransitionController&) = delete;
  SceneTransitionController& operator=(const SceneTransitionController&) = delete;

  void LoadAndActivate(std::string_view scene_name);
  void LoadAndDeactivate(std::string_view scene_name, bool immediately);
  void Deactivate(std::string_view scene_name, bool immediately);
  void DeactivateIfActive(std::string_view scene_name, bool immediately);
  void MakeTransition(std::string_view new_scene, std::string_view old_scene);
  // Hides every shown scene not in `scenes` (in the order they were shown), then loads and
  // shows every listed scene that is not shown (in list order, each name once).
  void SetActiveScenes(const std::vector<std::string>& scenes);
  void DeactivateAllActiveScenes();
  // Forgets the scene as active and asks the engine to unload it when it is loaded. Fires no
  // signal and leaves the execution contexts as they are.
  void Unload(std::string_view name);

  bool IsActive(std::string_view scene_name) const;
  // The shown scenes, in the order their showing finished.
  const std::vector<std::string>& GetActiveScenes() const { return active_scene_names_; }

  // Loads in progress (for diagnostics and tests).
  std::size_t RunningLoads() const;

 private:
  struct RunningChain {
    std::shared_ptr<LoadSceneChain> chain;
    std::shared_ptr<bool> done;
  };

  void StartLoading(std::string_view scene_name);
  void OnSceneLoaded(const std::string& name);
  void OnSceneActivated(const std::string& name);
  void OnSceneDeactivated(const std::string& name);
  void PruneFinishedChains();

  std::shared_ptr<LoadSceneChain::Factory> factory_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<SceneManager> scene_manager_;
  std::map<std::string, OnLoadAction, std::less<>> do_action_on_loaded_;
  std::map<std::string, std::string, std::less<>> scene_transition_names_;
  std::vector<std::string> active_scene_names_;
  // A chain lives until its handler has run.
  std::vector<RunningChain> running_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core
