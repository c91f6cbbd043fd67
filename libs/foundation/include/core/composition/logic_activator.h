#pragma once
// Creates a named piece of logic (a sub-container with its objects) on ActivateLogicSignal and
// destroys it on DeactivateLogicSignal of the same name. Frame loop only.
//
// At most one child exists at a time: activating an active logic is a programming error
// ("Trying to activate <name> logic, while it's already active."), raised in the signal
// handler, which the bus logs. Deactivating a logic that is not active does nothing; signals
// of other names are ignored. Dispose() unsubscribes and destroys the child.

#include <functional>
#include <memory>
#include <string>

#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace core {

class LogicActivator final : public engine::IInitializable, public engine::IDisposable {
 public:
  using ChildFactory = std::function<std::unique_ptr<engine::IDisposable>()>;

  LogicActivator(ChildFactory child_factory, std::string logic_name,
                 std::shared_ptr<engine::SignalBus> signal_bus);
  ~LogicActivator() override;

  void Initialize() override;
  void Dispose() override;

  bool IsActive() const { return child_ != nullptr; }
  const std::string& LogicName() const { return logic_name_; }

 private:
  void DisposeChild();

  ChildFactory child_factory_;
  std::unique_ptr<engine::IDisposable> child_;
  std::string logic_name_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core
