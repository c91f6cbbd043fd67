/*
 * Sends two private room messages, declining an invitation as a custom operation and inviting a
 * friend as an event, each with its values under byte keys counted from 0.
 */
#include "matchmaking/protocol/private_room_messages.h"

namespace matchmaking::protocol {

void PrivateRoomMessages::DeclineInvitation(const std::string& room_id) {
  ostrin::OstrinHashtable content;
  content.Add(ostrin::Value::Byte(0), ostrin::Value(room_id));
  sender_->OpCustomCommand(kDeclineInvitationOperation, std::move(content));
}

// The slot is the seat worked out by InviteSeat, not the index of the pressed card.
void PrivateRoomMessages::InviteFriendToGame(int player_id, int slot) {
  ostrin::OstrinHashtable content;
  content.Add(ostrin::Value::Byte(0), ostrin::Value::Int(player_id));
  content.Add(ostrin::Value::Byte(1), ostrin::Value::Int(slot));
  sender_->RaiseEvent(kInviteFriendToGameEvent, std::move(content));
}

}  // namespace matchmaking::protocol
