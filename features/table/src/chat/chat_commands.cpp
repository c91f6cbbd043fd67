/*
 * Carries chat between the network and the chat model. Setup messages refill the emoji and phrase
 * lists, incoming messages are shown through the model, and outgoing ones go to the sender if the
 * chat switch is on. Sticker counts go down when the local player's own message arrives, not when
 * it is sent, and a refused sticker has its uses nullified.
 */
#include "table/chat/chat_commands.h"

#include <exception>

#include "core/log/debug.h"

namespace game {

using core::ExecutionResult;

void HandleChatSetupCommand::HandleMessage(const protocol::ChatSetupMessage& message) {
  chat_->Emoji().Clear();
  chat_->Phrases().Clear();
  for (const protocol::ChatItem& item : message.items) {
    if (item.type == ChatItemType::Emoji) {
      chat_->Emoji().Add(
          std::make_shared<EmojiMetadata>(item.key, item.category, item.uses, item.id));
    } else {
      chat_->Phrases().Add(std::make_shared<PhraseMetadata>(item.key));
    }
  }
  // Thrown last, so the items that came with a faulty message are already in the lists.
  if (message.fault) throw protocol::ProtocolError(*message.fault);
}

void ReceiveMessageCommand::HandleMessage(const protocol::ChatMessageEvent& event) {
  if (!switch_->on()) return;
  chat_->ShowMessage(event.actor, event.message);
  if (event.message.type != ChatItemType::Emoji) return;
  const std::optional<RoomActor> local = room_->LocalActor();
  if (local && local->actor == event.actor) chat_->DecreaseStickerUses(event.message.key);
}

ExecutionResult SendMessageCommand::Execute() {
  if (!message_) return ExecutionResult::Failure(core::FailureReason::CommandWasNotInitialized);
  if (!switch_->on()) return ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible);
  if (!sender_->Send(*message_)) {
    return ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible);
  }
  return ExecutionResult::Success();
}

// The message is set only for this run, so a later plain Execute fails as not initialized. The
// callback writes to a local, which relies on Run reporting before it returns.
ExecutionResult SendMessageCommand::RunFromSignal(const ChatMessage& message) {
  message_ = message;
  ExecutionResult result;
  Run([&result](ExecutionResult r) { result = r; });
  message_.reset();
  return result;
}

void ChatErrorWatcher::Initialize() {
  subscription_ = room_->OnPluginError([this](const PluginError& error) {
    // A failure while handling the error is logged here and does not travel on to the room's other
    // code.
    try {
      if (error.code == 5007 && !error.refused_sticker.empty()) {
        chat_->NullifyStickerUses(error.refused_sticker);
      }
    } catch (const std::exception& e) {
      core::Debug::LogErrorForVesperReport(
          std::string("Exception while handling PluginReportedError: ") + e.what());
    }
  });
}

}  // namespace game
