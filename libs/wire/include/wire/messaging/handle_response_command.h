#pragma once
// The handling of one server message, written as a command: it reads the cached payload of its
// key and hands it to Handle(). Frame loop only.
//
// Execute() neither reads nor sets DidProcess: running the command again handles the same
// cached payload again. No cached payload is Failure(Unspecified), not an error; an exception
// in Handle() is logged as a reportable error ("Error handling " and the key) and becomes
// Failure(Unspecified).

#include <memory>

#include "core/commands/runnable_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"

namespace core {

class IResponseKeyProvider {
 public:
  virtual ~IResponseKeyProvider() = default;
  virtual ResponseKey GetResponseKey() const = 0;
};

class HandleResponseCommand : public RunnableCommand, public IResponseKeyProvider {
 public:
  HandleResponseCommand(std::shared_ptr<IResponseCache> responses, ResponseKey key)
      : responses_(std::move(responses)), key_(key) {}

  ExecutionResult Execute() override;
  ResponseKey GetResponseKey() const override { return key_; }

 protected:
  // The message's payload table; null when the message carried none.
  virtual void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) = 0;

  std::shared_ptr<IResponseCache> responses_;
  ResponseKey key_;
};

}  // namespace core
