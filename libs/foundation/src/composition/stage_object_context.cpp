/*
 * Makes child containers from a parent and wraps one so that it is disposed only once, however
 * often Dispose is called.
 */
#include "core/composition/stage_object_context.h"

#include <stdexcept>

namespace core {

std::unique_ptr<engine::Container> StageObjectContextFactory::Create() {
  auto child = parent_.CreateChild();
  if (installer_) child->Install(installer_);
  // Start follows the install, since installers run before a container starts.
  child->Start();
  return child;
}

DisposableStageObjectContext::DisposableStageObjectContext(
    std::unique_ptr<engine::Container> context)
    : context_(std::move(context)) {
  if (!context_) throw std::invalid_argument("context");
}

void DisposableStageObjectContext::Dispose() {
  if (auto context = std::move(context_)) context->Dispose();
}

}  // namespace core
