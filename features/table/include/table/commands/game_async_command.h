#pragma once
// The base of the table's asynchronous commands: allowed only while the Game execution context
// is active; the executor refuses them with ContextRestriction elsewhere. Frame loop only.

#include "core/commands/async_command.h"
#include "core/commands/execution_context.h"

namespace game {

class GameAsyncCommand : public core::RunnableAsyncCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Game; }
};

}  // namespace game
