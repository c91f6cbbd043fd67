#pragma once
// The transition table: for every pair (internal state, target state) the one action that
// moves the client towards the target. Frame loop only.
//
// The table is built once, in the constructor, and is complete: every one of the 45 pairs has
// an entry. Registration keeps the first action given for a pair (registering an equal action
// again changes nothing, a different one is ignored). While the client is Intermediate nothing
// runs, whatever the target; target None never runs anything.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/container.h"
#include "wire/connection/connection_actions_interface.h"
#include "wire/connection/connection_states.h"

namespace core::connection {

struct NextActionKey {
  ConnectionInternalState current_state = ConnectionInternalState::Disconnected;
  ConnectionTargetState target_state = ConnectionTargetState::None;

  friend bool operator==(const NextActionKey&, const NextActionKey&) = default;

  // current × (−1521134295) + target + 6457012, in wrapping 32-bit arithmetic.
  std::int32_t HashCode() const;
};

struct NextActionKeyHash {
  std::size_t operator()(const NextActionKey& key) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(key.HashCode()));
  }
};

class ConnectionTransitions {
 public:
  using Inject = engine::Inject<IConnectionActions>;
  explicit ConnectionTransitions(std::shared_ptr<IConnectionActions> actions);

  // Looks the pair up: no entry gives false; an entry runs its action (inside this call) and
  // gives true. An exception thrown by the action leaves this call.
  bool TryMakingTransition(ConnectionInternalState current, ConnectionTargetState target);

  // The entry for the pair, if any.
  std::optional<ConnectionAction> ActionFor(ConnectionInternalState current,
                                            ConnectionTargetState target) const;
  std::size_t Size() const { return transitions_.size(); }

  // The registration rule: stores the action when the pair has no entry or the same action;
  // otherwise the entry already there stays. True when the action is the pair's entry now.
  bool Transition(ConnectionInternalState current, ConnectionTargetState target,
                  ConnectionAction action);

 private:
  void InitTransitions();
  void FromAny(ConnectionTargetState target, ConnectionAction action);
  void ToAny(ConnectionInternalState state, ConnectionAction action);

  std::shared_ptr<IConnectionActions> actions_;
  std::unordered_map<NextActionKey, ConnectionAction, NextActionKeyHash> transitions_;
};

}  // namespace core::connection
