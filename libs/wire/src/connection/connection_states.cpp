/*
 * Turns the connection enums into text and turns an action value into a call. The three ToString
 * overloads supply the names for states, targets and actions, which the strategies use when they
 * log a failed transition. Invoke is the step between the transition table, which holds actions as
 * plain values, and the IConnectionActions object that carries them out.
 */
#include "wire/connection/connection_states.h"

#include "wire/connection/connection_actions_interface.h"

namespace core::connection {

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// state that has no name here.
std::string ToString(ConnectionInternalState state) {
  switch (state) {
    case ConnectionInternalState::Disconnected:
      return "Disconnected";
    case ConnectionInternalState::InLobby:
      return "InLobby";
    case ConnectionInternalState::InRoom:
      return "InRoom";
    case ConnectionInternalState::OnMaster:
      return "OnMaster";
    case ConnectionInternalState::Intermediate:
      return "Intermediate";
  }
  // Reached by a value outside the named states: one cast from 42 gives the text "42" instead of
  // failing.
  return std::to_string(static_cast<std::int32_t>(state));
}

std::string ToString(ConnectionTargetState state) {
  switch (state) {
    case ConnectionTargetState::None:
      return "None";
    case ConnectionTargetState::Lobby:
      return "Lobby";
    case ConnectionTargetState::CreateRandomRoom:
      return "CreateRandomRoom";
    case ConnectionTargetState::JoinRandomRoom:
      return "JoinRandomRoom";
    case ConnectionTargetState::JoinSpecificRoom:
      return "JoinSpecificRoom";
    case ConnectionTargetState::Rejoin:
      return "Rejoin";
    case ConnectionTargetState::Disconnected:
      return "Disconnected";
    case ConnectionTargetState::CreateRoomForFriend:
      return "CreateRoomForFriend";
    case ConnectionTargetState::CreateTournamentRoom:
      return "CreateTournamentRoom";
  }
  // Same fallback as for the states, so a log line can still show an unknown target by its number.
  return std::to_string(static_cast<std::int32_t>(state));
}

std::string ToString(ConnectionAction action) {
  switch (action) {
    case ConnectionAction::Nothing:
      return "Nothing";
    case ConnectionAction::ConnectToMaster:
      return "ConnectToMaster";
    case ConnectionAction::Rejoin:
      return "Rejoin";
    case ConnectionAction::ConnectToLobby:
      return "ConnectToLobby";
    case ConnectionAction::LeaveRoom:
      return "LeaveRoom";
    case ConnectionAction::Disconnect:
      return "Disconnect";
    case ConnectionAction::CreateRandomRoom:
      return "CreateRandomRoom";
    case ConnectionAction::JoinRandomRoom:
      return "JoinRandomRoom";
    case ConnectionAction::JoinSpecificRoom:
      return "JoinSpecificRoom";
    case ConnectionAction::CreateRoomForFriend:
      return "CreateRoomForFriend";
    case ConnectionAction::CreateTournamentRoom:
      return "CreateTournamentRoom";
    case ConnectionAction::OnTargetStateReached:
      return "OnTargetStateReached";
  }
  return std::to_string(static_cast<std::int32_t>(action));
}

// Runs the one method that belongs to the action on the caller's stack, so an exception thrown by
// it passes through to the caller. A new action needs a case here as well as in ToString, because
// a value without a case falls out of the switch and does nothing.
void Invoke(ConnectionAction action, IConnectionActions& actions) {
  switch (action) {
    case ConnectionAction::Nothing:
      // Nothing is a valid table entry, used to wait, so it returns without touching the actions
      // object.
      return;
    case ConnectionAction::ConnectToMaster:
      return actions.ConnectToMaster();
    case ConnectionAction::Rejoin:
      return actions.Rejoin();
    case ConnectionAction::ConnectToLobby:
      return actions.ConnectToLobby();
    case ConnectionAction::LeaveRoom:
      return actions.LeaveRoom();
    case ConnectionAction::Disconnect:
      return actions.Disconnect();
    case ConnectionAction::CreateRandomRoom:
      return actions.CreateRandomRoom();
    case ConnectionAction::JoinRandomRoom:
      return actions.JoinRandomRoom();
    case ConnectionAction::JoinSpecificRoom:
      return actions.JoinSpecificRoom();
    case ConnectionAction::CreateRoomForFriend:
      return actions.CreateRoomForFriend();
    case ConnectionAction::CreateTournamentRoom:
      return actions.CreateTournamentRoom();
    case ConnectionAction::OnTargetStateReached:
      return actions.OnTargetStateReached();
  }
}

}  // namespace core::connection
