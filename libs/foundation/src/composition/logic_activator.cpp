/*
 * Creates a child on an activate signal and disposes it on a deactivate signal, reacting only to
 * its own logic name. It hears signals from Initialize until Dispose.
 */
#include "core/composition/logic_activator.h"

#include <stdexcept>

#include "core/composition/logic_signals.h"

namespace core {

LogicActivator::LogicActivator(ChildFactory child_factory, std::string logic_name,
                               std::shared_ptr<engine::SignalBus> signal_bus)
    : child_factory_(std::move(child_factory)),
      logic_name_(std::move(logic_name)),
      signal_bus_(std::move(signal_bus)) {}

LogicActivator::~LogicActivator() {
  LogicActivator::Dispose();
}

void LogicActivator::Initialize() {
  subscriptions_.Add(signal_bus_->Subscribe<ActivateLogicSignal>([this](ActivateLogicSignal& s) {
    if (s.Name() != logic_name_) return;
    if (child_) {
      // Activating twice without a deactivation between is an error, whereas deactivating with no
      // child does nothing.
      throw std::logic_error("Trying to activate " + logic_name_ +
                             " logic, while it's already active.");
    }
    child_ = child_factory_();
  }));
  subscriptions_.Add(
      signal_bus_->Subscribe<DeactivateLogicSignal>([this](DeactivateLogicSignal& s) {
        if (s.Name() == logic_name_) DisposeChild();
      }));
}

void LogicActivator::Dispose() {
  // Subscriptions go first, so a signal fired while the child is being disposed cannot create
  // another.
  subscriptions_.Clear();
  DisposeChild();
}

void LogicActivator::DisposeChild() {
  // Moving the child out first leaves child_ empty, so a nested or repeated call does not dispose
  // it twice.
  if (auto child = std::move(child_)) child->Dispose();
}

}  // namespace core
