/*
 * Gives an execution context's name from the macro list of contexts, or its number as text for an
 * unlisted value.
 */
#include "core/commands/execution_context.h"

namespace core {

std::string ToString(ExecutionContext context) {
  switch (context) {
#define TESSORIA_X(name, value) \
  case ExecutionContext::name:  \
    return #name;
    TESSORIA_EXECUTION_CONTEXTS(TESSORIA_X)
#undef TESSORIA_X
  }
  return std::to_string(static_cast<std::int32_t>(context));
}

}  // namespace core
