#pragma once
// Shows a request and gives the button pressed on it. Frame loop only.
//
// The request goes into the popup's line (SystemMessageQueue): a sequence started while
// another waits is shown after it and answered in its turn. The answer is the first press on
// that request (a close is BackButton); a cancelled or failed wait answers Undefined, takes a
// request that is still in line out of it and leaves a shown popup as it is. The press's own
// routing (closing, the route's signal) runs as well.

#include <memory>

#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "kit/system_message/system_message_queue.h"

namespace core::system_message {

class SystemMessageSequenceChain final : public ISystemMessageSequenceChain {
 public:
  using Inject = engine::Inject<SystemMessageQueue>;
  explicit SystemMessageSequenceChain(std::shared_ptr<SystemMessageQueue> queue)
      : queue_(std::move(queue)) {}

  engine::Task<SystemMsgButtonType> Execute(SystemMessageConfigurationSignal request,
                                            engine::CancellationToken token) override;

 private:
  std::shared_ptr<SystemMessageQueue> queue_;
};

}  // namespace core::system_message
