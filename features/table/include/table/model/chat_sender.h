#pragma once
// Sends one chat message to the room (room event 15). Frame loop only.

#include "table/model/chat_model.h"

namespace game {

class IChatSender {
 public:
  virtual ~IChatSender() = default;
  // False when it was not handed to the client (not in a room).
  virtual bool Send(const ChatMessage& message) = 0;
};

}  // namespace game
