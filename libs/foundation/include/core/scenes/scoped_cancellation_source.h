#pragma once
// A cancellation scope that can be renewed: Initialize() cancels the current token and hands
// out a fresh one; Dispose() cancels it and holds none. Frame loop only.
//
// A scene keeps one (SceneScopeCancellationSource) that lives while the scene is shown: each
// show renews it, each hide and the scene's unload cancel it. Work tied to its token
// therefore ends when the scene is hidden, shown again or unloaded. While no source is held,
// Token() gives a token that is cancelled already, so work started then ends at once.

#include <optional>
#include <utility>

#include "engine/cancellation.h"
#include "engine/disposable.h"

namespace core {

class ScopedCancellationSource : public engine::IDisposable {
 public:
  ScopedCancellationSource() = default;
  ScopedCancellationSource(const ScopedCancellationSource&) = delete;
  ScopedCancellationSource& operator=(const ScopedCancellationSource&) = delete;
  ~ScopedCancellationSource() override { ScopedCancellationSource::Dispose(); }

  void Initialize() {
    Dispose();
    source_.emplace();
  }
  void Dispose() override {
    // Forget first: work cancelled here may ask for the scope again.
    auto old = std::exchange(source_, std::nullopt);
    if (old) old->Cancel();
  }

  bool IsAlive() const { return source_.has_value(); }
  engine::CancellationToken Token() const {
    return source_ ? source_->Token() : engine::CancellationToken::Cancelled();
  }
  bool IsCancellationRequested() const { return !source_ || source_->IsCancelled(); }

 private:
  std::optional<engine::CancellationSource> source_;
};

class SceneScopeCancellationSource final : public ScopedCancellationSource {};

}  // namespace core
