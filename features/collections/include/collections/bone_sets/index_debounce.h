#pragma once
// The strip's resting index: the first index is passed on at once, every later one once it has
// stayed unchanged for the quiet time (a quick scroll through the strip passes on only where
// it rests). Frame loop only; the loop outlives the debounce.

#include <functional>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/reactive/frame_timers.h"

namespace collections {

class IndexDebounce {
 public:
  IndexDebounce(engine::FrameLoop& loop, engine::Seconds quiet, std::function<void(int)> on_index)
      : loop_(loop), quiet_(quiet), on_index_(std::move(on_index)) {}
  ~IndexDebounce() { pending_.Dispose(); }
  IndexDebounce(const IndexDebounce&) = delete;
  IndexDebounce& operator=(const IndexDebounce&) = delete;

  void Push(int index) {
    pending_.Dispose();
    if (first_) {
      first_ = false;
      on_index_(index);
      return;
    }
    pending_ = engine::Timer(loop_, quiet_, engine::TimeKind::Unscaled)
                   .Subscribe([this, index](const engine::Unit&) { on_index_(index); });
  }

 private:
  engine::FrameLoop& loop_;
  engine::Seconds quiet_;
  std::function<void(int)> on_index_;
  engine::Disposable pending_;
  bool first_ = true;
};

}  // namespace collections
