#pragma once
// The request layer of the peer: each operation turns its request object into a parameter
// table and queues it with OpCustom. Every operation returns false (and queues nothing) when its
// argument is missing or no connect was ever made, true once the message is queued for the
// next send tick; true says nothing about the server's answer.
//
// Any thread for queuing (the frame loop in practice; authentication also from the connect
// thread).

#include <cstdint>
#include <optional>

#include "ostrin/authentication_values.h"
#include "ostrin/enter_room_params.h"
#include "ostrin/ostrin_peer.h"
#include "ostrin/raise_event_options.h"
#include "ostrin/typed_lobby.h"

namespace ostrin {

class LoadbalancingPeer : public OstrinPeer {
 public:
  // The event code of the resynchronisation request.
  static constexpr std::int32_t kSyncEventCode = 12;

  LoadbalancingPeer();

  // 0 {0: lobby name}; an empty table when no lobby is given. The type is not sent.
  virtual bool OpJoinLobby(const std::optional<TypedLobby>& lobby);
  // 1 with nil parameters.
  virtual bool OpLeaveLobby();
  // 2 / 11: the create request.
  virtual bool OpCreateRoom(const EnterRoomParams* params);
  virtual bool OpCreateRoomOnGame(const EnterRoomParams* params);
  // 3 / 12: the join request.
  virtual bool OpJoinRoom(const EnterRoomParams* params);
  virtual bool OpJoinRoomOnGame(const EnterRoomParams* params);
  // 4: the random-join request (the options' custom properties).
  virtual bool OpJoinRandomRoom(const EnterRoomParams* params);
  // code with the content table itself; false when content is missing.
  virtual bool OpCustomCommand(std::uint8_t code, const OstrinHashtable* content);
  // 13 {int 0: "LeaveRequest"}: the key is a 32-bit integer, not a byte.
  virtual bool OpLeaveRoom();
  // 15 with the properties only; the actor number is not sent.
  virtual bool OpSetActorProperties(int actor_nr, const OstrinHashtable* properties);
  // 100 with the parameters of the values.
  virtual bool OpAuthenticate(const AuthenticationValues* values);
  // 14 with the event table.
  virtual bool OpRaiseEvent(const RaiseEventOptions* options);
  // 14 {0: int 12, 1: {}, 2: bytes [0]}.
  virtual bool OpSync();
  // 101 with an empty table (through the queue; the keep-alive pings with SendAcksOnly).
  virtual bool OpPing();
  // Sends nothing; true.
  bool OpSetPropertiesOfRoom() { return true; }
};

}  // namespace ostrin
