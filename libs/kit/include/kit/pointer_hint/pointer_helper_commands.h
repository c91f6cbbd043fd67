#pragma once
// The two commands of the pointer hint. Frame loop only; both may run in any context and
// always succeed.
//
// AnimatePointerHelperCommand: stops the running pulse, stores the tag, marks the hint active
// and starts a new pulse of Period (the first tap one period after the request); every tick of
// the pulse sets IsPointerHelperAnimating to true and at once back to false. It then waits,
// checking once per frame from the next one on, until a pulse is set (normally at once; a
// dispose in between makes it wait for a later request) and succeeds. The wait ends with the
// container that made the command.
//
// DisposePointerHelperCommand: stops the pulse and marks the hint inactive.

#include <chrono>
#include <memory>
#include <string>

#include "core/commands/async_command.h"
#include "core/commands/runnable_command.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "kit/pointer_hint/pointer_helper_data.h"

namespace core::pointer_hint {

class AnimatePointerHelperCommand final : public RunnableAsyncCommand {
 public:
  static constexpr engine::Seconds kDefaultPeriod{3.0};

  using Inject = engine::Inject<engine::FrameLoop, IPointerHelperData>;
  AnimatePointerHelperCommand(std::shared_ptr<engine::FrameLoop> loop,
                              std::shared_ptr<IPointerHelperData> model,
                              engine::Seconds period = kDefaultPeriod);

  // Method injection: the executor, and the container's scope for the wait.
  void Construct(engine::Container& container);

  using IRunnable::Run;
  // Stores the tag and runs the command through the executor.
  void Run(std::string tag_name);

  void SetTagName(std::string tag_name) { tag_name_ = std::move(tag_name); }
  const std::string& TagName() const { return tag_name_; }
  engine::Seconds Period() const { return period_; }

  engine::Task<ExecutionResult> Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<IPointerHelperData> model_;
  engine::Seconds period_;
  std::string tag_name_;
  engine::CancellationToken scope_;
};

class DisposePointerHelperCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<IPointerHelperData>;
  explicit DisposePointerHelperCommand(std::shared_ptr<IPointerHelperData> model);

  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<IPointerHelperData> model_;
};

}  // namespace core::pointer_hint
