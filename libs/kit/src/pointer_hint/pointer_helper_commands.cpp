/*
 * Starts and stops a repeating pointer hint by writing to a shared model. The animate command
 * stores an interval subscription in the model, so the pulse goes on after the command has
 * finished, and a new run replaces it. The dispose command clears that same subscription.
 */
#include "kit/pointer_hint/pointer_helper_commands.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/reactive/frame_timers.h"
#include "engine/task_delays.h"

namespace core::pointer_hint {

AnimatePointerHelperCommand::AnimatePointerHelperCommand(std::shared_ptr<engine::FrameLoop> loop,
                                                         std::shared_ptr<IPointerHelperData> model,
                                                         engine::Seconds period)
    : loop_(std::move(loop)), model_(std::move(model)), period_(period) {
  if (!loop_ || !model_) throw std::invalid_argument("AnimatePointerHelperCommand needs its model");
}

void AnimatePointerHelperCommand::Construct(engine::Container& container) {
  RunnableAsyncCommand::Construct(container);
  // Execute binds its coroutine and its waits to this token, so Construct has to come before Run.
  scope_ = container.ScopeToken();
}

void AnimatePointerHelperCommand::Run(std::string tag_name) {
  tag_name_ = std::move(tag_name);
  Run();
}

engine::Task<ExecutionResult> AnimatePointerHelperCommand::Execute() {
  co_await engine::BindToScope(scope_);
  model_->SetInterval({});  // stops the previous pulse
  model_->SetTagName(tag_name_);
  model_->SetIsPointerHelperActive(true);
  // The model holds this subscription, so a strong pointer in the callback would make the model
  // keep itself alive.
  std::weak_ptr<IPointerHelperData> weak = model_;
  model_->SetInterval(engine::Interval(*loop_, period_).Subscribe([weak](std::int64_t) {
    if (auto model = weak.lock()) {
      // Raised and dropped within one tick, so that the next tick raises it as a change again.
      model->SetIsPointerHelperAnimating(true);
      model->SetIsPointerHelperAnimating(false);
    }
  }));
  co_await engine::NextFrame(*loop_, scope_);
  // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
  std::function<bool()> pulse_is_set = [model = model_] { return model->Interval().IsActive(); };
  co_await engine::WaitUntil(*loop_, std::move(pulse_is_set), scope_);
  co_return ExecutionResult::Success();
}

DisposePointerHelperCommand::DisposePointerHelperCommand(std::shared_ptr<IPointerHelperData> model)
    : model_(std::move(model)) {
  if (!model_) throw std::invalid_argument("DisposePointerHelperCommand needs its model");
}

ExecutionResult DisposePointerHelperCommand::Execute() {
  // The pulse is stopped before the hint goes inactive, so no later tick can start a click on a
  // hidden pointer.
  model_->SetInterval({});
  model_->SetIsPointerHelperActive(false);
  return ExecutionResult::Success();
}

}  // namespace core::pointer_hint
