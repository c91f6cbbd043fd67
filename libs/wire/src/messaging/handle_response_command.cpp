/*
 * Looks up the cached response for key_ and passes its value to Handle(). A missing cache, a
 * missing or unsuccessful response and an exception from Handle() end in the same Failure; only
 * the exception is logged.
 */
#include "wire/messaging/handle_response_command.h"

#include <exception>

#include "core/log/debug.h"

namespace core {

ExecutionResult HandleResponseCommand::Execute() {
  auto wrapper = responses_ ? responses_->GetEventResponse(key_) : nullptr;
  if (!wrapper || !wrapper->IsSuccessful()) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  try {
    Handle(wrapper->Value());
  } catch (...) {
    Debug::LogExceptionForVesperReport("Error handling " + key_.ToString(),
                                       std::current_exception());
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

}  // namespace core
