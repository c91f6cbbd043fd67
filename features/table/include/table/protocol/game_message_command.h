#pragma once
// The base of the table's server-message handlers: reads the cached payload of the message's
// key into its typed form and hands it to HandleMessage(). A payload that does not read throws
// ProtocolError, which the foundation's handling command logs as "Error handling " and the
// key and reports as Failure(Unspecified); nothing of the message is applied. Frame loop only.

#include <memory>

#include "table/protocol/read_result.h"
#include "wire/messaging/handle_response_command.h"

namespace game::protocol {

template <class Message>
class HandleGameMessageCommand : public core::HandleResponseCommand {
 public:
  explicit HandleGameMessageCommand(std::shared_ptr<core::IResponseCache> responses)
      : core::HandleResponseCommand(std::move(responses), Message::Key()) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Game; }

 protected:
  virtual void HandleMessage(const Message& message) = 0;

 private:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) final {
    auto message = Message::Read(payload.get());
    if (!message) throw ProtocolError(message.ErrorText());
    HandleMessage(message.Value());
  }
};

}  // namespace game::protocol
