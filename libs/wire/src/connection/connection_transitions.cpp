/*
 * Decides the next single step from where the connection is to where it should be. The constructor
 * fills a table from pairs of state and target to an action, and TryMakingTransition looks up the
 * pair and invokes the result. A longer route comes from repeated calls as the state changes: for
 * JoinRandomRoom the steps are ConnectToMaster, ConnectToLobby, JoinRandomRoom and, once in the
 * room, OnTargetStateReached.
 */
#include "wire/connection/connection_transitions.h"

namespace core::connection {

// Computed in unsigned arithmetic, where overflow wraps instead of being undefined as for signed
// integers. For values 0 and 0 the result is 6457012; for 1 and 0 it wraps to -1514677283.
std::int32_t NextActionKey::HashCode() const {
  const auto current = static_cast<std::uint32_t>(static_cast<std::int32_t>(current_state));
  const auto target = static_cast<std::uint32_t>(static_cast<std::int32_t>(target_state));
  const auto factor = static_cast<std::uint32_t>(-1521134295);
  return static_cast<std::int32_t>(current * factor + target + 6457012u);
}

ConnectionTransitions::ConnectionTransitions(std::shared_ptr<IConnectionActions> actions)
    : actions_(std::move(actions)) {
  InitTransitions();
}

// The result tells whether an entry exists, not whether the action succeeded. Nothing therefore
// gives true, and false points to a gap in the table.
bool ConnectionTransitions::TryMakingTransition(ConnectionInternalState current,
                                                ConnectionTargetState target) {
  const auto action = ActionFor(current, target);
  if (!action) return false;
  Invoke(*action, *actions_);
  return true;
}

std::optional<ConnectionAction> ConnectionTransitions::ActionFor(
    ConnectionInternalState current, ConnectionTargetState target) const {
  // Uses find, which leaves the table unchanged when the pair is missing.
  const auto it = transitions_.find(NextActionKey{current, target});
  if (it == transitions_.end()) return std::nullopt;
  return it->second;
}

// The first entry for a pair wins. Adding the same action again returns true; a different action
// returns false and the earlier one stays, so changing a rule means editing its entry, not adding
// another below.
bool ConnectionTransitions::Transition(ConnectionInternalState current,
                                       ConnectionTargetState target, ConnectionAction action) {
  const auto [it, inserted] = transitions_.try_emplace(NextActionKey{current, target}, action);
  return inserted || it->second == action;
}

// Fills one target for the listed states without replacing entries already there.
void ConnectionTransitions::FromAny(ConnectionTargetState target, ConnectionAction action) {
  for (const auto state : kInternalStates) Transition(state, target, action);
}

void ConnectionTransitions::ToAny(ConnectionInternalState state, ConnectionAction action) {
  for (const auto target : kTargetStates) Transition(state, target, action);
}

void ConnectionTransitions::InitTransitions() {
  using A = ConnectionAction;
  using S = ConnectionInternalState;
  using T = ConnectionTargetState;

  // From the lobby the room targets start their room action.
  Transition(S::InLobby, T::JoinRandomRoom, A::JoinRandomRoom);
  Transition(S::InLobby, T::CreateRandomRoom, A::CreateRandomRoom);
  Transition(S::InLobby, T::JoinSpecificRoom, A::JoinSpecificRoom);
  Transition(S::InLobby, T::Disconnected, A::Disconnect);
  // Here the target equals the state, so the step is to report arrival rather than to act.
  Transition(S::InLobby, T::Lobby, A::OnTargetStateReached);
  Transition(S::InLobby, T::Rejoin, A::Rejoin);
  Transition(S::InLobby, T::CreateRoomForFriend, A::CreateRoomForFriend);
  Transition(S::InLobby, T::CreateTournamentRoom, A::CreateTournamentRoom);

  // In a room every room target counts as reached; the lobby target leaves the room.
  Transition(S::InRoom, T::Disconnected, A::Disconnect);
  // Reaching the lobby from a room takes several lookups: after LeaveRoom, the new state selects
  // the next entry, such as ConnectToLobby when it is OnMaster.
  Transition(S::InRoom, T::Lobby, A::LeaveRoom);
  Transition(S::InRoom, T::JoinRandomRoom, A::OnTargetStateReached);
  Transition(S::InRoom, T::CreateRandomRoom, A::OnTargetStateReached);
  Transition(S::InRoom, T::JoinSpecificRoom, A::OnTargetStateReached);
  Transition(S::InRoom, T::Rejoin, A::OnTargetStateReached);
  Transition(S::InRoom, T::CreateRoomForFriend, A::OnTargetStateReached);
  Transition(S::InRoom, T::CreateTournamentRoom, A::OnTargetStateReached);

  // Disconnected: every lobby or room target first signs in to the master server.
  Transition(S::Disconnected, T::Lobby, A::ConnectToMaster);
  Transition(S::Disconnected, T::JoinRandomRoom, A::ConnectToMaster);
  Transition(S::Disconnected, T::CreateRandomRoom, A::ConnectToMaster);
  Transition(S::Disconnected, T::JoinSpecificRoom, A::ConnectToMaster);
  Transition(S::Disconnected, T::Disconnected, A::OnTargetStateReached);
  // The exception in this group: Rejoin is tried straight from Disconnected. If the client is on
  // the master server instead, the same target goes through the lobby first.
  Transition(S::Disconnected, T::Rejoin, A::Rejoin);
  Transition(S::Disconnected, T::CreateRoomForFriend, A::ConnectToMaster);
  Transition(S::Disconnected, T::CreateTournamentRoom, A::ConnectToMaster);

  // On the master server every target but Disconnected first joins the lobby.
  Transition(S::OnMaster, T::Disconnected, A::Disconnect);
  Transition(S::OnMaster, T::Lobby, A::ConnectToLobby);
  Transition(S::OnMaster, T::JoinRandomRoom, A::ConnectToLobby);
  Transition(S::OnMaster, T::CreateRandomRoom, A::ConnectToLobby);
  Transition(S::OnMaster, T::JoinSpecificRoom, A::ConnectToLobby);
  Transition(S::OnMaster, T::Rejoin, A::ConnectToLobby);
  Transition(S::OnMaster, T::CreateRoomForFriend, A::ConnectToLobby);
  Transition(S::OnMaster, T::CreateTournamentRoom, A::ConnectToLobby);

  // The gaps: target None and every target while Intermediate do nothing.
  FromAny(T::None, A::Nothing);
  // Intermediate with None was already set by the line above; the action is the same, so the
  // second insert changes nothing.
  ToAny(S::Intermediate, A::Nothing);
}

}  // namespace core::connection
