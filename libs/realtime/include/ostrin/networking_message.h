/*
 * Keeps one macro list of callback names with fixed numbers and builds an integer-backed enum from
 * it, then declares a class of do-nothing virtual methods under names from the same list. The enum
 * and the class are linked by spelling alone: no code here maps a number to a method, so a
 * dispatcher has to make that match itself.
 */
#pragma once
// The callback vocabulary of the client layer: the names of its callbacks, and an interface
// with one empty method per callback that an object may implement. The library calls none of
// these methods; its callbacks are ClientCallbacks and MessageCenter. Any thread (declarations
// only).

#include <cstdint>
#include <memory>
#include <string>

#include "ostrin/client_enums.h"
#include "ostrin/enum_table.h"
#include "ostrin/hashtable.h"
#include "ostrin/operation_response.h"

namespace ostrin {

// Each entry spells out its number, so moving a line changes no value, while renumbering changes
// what a stored or compared number means. Every line but the last needs its trailing backslash,
// and a // comment inside the list would swallow the entries after it. A name added here gets no
// method in the class below; that is a separate edit.
#define OSTRIN_NETWORKING_MESSAGE(X)         \
  X(OnConnectedToOstrin, 0)                  \
  X(OnLeftRoom, 1)                           \
  X(OnMasterClientSwitched, 2)               \
  X(OnOstrinCreateRoomFailed, 3)             \
  X(OnOstrinJoinRoomFailed, 4)               \
  X(OnCreatedRoom, 5)                        \
  X(OnJoinedLobby, 6)                        \
  X(OnLeftLobby, 7)                          \
  X(OnDisconnectedFromOstrin, 8)             \
  X(OnConnectionFail, 9)                     \
  X(OnFailedToConnectToOstrin, 10)           \
  X(OnReceivedRoomListUpdate, 11)            \
  X(OnJoinedRoom, 12)                        \
  X(OnOstrinPlayerConnected, 13)             \
  X(OnOstrinPlayerDisconnected, 14)          \
  X(OnOstrinRandomJoinFailed, 15)            \
  X(OnConnectedToMaster, 16)                 \
  X(OnOstrinSerializeView, 17)               \
  X(OnOstrinInstantiate, 18)                 \
  X(OnOstrinMaxCccuReached, 19)              \
  X(OnOstrinCustomRoomPropertiesChanged, 20) \
  X(OnOstrinPlayerPropertiesChanged, 21)     \
  X(OnOperationFailed, 22)                   \
  X(OnCustomRoomPropertiesChanged, 23)       \
  X(OnUpdatedFriendList, 24)                 \
  X(OnCustomAuthenticationFailed, 25)        \
  X(OnCustomAuthenticationResponse, 26)      \
  X(OnWebRpcResponse, 27)                    \
  X(OnOwnershipRequest, 28)                  \
  X(OnLobbyStatisticsUpdate, 29)             \
  X(OnOstrinPlayerActivityChanged, 30)       \
  X(OnOwnershipTransfered, 31)               \
  X(OnPluginError, 32)                       \
  X(OnResponseError, 33)                     \
  X(OnCustomOperationResponse, 34)
// The list is handed over by name, without arguments, so the preprocessor leaves it unexpanded
// here and OSTRIN_ENUM can apply it with an X of its own.
OSTRIN_ENUM(OstrinNetworkingMessage, std::int32_t, OSTRIN_NETWORKING_MESSAGE)

class OstrinPlayer;

// One empty method per callback, for objects that want to receive them by overriding.
class ClientCallbackBehaviour {
 public:
  using PlayerPtr = std::shared_ptr<OstrinPlayer>;
  virtual ~ClientCallbackBehaviour() = default;
  // The bodies are empty rather than pure, so a derived class overrides just what it needs. Mark
  // those overrides with override: a method whose parameters differ slightly would otherwise
  // compile as a new one, and calls through the base would still reach the empty body.
  virtual void OnConnectedToOstrin() {}
  virtual void OnLeftRoom() {}
  virtual void OnMasterClientSwitched(const PlayerPtr& /*new_master_client*/) {}
  // Code and message share one array here, whereas MessageCenter raises them as two separate
  // arguments, so forwarding from there means packing them first.
  virtual void OnOstrinCreateRoomFailed(const ObjectArray& /*code_and_msg*/) {}
  virtual void OnOstrinJoinRoomFailed(const ObjectArray& /*code_and_msg*/) {}
  virtual void OnCreatedRoom() {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  virtual void OnFailedToConnectToOstrin(DisconnectCause /*cause*/) {}
  virtual void OnDisconnectedFromOstrin() {}
  virtual void OnConnectionFail(DisconnectCause /*cause*/) {}
  virtual void OnReceivedRoomListUpdate() {}
  virtual void OnJoinedRoom() {}
  virtual void OnOstrinPlayerConnected(const PlayerPtr& /*new_player*/) {}
  virtual void OnOstrinPlayerDisconnected(const PlayerPtr& /*other_player*/) {}
  virtual void OnOstrinRandomJoinFailed(const ObjectArray& /*code_and_msg*/) {}
  virtual void OnConnectedToMaster() {}
  virtual void OnOstrinMaxCccuReached() {}
  // Takes a reference, while RoomPropertiesChanged in MessageCenter passes a pointer that may be
  // null; a forwarder must test it before dereferencing.
  virtual void OnOstrinCustomRoomPropertiesChanged(const OstrinHashtable& /*changed*/) {}
  virtual void OnOstrinPlayerPropertiesChanged(const ObjectArray& /*player_and_props*/) {}
  virtual void OnUpdatedFriendList() {}
  virtual void OnCustomAuthenticationFailed(const std::string& /*debug_message*/) {}
  virtual void OnCustomAuthenticationResponse(const OstrinHashtable& /*data*/) {}
  virtual void OnWebRpcResponse(const OperationResponse& /*response*/) {}
  virtual void OnOwnershipRequest(const ObjectArray& /*view_and_player*/) {}
  virtual void OnLobbyStatisticsUpdate() {}
  virtual void OnOstrinPlayerActivityChanged(const PlayerPtr& /*other_player*/) {}
  virtual void OnOwnershipTransfered(const ObjectArray& /*view_and_players*/) {}
  virtual void OnOperationFailed(const OperationResponse& /*response*/) {}
  virtual void OnPluginError(const OperationResponse& /*response*/) {}
  virtual void OnCustomOperationResponse(const OperationResponse& /*response*/) {}
};

}  // namespace ostrin
