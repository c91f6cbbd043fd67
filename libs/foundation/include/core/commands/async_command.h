#pragma once
// Asynchronous commands. Frame loop only.

#include "core/commands/command.h"

namespace engine {
template <class T>
class Task;
}  // namespace engine

namespace core {

// A command whose work completes later; its task resumes on the frame loop.
class IAsyncCommand {
 public:
  virtual ~IAsyncCommand() = default;
  virtual engine::Task<ExecutionResult> Execute() = 0;
};

}  // namespace core
