/*
 * Translates chat between wire tables and typed messages. Incoming setup lists and single events
 * both go through ReadChatItem, which throws ProtocolError on bad input; the two Read methods
 * catch it and turn it into a result. Outgoing messages are written by WriteChatMessage and raised
 * by ChatRoomSender while the client is in a room.
 */
#include "table/protocol/chat_protocol.h"

#include "engine/log_mask.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/values/safe_extract.h"
#include "wire_values.h"

namespace game::protocol {

namespace {

// A text of the chat as the client keeps it; longer than kMaxChatTextBytes is refused before
// anything copies or lays it out.
std::string Bounded(std::string_view text, const char* what) {
  if (text.size() <= kMaxChatTextBytes) return std::string(text);
  throw ProtocolError(std::string(what) + " of " + std::to_string(text.size()) + " bytes, over " +
                      std::to_string(kMaxChatTextBytes) + ": " + engine::ClipForLog(text));
}

// A key may come as text or as a number: 17 becomes "17". Numbers skip the length check, as a long
// prints in 20 characters at most.
std::string TextOf(const ostrin::Value& value) {
  if (const ostrin::Text* text = value.AsString()) return Bounded(*text, "chat key");
  if (const auto number = value.TryGetLong()) return std::to_string(*number);
  return Bounded(value.ToString(), "chat key");
}

// The key serves just to name the item in the error.
ChatItemType KindOf(const ostrin::OstrinHashtable& item, const std::string& key) {
  const int kind = wire::ToInt(wire::Required(item, 0), "chat item kind");
  if (kind == static_cast<int>(ChatItemType::Phrase)) return ChatItemType::Phrase;
  if (kind == static_cast<int>(ChatItemType::Emoji)) return ChatItemType::Emoji;
  throw ProtocolError("Unknown chat message type: " + engine::ClipForLog(key));
}

}  // namespace

ChatItem ReadChatItem(const ostrin::OstrinHashtable& item) {
  // Checks the kind's presence first, so a missing kind is reported before a missing or overlong
  // key.
  wire::Required(item, 0);
  ChatItem read;
  read.key = TextOf(wire::Required(item, 1));
  read.type = KindOf(item, read.key);
  // A phrase ends here; category, uses and id are read for emoji.
  if (read.type == ChatItemType::Phrase) return read;
  if (const ostrin::Value* category = item.Find(core::HashtableKeys::Key(2))) {
    if (const ostrin::Text* text = category->AsString()) read.category = Bounded(*text, "category");
  }
  if (const ostrin::Value* uses = item.Find(core::HashtableKeys::Key(3))) {
    // Present but unreadable uses become -1, and an unreadable id below becomes 0. Absent fields
    // keep the defaults of ChatItem.
    read.uses = core::utils::ConvertToInt32(*uses).value_or(-1);
  }
  if (const ostrin::Value* id = item.Find(core::HashtableKeys::Key(4))) {
    read.id = core::utils::ConvertToInt32(*id).value_or(0);
  }
  return read;
}

ReadResult<ChatSetupMessage> ChatSetupMessage::Read(const ostrin::OstrinHashtable* payload) {
  const ostrin::Value* list = payload ? payload->Find(core::HashtableKeys::Key(0)) : nullptr;
  if (list == nullptr) return ReadResult<ChatSetupMessage>::Error("missing key 0");
  const ostrin::ValueArray* items = list->AsArray();
  if (items == nullptr) return ReadResult<ChatSetupMessage>::Error("key 0: not a list");
  ChatSetupMessage message;
  for (const ostrin::Value& value : *items) {
    const ostrin::OstrinHashtable* item = value.AsTable();
    if (item == nullptr) continue;
    try {
      message.items.push_back(ReadChatItem(*item));
    } catch (const ProtocolError& e) {
      // The first bad item stops the reading, yet the result is still a success: if the second of
      // three fails, the first is kept and fault says why. Entries that are not tables are skipped
      // without a fault.
      message.fault = e.what();
      break;
    }
  }
  return message;
}

ReadResult<ChatMessageEvent> ChatMessageEvent::Read(const ostrin::OstrinHashtable* payload) {
  if (payload == nullptr) return ReadResult<ChatMessageEvent>::Error("no payload");
  try {
    ChatMessageEvent event;
    event.actor = wire::ToInt(wire::Required(*payload, 2), "actor");
    const ChatItem item = ReadChatItem(*payload);
    // Key 2 is the actor here but the category in a setup item, so just type and key are taken
    // from what ReadChatItem returns.
    event.message = {item.type, item.key};
    return event;
  } catch (const ProtocolError& e) {
    return ReadResult<ChatMessageEvent>::Error(e.what());
  }
}

ostrin::OstrinHashtable WriteChatMessage(const ChatMessage& message) {
  return core::NetworkRequestBuilder::ByteKeyed(
      static_cast<std::int32_t>(message.type == ChatItemType::Emoji ? 1 : 0), message.key);
}

// True means the event was handed to the sender, not that the server accepted it.
bool ChatRoomSender::Send(const ChatMessage& message) {
  if (!room_->InRoom()) return false;
  sender_->RaiseEvent(core::GameEvent::SendChatMessage, WriteChatMessage(message));
  return true;
}

}  // namespace game::protocol
