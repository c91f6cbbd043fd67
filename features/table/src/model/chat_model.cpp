/*
 * Passes received chat messages on, limits how often the local player can send, and counts down
 * sticker uses. Sending closes a flag that a timer on the frame loop opens again. The timer's
 * callback uses this object, so the destructor disposes of it.
 */
#include "table/model/chat_model.h"

#include "engine/reactive/frame_timers.h"

namespace game {

LocalChatSetup::LocalChatSetup(std::shared_ptr<engine::FrameLoop> loop,
                               std::shared_ptr<ChatSettings> settings)
    : loop_(std::move(loop)),
      anti_spam_duration_(settings ? settings->anti_spam_duration
                                   : ChatSettings{}.anti_spam_duration) {}

LocalChatSetup::~LocalChatSetup() {
  unlock_.Dispose();
}

void LocalChatSetup::ShowMessage(int actor_id, const ChatMessage& message) {
  received_.OnNext(ReceivedMessage{message, actor_id});
}

void LocalChatSetup::SendMessage(const ChatMessage& message) {
  if (!sending_allowed_.Get()) return;
  unlock_.Dispose();
  unlock_ = engine::Timer(*loop_, anti_spam_duration_).Subscribe([this](const engine::Unit&) {
    sending_allowed_.Set(true);
  });
  // Closed before the message goes out, so a subscriber that sends again from within the
  // notification is turned away.
  sending_allowed_.Set(false);
  sent_.OnNext(message);
}

EmojiPtr LocalChatSetup::FirstSticker(const std::string& key) const {
  for (const EmojiPtr& sticker : emoji_) {
    if (sticker && sticker->serializable_address == key) return sticker;
  }
  return nullptr;
}

void LocalChatSetup::DecreaseStickerUses(const std::string& key) {
  EmojiPtr sticker = FirstSticker(key);
  // An unknown key changes nothing, and the count stops at zero.
  if (sticker && sticker->uses_left.Get() > 0) sticker->uses_left.Set(sticker->uses_left.Get() - 1);
}

void LocalChatSetup::NullifyStickerUses(const std::string& key) {
  if (EmojiPtr sticker = FirstSticker(key)) sticker->uses_left.Set(0);
}

}  // namespace game
