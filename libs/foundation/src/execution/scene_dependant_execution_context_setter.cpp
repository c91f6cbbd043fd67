/*
 * Turns scene signals into context changes. Initialize subscribes to the activate and deactivate
 * signals; both handlers pass the scene name to UpdateContext, which looks up the context and
 * switches it on or off in the context manager. Until Initialize has run, no signal has any effect
 * here.
 */
#include "core/execution/scene_dependant_execution_context_setter.h"

#include "core/execution/scene_context_signals.h"
#include "core/execution/scene_contexts.h"

namespace core {

void SceneDependantExecutionContextSetter::Initialize() {
  // Both handlers capture this, so the object must outlive the subscriptions kept in
  // subscriptions_.
  subscriptions_.Add(signal_bus_->Subscribe<DeactivateContextForSceneSignal>(
      [this](DeactivateContextForSceneSignal& signal) {
        UpdateContext(signal.SceneName(), false);
      }));
  subscriptions_.Add(signal_bus_->Subscribe<ActivateContextForSceneSignal>(
      [this](ActivateContextForSceneSignal& signal) { UpdateContext(signal.SceneName(), true); }));
}

void SceneDependantExecutionContextSetter::UpdateContext(std::string_view scene_name,
                                                         bool was_activated) {
  auto context = ContextForScene(scene_name);
  // A scene with no row in the table leaves the contexts as they are, with no log entry.
  if (!context) return;
  if (was_activated) {
    context_manger_->ActivateContext(*context);
  } else {
    context_manger_->DeactivateContext(*context);
  }
}

}  // namespace core
