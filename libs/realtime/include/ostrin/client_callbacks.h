#pragma once
// The client's own callback lists, through which replies and events reach the game. Raised on
// the frame loop, in order of subscription; subscribing is safe from any thread.
//
//   OnEventCall               a room event arrived: event code, content, sender actor number
//   OnActorJoined             an actor joined the room, the local player too on entering it
//   OnRoomCreateOrJoinFailed  a create, join or random join failed on either server (the return
//                             code; 401 when the server's reply was malformed)
//   OnActorLeft               an actor left the room
//   OnActorSuspended          the server suspended an actor (it may come back)
//   OnResponse                a custom-operation reply
//   OnCustomAuthFailed        the server refused the authentication; its refusal text
//   OnLeaveRoom               the server answered the leave request

#include <cstdint>
#include <string>

#include "ostrin/callback_list.h"
#include "ostrin/message_center.h"
#include "ostrin/operation_response.h"
#include "ostrin/value.h"

namespace ostrin {

class ClientCallbacks {
 public:
  using EventCallbacks = CallbackList<std::uint8_t, const Value&, int>;

  EventCallbacks& OnEventCall() { return event_call_; }
  MessageCenter::PlayerCallbacks& OnActorJoined() { return actor_joined_; }
  CallbackList<std::int16_t>& OnRoomCreateOrJoinFailed() { return room_create_or_join_failed_; }
  MessageCenter::PlayerCallbacks& OnActorLeft() { return actor_left_; }
  MessageCenter::PlayerCallbacks& OnActorSuspended() { return actor_suspended_; }
  CallbackList<const OperationResponse&>& OnResponse() { return response_; }
  CallbackList<const std::string&>& OnCustomAuthFailed() { return custom_auth_failed_; }
  CallbackList<>& OnLeaveRoom() { return leave_room_; }

 private:
  EventCallbacks event_call_;
  MessageCenter::PlayerCallbacks actor_joined_;
  CallbackList<std::int16_t> room_create_or_join_failed_;
  MessageCenter::PlayerCallbacks actor_left_;
  MessageCenter::PlayerCallbacks actor_suspended_;
  CallbackList<const OperationResponse&> response_;
  CallbackList<const std::string&> custom_auth_failed_;
  CallbackList<> leave_room_;
};

}  // namespace ostrin
