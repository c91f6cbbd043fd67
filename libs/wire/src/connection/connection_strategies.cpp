/*
 * Keeps pushing the connection towards a target state by trying the next transition again and
 * again. ConnectionStrategyUpdater watches the network state and keeps one strategy active: one
 * for being disconnected, one for the settled connected states. It passes the target to that
 * strategy, which reacts to timer pulses, and in StatePersistence also to state changes, by asking
 * ConnectionTransitions for the next step. The updater keeps its own copy of the target, so a
 * strategy that takes over continues towards the same goal.
 */
#include "wire/connection/connection_strategies.h"

#include <exception>
#include <string>

#include "core/log/debug.h"
#include "engine/reactive/frame_timers.h"

namespace core::connection {

BaseStrategy::BaseStrategy(std::shared_ptr<ConnectionTransitions> transitions,
                           std::shared_ptr<INetworkStateAdapter> state_adapter,
                           std::shared_ptr<engine::FrameLoop> loop)
    : connection_transitions_(std::move(transitions)),
      state_adapter_(std::move(state_adapter)),
      loop_(std::move(loop)) {}

// An inactive strategy subscribes and may attempt at once. An active one acts immediately just for
// a changed target; the same target again waits for the next pulse.
void BaseStrategy::Initiate(ConnectionTargetState target) {
  const ConnectionTargetState previous = target_state_;
  target_state_ = target;
  if (!IsActive()) {
    // The state delivered while subscribing finds the strategy still inactive; the attempt
    // comes right after, once.
    subscription_ = CreateSubscription();
    TryOnActivation();
  } else if (target != previous) {
    TryMakingTransition();
  }
}

// Prevents a burst of equal attempts when strategies alternate quickly. With a retry period of 5 s
// and an attempt at 100 s, activation at 102 s with the same state and target is skipped, while at
// 106 s, or with another target, it goes ahead. A negative last_attempt_at_ counts as no attempt
// yet.
void BaseStrategy::TryOnActivation() {
  const ConnectionInternalState state = state_adapter_->State();
  if (state == ConnectionInternalState::Intermediate) return;
  const bool repeat = last_attempt_at_ >= 0.0 && state == last_state_ &&
                      target_state_ == last_target_ &&
                      loop_->UnscaledNow() - last_attempt_at_ < RetryPeriod().count();
  if (!repeat) OnNextState();
}

// The target and the record of the last attempt are kept, since TryOnActivation compares against
// them at the next activation.
void BaseStrategy::Deactivate() {
  subscription_.Dispose();
}

// Entry point for pulses and state changes. Exceptions are logged here rather than passed into the
// reactive stream, so one failed attempt leaves the later pulses to try again.
void BaseStrategy::OnNextState() {
  if (!IsActive()) return;
  try {
    TryMakingTransition();
  } catch (const std::exception& e) {
    Debug::LogExceptionForVesperReport(e);
  } catch (...) {
    Debug::LogExceptionForVesperReport(std::current_exception());
  }
}

void BaseStrategy::TryMakingTransition() {
  const ConnectionInternalState state = state_adapter_->State();
  // Recorded before the action runs, so an attempt that throws or changes the state still counts
  // as made for the repeat check.
  last_state_ = state;
  last_target_ = target_state_;
  last_attempt_at_ = loop_->UnscaledNow();
  // False means the table has no entry for this pair. An entry that says Nothing returns true and
  // is not logged.
  if (!connection_transitions_->TryMakingTransition(state, target_state_)) {
    Debug::LogExceptionForVesperReport("[ConnectionTransition] Couldn't make transition from " +
                                       ToString(state) + " towards " + ToString(target_state_));
  }
}

StatePersistence::StatePersistence(std::shared_ptr<ConnectionTransitions> transitions,
                                   std::shared_ptr<INetworkStateAdapter> state_adapter,
                                   std::shared_ptr<engine::FrameLoop> loop,
                                   std::shared_ptr<ConnectionTimings> timings)
    : BaseStrategy(std::move(transitions), std::move(state_adapter), std::move(loop)),
      timings_(std::move(timings)) {}

engine::Seconds StatePersistence::RetryPeriod() const {
  return timings_->state_persistence_period;
}

// Two sources lead to the same attempt: a state change moves on without waiting, and the pulse
// repeats a step that brought no change. Both skip Intermediate, where a step is already under
// way.
engine::Disposable StatePersistence::CreateSubscription() {
  auto bag = std::make_shared<engine::CompositeDisposable>();
  auto* adapter = state_adapter_.get();
  bag->Add(engine::RetryPulse(*loop_, timings_->state_persistence_period)
               .Where([adapter](const std::int64_t&) {
                 return adapter->State() != ConnectionInternalState::Intermediate;
               })
               .Subscribe([this](const std::int64_t&) { OnNextState(); }));
  bag->Add(state_adapter_->StateObservable()
               .Where([](const ConnectionInternalState& state) {
                 return state != ConnectionInternalState::Intermediate;
               })
               .Subscribe([this](const ConnectionInternalState&) { OnNextState(); }));
  // The handle shares ownership of the bag, so disposing it ends both subscriptions together.
  return engine::Disposable([bag] { bag->Dispose(); });
}

OnDisconnectedStrategy::OnDisconnectedStrategy(std::shared_ptr<ConnectionTransitions> transitions,
                                               std::shared_ptr<INetworkStateAdapter> state_adapter,
                                               std::shared_ptr<IGameRunningState> application_state,
                                               std::shared_ptr<engine::FrameLoop> loop,
                                               std::shared_ptr<ConnectionTimings> timings)
    : BaseStrategy(std::move(transitions), std::move(state_adapter), std::move(loop)),
      application_state_(std::move(application_state)),
      timings_(std::move(timings)) {}

engine::Seconds OnDisconnectedStrategy::GetSecondsBetweenActions() const {
  return application_state_->IsGameRunning() ? timings_->seconds_between_actions_in_game
                                             : timings_->seconds_between_actions;
}

engine::Disposable OnDisconnectedStrategy::CreateSubscription() {
  // Read once per activation: a match that starts or ends while this strategy is active changes
  // the pace at the next activation. Pulses are not filtered by state here; during Intermediate
  // they meet the table's Nothing entry.
  period_ = GetSecondsBetweenActions();
  return engine::RetryPulse(*loop_, period_).Subscribe([this](const std::int64_t&) {
    OnNextState();
  });
}

ConnectionStrategyUpdater::ConnectionStrategyUpdater(
    std::shared_ptr<OnDisconnectedStrategy> on_disconnected,
    std::shared_ptr<StatePersistence> state_persistence,
    std::shared_ptr<INetworkStateAdapter> state_adapter)
    : on_disconnected_(std::move(on_disconnected)),
      state_persistence_(std::move(state_persistence)),
      state_adapter_(std::move(state_adapter)) {
  state_subscription_ = state_adapter_->StateObservable().Subscribe(
      [this](const ConnectionInternalState& state) { OnStateChanged(state); });
  // Covers an observable that does not deliver its current value on subscribing. If it did, this
  // call finds the right strategy in place and changes nothing.
  OnStateChanged(state_adapter_->State());
}

ConnectionStrategyUpdater::~ConnectionStrategyUpdater() {
  // Ended first, so no state change can activate a strategy again after the one below is
  // deactivated.
  state_subscription_.Dispose();
  if (current_strategy_ != nullptr) current_strategy_->Deactivate();
}

// With no strategy chosen yet, as when the first state is Intermediate, the target is just stored
// and handed over by SetCurrentStrategy later.
void ConnectionStrategyUpdater::SetTargetState(ConnectionTargetState target) {
  target_state_ = target;
  if (current_strategy_ != nullptr) current_strategy_->Initiate(target);
}

void ConnectionStrategyUpdater::SetCurrentStrategy(IConnectionStrategy* strategy) {
  // The old strategy stops before the new one starts, so two of them do not send actions side by
  // side.
  if (current_strategy_ != nullptr) current_strategy_->Deactivate();
  current_strategy_ = strategy;
  if (current_strategy_ != nullptr) current_strategy_->Initiate(target_state_);
}

void ConnectionStrategyUpdater::OnStateChanged(ConnectionInternalState state) {
  switch (state) {
    case ConnectionInternalState::Disconnected:
      EnsureCorrectStrategy(*on_disconnected_);
      break;
    case ConnectionInternalState::InLobby:
    case ConnectionInternalState::InRoom:
    case ConnectionInternalState::OnMaster:
      EnsureCorrectStrategy(*state_persistence_);
      break;
    case ConnectionInternalState::Intermediate:
      // A passing state keeps the present strategy. For Disconnected, Intermediate, OnMaster the
      // switch to StatePersistence comes at OnMaster.
      break;
  }
}

template <class T>
void ConnectionStrategyUpdater::EnsureCorrectStrategy(T& if_incorrect) {
  // The cast gives null both for another type and for no strategy at all, so the first choice
  // takes this path too. Moving from InLobby to InRoom finds StatePersistence in place and keeps
  // its subscriptions and timer.
  if (dynamic_cast<T*>(current_strategy_) == nullptr) SetCurrentStrategy(&if_incorrect);
}

}  // namespace core::connection
