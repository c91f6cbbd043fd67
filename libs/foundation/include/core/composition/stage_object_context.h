#pragma once
// Sub-containers made on demand: the factory builds a child of the container that holds it
// with an installer and starts it; the disposable wrapper ends it. Frame loop only.

#include <memory>
#include <string_view>

#include "engine/container.h"
#include "engine/disposable.h"

namespace core {

class StageObjectContextFactory {
 public:
  static constexpr std::string_view kContextName = "Active Logic Context";

  StageObjectContextFactory(engine::Container& parent, engine::Installer installer)
      : parent_(parent), installer_(std::move(installer)) {}

  // A new started child container built by the installer.
  std::unique_ptr<engine::Container> Create();

 private:
  engine::Container& parent_;
  engine::Installer installer_;
};

// Owns one sub-container; Dispose() disposes and destroys it, later calls do nothing.
class DisposableStageObjectContext final : public engine::IDisposable {
 public:
  // A null context is an argument error naming "context".
  explicit DisposableStageObjectContext(std::unique_ptr<engine::Container> context);
  ~DisposableStageObjectContext() override { DisposableStageObjectContext::Dispose(); }

  void Dispose() override;
  engine::Container* Context() const { return context_.get(); }

 private:
  std::unique_ptr<engine::Container> context_;
};

}  // namespace core
