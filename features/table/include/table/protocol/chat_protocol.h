#pragma once
// The chat on the wire. Any thread (no state), except ChatRoomSender (frame loop).
//
// Set-up reply (custom operation 58): {0: [item]}, item {0: kind (0 phrase, 1 sticker), 1: key
// (any value, as its text), 2: category (a string, else ""), 3: uses left (else -1), 4: the
// collection item id (else 0)}; phrases carry only 0 and 1; further keys are ignored.
// Chat message (room event 15): {0: kind, 1: key}; received with 2: the sender's actor.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrin/hashtable.h"
#include "table/model/chat_model.h"
#include "table/model/chat_sender.h"
#include "table/protocol/read_result.h"
#include "table/room/game_room.h"
#include "wire/messaging/response_key.h"
#include "wire/messaging/sender.h"

namespace game::protocol {

// The longest key or category a chat item may carry, in bytes (phrase keys and sticker
// addresses are short names): a longer one is refused when read.
inline constexpr std::size_t kMaxChatTextBytes = 256;

struct ChatItem {
  ChatItemType type = ChatItemType::Phrase;
  std::string key;
  std::string category;
  int uses = -1;
  int id = 0;
};

// A catalogue item; throws ProtocolError for a missing key 0 or 1, a key or category longer
// than kMaxChatTextBytes (its length and a clipped quote) and an unknown kind ("Unknown chat
// message type: " and the item's key).
ChatItem ReadChatItem(const ostrin::OstrinHashtable& item);

// The set-up reply: the items that read, in order; items that are not tables are skipped. An
// item that does not read ends the list there, with its fault in `fault` (what came before it
// is kept). A reply without a list under key 0 does not read at all.
struct ChatSetupMessage {
  std::vector<ChatItem> items;
  std::optional<std::string> fault;
  static core::ResponseKey Key() { return core::ResponseKey::ChatSetup(); }
  static ReadResult<ChatSetupMessage> Read(const ostrin::OstrinHashtable* payload);
};

// A received chat message.
struct ChatMessageEvent {
  int actor = 0;
  ChatMessage message;
  static core::ResponseKey Key() { return core::ResponseKey::ChatMessage(); }
  static ReadResult<ChatMessageEvent> Read(const ostrin::OstrinHashtable* payload);
};

// {0: 1 sticker or 0 phrase, 1: key}, both 32-bit integers and a string.
ostrin::OstrinHashtable WriteChatMessage(const ChatMessage& message);

// Raises room event 15 through ISender while the room says the client is in it.
class ChatRoomSender final : public IChatSender {
 public:
  ChatRoomSender(std::shared_ptr<core::ISender> sender, std::shared_ptr<IGameRoom> room)
      : sender_(std::move(sender)), room_(std::move(room)) {}
  bool Send(const ChatMessage& message) override;

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<IGameRoom> room_;
};

}  // namespace game::protocol
