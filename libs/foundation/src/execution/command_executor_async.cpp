#include "core/commands/async_command.h"
#include "core/execution/command_executor.h"
#include "core/log/debug.h"

namespace core {

// Interim: the asynchronous path lands with the engine's tasks.
void CommandExecutor::Execute(IAsyncCommand&, RunCallback) {
  Debug::LogError("Asynchronous commands are not available yet");
}

}  // namespace core
