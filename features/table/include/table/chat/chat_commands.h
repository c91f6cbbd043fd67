#pragma once
// The chat's commands and its watcher of refused stickers. Frame loop only.
//
// - HandleChatSetupCommand (any context), run on every set-up reply: both lists emptied, then
//   refilled in the server's order; an item that does not read ends the reply there (what came
//   before it stays) and the failure is logged as "Error handling " and the key.
// - ReceiveMessageCommand (Game), run on every chat event: with the chat switched on, the
//   message goes to its sender's bubble; the local player's own sticker echo takes one use off.
// - SendMessageCommand (Game): raises the message with the chat switched on, else
//   ActionIsNotPossible. The send lock was taken before it runs, so a refused message still
//   locks the panel.
// - ChatErrorWatcher: a refused sticker (plugin error 5007) has no uses left.

#include <functional>
#include <memory>
#include <optional>

#include "core/commands/runnable_command.h"
#include "engine/initializable.h"
#include "engine/reactive/observable.h"
#include "table/commands/game_command.h"
#include "table/model/chat_model.h"
#include "table/model/chat_sender.h"
#include "table/protocol/chat_protocol.h"
#include "table/protocol/game_message_command.h"
#include "table/room/game_room.h"

namespace game {

// The user's chat switch (the settings' ChatOn): its value now, and its values from now on
// (the current one first).
struct ChatSwitch {
  std::function<bool()> on = [] { return true; };
  std::optional<engine::Observable<bool>> values;
};

class HandleChatSetupCommand final
    : public protocol::HandleGameMessageCommand<protocol::ChatSetupMessage> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IChatModel>;
  HandleChatSetupCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<IChatModel> chat)
      : HandleGameMessageCommand(std::move(responses)), chat_(std::move(chat)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void HandleMessage(const protocol::ChatSetupMessage& message) override;

 private:
  std::shared_ptr<IChatModel> chat_;
};

class ReceiveMessageCommand final
    : public protocol::HandleGameMessageCommand<protocol::ChatMessageEvent> {
 public:
  using Inject = engine::Inject<core::IResponseCache, IChatModel, ChatSwitch, IGameRoom>;
  ReceiveMessageCommand(std::shared_ptr<core::IResponseCache> responses,
                        std::shared_ptr<IChatModel> chat, std::shared_ptr<ChatSwitch> chat_switch,
                        std::shared_ptr<IGameRoom> room)
      : HandleGameMessageCommand(std::move(responses)),
        chat_(std::move(chat)),
        switch_(std::move(chat_switch)),
        room_(std::move(room)) {}

 protected:
  void HandleMessage(const protocol::ChatMessageEvent& message) override;

 private:
  std::shared_ptr<IChatModel> chat_;
  std::shared_ptr<ChatSwitch> switch_;
  std::shared_ptr<IGameRoom> room_;
};

class SendMessageCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IChatSender, ChatSwitch>;
  SendMessageCommand(std::shared_ptr<IChatSender> sender, std::shared_ptr<ChatSwitch> chat_switch)
      : sender_(std::move(sender)), switch_(std::move(chat_switch)) {}
  core::ExecutionResult Execute() override;
  // Runs the command (through the executor) for this message.
  core::ExecutionResult RunFromSignal(const ChatMessage& message);

 private:
  std::shared_ptr<IChatSender> sender_;
  std::shared_ptr<ChatSwitch> switch_;
  std::optional<ChatMessage> message_;
};

class ChatErrorWatcher final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<IGameRoom, IChatModel>;
  ChatErrorWatcher(std::shared_ptr<IGameRoom> room, std::shared_ptr<IChatModel> chat)
      : room_(std::move(room)), chat_(std::move(chat)) {}
  void Initialize() override;
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<IGameRoom> room_;
  std::shared_ptr<IChatModel> chat_;
  engine::Disposable subscription_;
};

}  // namespace game
