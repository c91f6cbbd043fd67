#pragma once
// Keeps the active execution contexts in step with scene activation: a scene that starts to
// load and activate activates its context, one that starts to deactivate deactivates it, by
// the fixed scene-name table (exact names; an unlisted scene changes nothing). Frame loop only.

#include <memory>
#include <string_view>

#include "core/commands/execution_guard.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace core {

class SceneDependantExecutionContextSetter final : public engine::IInitializable,
                                                   public engine::IDisposable {
 public:
  // The bus must declare ActivateContextForSceneSignal and DeactivateContextForSceneSignal.
  SceneDependantExecutionContextSetter(std::shared_ptr<engine::SignalBus> signal_bus,
                                       std::shared_ptr<IContextManger> context_manger)
      : signal_bus_(std::move(signal_bus)), context_manger_(std::move(context_manger)) {}

  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

  void UpdateContext(std::string_view scene_name, bool was_activated);

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IContextManger> context_manger_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core
