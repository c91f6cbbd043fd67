#pragma once
// Strategies apply the transition table again and again: until the client reaches the target,
// and afterwards so that it stays there. A retry loop without attempt limit or back-off; the
// only ways out are reaching the target or a new target. Frame loop only.
//
// - OnDisconnectedStrategy (while the client is Disconnected): a timer every
//   seconds_between_actions (seconds_between_actions_in_game when a match was running at
//   activation) tries the pair (state, target).
// - StatePersistence (while connected): a timer every state_persistence_period and every state
//   change, both only outside Intermediate, try the pair.
// - Initiate(target) on an inactive strategy activates it and tries at once, so a client that
//   arrives on the master (or drops to Disconnected) acts in the same frame instead of waiting
//   for the next tick: the period paces retries only. An activation does not repeat the pair
//   (state, target) that this strategy tried less than one period ago, so a server that sends
//   the client round the two strategies (refused lobby join, dropped connection) is still
//   tried at most once a period. On an active strategy Initiate tries at once when the target
//   changed, and does nothing for the same target.
// - A pair without a table entry is logged as a reportable error and the loop goes on; an
//   action that throws is logged the same way (the callbacks are a boundary).

#include <memory>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "wire/connection/connection_environment.h"
#include "wire/connection/connection_settings.h"
#include "wire/connection/connection_states.h"
#include "wire/connection/connection_transitions.h"
#include "wire/connection/network_state_adapter.h"

namespace core::connection {

class IConnectionStrategy {
 public:
  virtual ~IConnectionStrategy() = default;
  virtual void Initiate(ConnectionTargetState target) = 0;
  virtual void Deactivate() = 0;
};

class BaseStrategy : public IConnectionStrategy {
 public:
  BaseStrategy(std::shared_ptr<ConnectionTransitions> transitions,
               std::shared_ptr<INetworkStateAdapter> state_adapter,
               std::shared_ptr<engine::FrameLoop> loop);

  void Initiate(ConnectionTargetState target) override;
  // Ends the subscriptions; the target stays stored.
  void Deactivate() override;

  bool IsActive() const { return subscription_.IsActive(); }
  ConnectionTargetState TargetState() const { return target_state_; }

 protected:
  // Tries the pair (current state, target).
  virtual void TryMakingTransition();
  // The timers and state callbacks that lead to OnNextState().
  [[nodiscard]] virtual engine::Disposable CreateSubscription() = 0;
  // The period of this strategy's retries, as its subscription uses it.
  virtual engine::Seconds RetryPeriod() const = 0;
  // The step of every timer and state callback: a try while active, else nothing.
  void OnNextState();

  std::shared_ptr<ConnectionTransitions> connection_transitions_;
  std::shared_ptr<INetworkStateAdapter> state_adapter_;
  std::shared_ptr<engine::FrameLoop> loop_;
  ConnectionTargetState target_state_ = ConnectionTargetState::None;

 private:
  // The activation's attempt, unless the same pair was tried less than a period ago.
  void TryOnActivation();

  engine::Disposable subscription_;
  // The pair of the last attempt and its unscaled time (negative: none yet).
  ConnectionInternalState last_state_ = ConnectionInternalState::Intermediate;
  ConnectionTargetState last_target_ = ConnectionTargetState::None;
  double last_attempt_at_ = -1.0;
};

class StatePersistence final : public BaseStrategy {
 public:
  using Inject = engine::Inject<ConnectionTransitions, INetworkStateAdapter, engine::FrameLoop,
                                ConnectionTimings>;
  StatePersistence(std::shared_ptr<ConnectionTransitions> transitions,
                   std::shared_ptr<INetworkStateAdapter> state_adapter,
                   std::shared_ptr<engine::FrameLoop> loop,
                   std::shared_ptr<ConnectionTimings> timings);

 protected:
  engine::Disposable CreateSubscription() override;
  engine::Seconds RetryPeriod() const override;

 private:
  std::shared_ptr<ConnectionTimings> timings_;
};

class OnDisconnectedStrategy final : public BaseStrategy {
 public:
  using Inject = engine::Inject<ConnectionTransitions, INetworkStateAdapter, IGameRunningState,
                                engine::FrameLoop, ConnectionTimings>;
  OnDisconnectedStrategy(std::shared_ptr<ConnectionTransitions> transitions,
                         std::shared_ptr<INetworkStateAdapter> state_adapter,
                         std::shared_ptr<IGameRunningState> application_state,
                         std::shared_ptr<engine::FrameLoop> loop,
                         std::shared_ptr<ConnectionTimings> timings);

  // The retry period as it would be chosen now.
  engine::Seconds GetSecondsBetweenActions() const;

 protected:
  engine::Disposable CreateSubscription() override;
  engine::Seconds RetryPeriod() const override { return period_; }

 private:
  std::shared_ptr<IGameRunningState> application_state_;
  std::shared_ptr<ConnectionTimings> timings_;
  // The period chosen at the last activation.
  engine::Seconds period_{3.0};
};

// Holds the target and keeps the strategy that fits the state current: OnDisconnectedStrategy
// while Disconnected, StatePersistence while connected, no change while Intermediate. It
// subscribes to the state before any strategy, so a strategy switch happens before the newly
// active strategy hears the change.
class ConnectionStrategyUpdater {
 public:
  using Inject = engine::Inject<OnDisconnectedStrategy, StatePersistence, INetworkStateAdapter>;
  ConnectionStrategyUpdater(std::shared_ptr<OnDisconnectedStrategy> on_disconnected,
                            std::shared_ptr<StatePersistence> state_persistence,
                            std::shared_ptr<INetworkStateAdapter> state_adapter);
  ConnectionStrategyUpdater(const ConnectionStrategyUpdater&) = delete;
  ConnectionStrategyUpdater& operator=(const ConnectionStrategyUpdater&) = delete;
  // Deactivates the current strategy.
  ~ConnectionStrategyUpdater();

  ConnectionTargetState TargetState() const { return target_state_; }
  // The one way the target changes: stored, then given to the current strategy.
  void SetTargetState(ConnectionTargetState target);

  IConnectionStrategy* CurrentStrategy() const { return current_strategy_; }
  // Deactivates the previous strategy, stores the new one and initiates it with the target.
  void SetCurrentStrategy(IConnectionStrategy* strategy);

 private:
  void OnStateChanged(ConnectionInternalState state);
  template <class T>
  void EnsureCorrectStrategy(T& if_incorrect);

  ConnectionTargetState target_state_ = ConnectionTargetState::None;
  IConnectionStrategy* current_strategy_ = nullptr;
  std::shared_ptr<OnDisconnectedStrategy> on_disconnected_;
  std::shared_ptr<StatePersistence> state_persistence_;
  std::shared_ptr<INetworkStateAdapter> state_adapter_;
  engine::Disposable state_subscription_;
};

}  // namespace core::connection
