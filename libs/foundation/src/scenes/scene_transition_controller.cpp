/*
 * Drives scene changes through signals and keeps the list of scenes that are showing. A load or
 * transition request is noted in a map before the chain or the deactivate signal starts; the later
 * SceneLoadedSignal or SceneDeactivatedSignal takes the note out and carries out the next step.
 * Names join active_scene_names_ on the activated report, not on the request, so IsActive stays
 * false for a scene that is still loading.
 */
#include "core/scenes/scene_transition_controller.h"

#include <algorithm>

#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"

namespace core {

SceneTransitionController::SceneTransitionController(
    std::shared_ptr<LoadSceneChain::Factory> factory, std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<SceneManager> scene_manager)
    : factory_(std::move(factory)),
      signal_bus_(std::move(signal_bus)),
      scene_manager_(std::move(scene_manager)) {
  subscriptions_.Add(signal_bus_->Subscribe<SceneLoadedSignal>(
      [this](SceneLoadedSignal& signal) { OnSceneLoaded(signal.SceneName()); }));
  subscriptions_.Add(signal_bus_->Subscribe<SceneActivatedSignal>(
      [this](SceneActivatedSignal& signal) { OnSceneActivated(signal.SceneName()); }));
  subscriptions_.Add(signal_bus_->Subscribe<SceneDeactivatedSignal>(
      [this](SceneDeactivatedSignal& signal) { OnSceneDeactivated(signal.SceneName()); }));
}

void SceneTransitionController::LoadAndActivate(std::string_view scene_name) {
  ActivateContextForSceneSignal context(std::string{scene_name});
  signal_bus_->Fire(context);
  // Noted before loading starts, so that the loaded report finds it. One action is kept per scene
  // and the last wins: LoadAndDeactivate followed by LoadAndActivate before the scene has loaded
  // ends in activation.
  do_action_on_loaded_.insert_or_assign(std::string{scene_name}, OnLoadAction::Activate);
  StartLoading(scene_name);
}

void SceneTransitionController::LoadAndDeactivate(std::string_view scene_name, bool immediately) {
  do_action_on_loaded_.insert_or_assign(
      std::string{scene_name},
      immediately ? OnLoadAction::DeactivateImmediately : OnLoadAction::Deactivate);
  StartLoading(scene_name);
}

void SceneTransitionController::Deactivate(std::string_view scene_name, bool immediately) {
  DeactivateContextForSceneSignal context(std::string{scene_name});
  signal_bus_->Fire(context);
  DeactivateSceneSignal deactivate(std::string{scene_name}, immediately);
  signal_bus_->Fire(deactivate);
}

void SceneTransitionController::DeactivateIfActive(std::string_view scene_name, bool immediately) {
  if (IsActive(scene_name)) Deactivate(scene_name, immediately);
}

void SceneTransitionController::MakeTransition(std::string_view new_scene,
                                               std::string_view old_scene) {
  // The new scene is loaded only once the old one reports deactivation; the note must precede
  // Deactivate in case that report comes during the call.
  scene_transition_names_.insert_or_assign(std::string{old_scene}, std::string{new_scene});
  Deactivate(old_scene, false);
}

void SceneTransitionController::SetActiveScenes(const std::vector<std::string>& scenes) {
  const auto listed = [&scenes](const std::string& name) {
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
  };
  // A copy, because Deactivate can lead to OnSceneDeactivated, which erases from
  // active_scene_names_ during the loop.
  const std::vector<std::string> shown = active_scene_names_;
  for (const auto& name : shown) {
    if (!listed(name)) Deactivate(name, false);
  }
  std::vector<std::string> started;
  for (const auto& name : scenes) {
    // The started list catches duplicates that IsActive can miss: with Shop shown and {Lobby,
    // Lobby} requested, Shop is deactivated and Lobby is loaded once, though it may not be active
    // yet when its second entry is reached.
    if (IsActive(name) || std::find(started.begin(), started.end(), name) != started.end()) {
      continue;
    }
    started.push_back(name);
    LoadAndActivate(name);
  }
}

void SceneTransitionController::DeactivateAllActiveScenes() {
  const std::vector<std::string> shown = active_scene_names_;
  for (const auto& name : shown) Deactivate(name, false);
}

void SceneTransitionController::Unload(std::string_view name) {
  std::erase(active_scene_names_, name);
  if (scene_manager_->IsLoadedInEngine(name)) scene_manager_->Engine().UnloadSceneAsync(name);
}

bool SceneTransitionController::IsActive(std::string_view scene_name) const {
  return std::find(active_scene_names_.begin(), active_scene_names_.end(), scene_name) !=
         active_scene_names_.end();
}

std::size_t SceneTransitionController::RunningLoads() const {
  // Finished chains stay in running_ until the next load prunes them, so the size of the vector
  // could count too many.
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(),
                                                [](const RunningChain& r) { return !*r.done; }));
}

void SceneTransitionController::StartLoading(std::string_view scene_name) {
  // The game and its tutorial exclude each other: loading one first unloads the other.
  if (scene_name == SceneNames::Game_Tutorial) Unload(SceneNames::Game);
  if (scene_name == SceneNames::Game) Unload(SceneNames::Game_Tutorial);
  PruneFinishedChains();
  // The done flag is shared with the callback, which therefore needs neither this controller nor
  // its entry in running_ to be still there.
  RunningChain running{factory_->Create(std::string{scene_name}), std::make_shared<bool>(false)};
  running_.push_back(running);
  // The chain reports back from inside its own call stack: it is dropped later, not here.
  running.chain->Run([done = running.done](ExecutionResult) { *done = true; });
}

void SceneTransitionController::PruneFinishedChains() {
  std::erase_if(running_, [](const RunningChain& r) { return *r.done; });
}

void SceneTransitionController::OnSceneLoaded(const std::string& name) {
  auto it = do_action_on_loaded_.find(name);
  if (it == do_action_on_loaded_.end()) return;
  const OnLoadAction action = it->second;
  // Erased before the signal is fired, so a handler that asks for the same scene again can note a
  // new action without losing it.
  do_action_on_loaded_.erase(it);
  if (action == OnLoadAction::Activate) {
    ActivateSceneSignal activate(name);
    signal_bus_->Fire(activate);
  } else {
    Deactivate(name, action == OnLoadAction::DeactivateImmediately);
  }
}

void SceneTransitionController::OnSceneActivated(const std::string& name) {
  if (!IsActive(name)) active_scene_names_.push_back(name);
}

void SceneTransitionController::OnSceneDeactivated(const std::string& name) {
  std::erase(active_scene_names_, name);
  auto it = scene_transition_names_.find(name);
  if (it == scene_transition_names_.end()) return;
  const std::string next = it->second;
  scene_transition_names_.erase(it);
  LoadAndActivate(next);
}

}  // namespace core
