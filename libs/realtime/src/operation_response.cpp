/*
 * Formats a response as one line of text, without its parameters or additional value.
 */
#include "ostrin/operation_response.h"

namespace ostrin {

std::string OperationResponse::ToString() const {
  return "Code: " + std::to_string(operation_code) + "; DebugMessage: " + debug_message +
         "; ReturnCode: " + std::to_string(return_code);
}

}  // namespace ostrin
