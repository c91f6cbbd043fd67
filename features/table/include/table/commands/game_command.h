#pragma once
// The base of the table's synchronous commands: allowed only while the Game execution context
// is active; the executor refuses them with ContextRestriction elsewhere. Frame loop only.

#include "core/commands/execution_context.h"
#include "core/commands/runnable_command.h"

namespace game {

class GameCommand : public core::RunnableCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Game; }
};

}  // namespace game
