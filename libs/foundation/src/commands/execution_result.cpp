/*
 * Writes execution results, statuses and failure reasons as text, with the number for a value that
 * has no name; streaming a result gives the same text.
 */
#include "core/commands/execution_result.h"

namespace core {

std::string ToString(ExecutionStatus status) {
  switch (status) {
    case ExecutionStatus::Success:
      return "Success";
    case ExecutionStatus::Fail:
      return "Fail";
  }
  return std::to_string(static_cast<std::int32_t>(status));
}

std::string ToString(FailureReason reason) {
  switch (reason) {
#define TESSORIA_X(name, value) \
  case FailureReason::name:     \
    return #name;
    TESSORIA_FAILURE_REASONS(TESSORIA_X)
#undef TESSORIA_X
  }
  return std::to_string(static_cast<std::uint32_t>(reason));
}

std::string ExecutionResult::ToString() const {
  // The namespace qualifier is needed: inside the class a plain ToString finds the member, which
  // takes no argument.
  if (status_ == ExecutionStatus::Fail)
    return "Failure. Reason: " + ::core::ToString(failure_reason_);
  return ::core::ToString(status_);
}

std::ostream& operator<<(std::ostream& out, const ExecutionResult& result) {
  return out << result.ToString();
}

}  // namespace core
