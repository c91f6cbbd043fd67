#pragma once
// The base of the table's server-message handlers: reads the cached payload of the message's
// key whole into its typed form and only then hands it to HandleMessage(), so an unreadable
// message changes nothing. It throws ProtocolError, which the foundation's handling command
// logs once as "Error handling " and the key and reports as Failure(Unspecified); given a
// resync sender, the handler also asks the server for a Sync, which rebuilds the table and is
// followed by the turn and its legal moves. Frame loop only.

#include <memory>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/log/debug.h"
#include "engine/container.h"
#include "table/protocol/read_result.h"
#include "table/room/game_room_sender.h"
#include "wire/messaging/handle_response_command.h"

namespace game::protocol {

template <class Message>
class HandleGameMessageCommand : public core::HandleResponseCommand {
 public:
  explicit HandleGameMessageCommand(std::shared_ptr<core::IResponseCache> responses,
                                    std::shared_ptr<IGameRoomSender> resync = nullptr)
      : core::HandleResponseCommand(std::move(responses), Message::Key()),
        resync_(std::move(resync)) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Game; }

 protected:
  virtual void HandleMessage(const Message& message) = 0;

 private:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) final {
    auto message = Message::Read(payload.get());
    if (!message) {
      if (resync_) resync_->RequestSync();
      throw ProtocolError(message.ErrorText());
    }
    HandleMessage(message.Value());
  }

  std::shared_ptr<IGameRoomSender> resync_;
};

// The first link of a chain that clears the table before its handler: succeeds only when the
// cached message reads whole. An unreadable one is logged once, as its handler would log it,
// asks for a Sync, and stops the chain before anything is cleared; no cached message fails
// silently.
template <class Message>
class CheckMessageReadableCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IGameRoomSender>;
  CheckMessageReadableCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<IGameRoomSender> resync)
      : responses_(std::move(responses)), resync_(std::move(resync)) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Game; }

  core::ExecutionResult Execute() override {
    const auto wrapper = responses_ ? responses_->GetEventResponse(Message::Key()) : nullptr;
    if (!wrapper || !wrapper->IsSuccessful()) {
      return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
    }
    const auto message = Message::Read(wrapper->Value().get());
    if (message) return core::ExecutionResult::Success();
    core::Debug::LogErrorForVesperReport("Error handling " + Message::Key().ToString() + ": " +
                                         message.ErrorText());
    if (resync_) resync_->RequestSync();
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<IGameRoomSender> resync_;
};

}  // namespace game::protocol
