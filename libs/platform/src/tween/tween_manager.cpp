#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

TweenManager::TweenManager(FrameLoop& loop) : loop_(loop) {
  tick_ = loop_.Add([this](const FrameTime& time) { Tick(time); }, "tween manager",
                    [this] { return IdleFor(); });
}

Seconds TweenManager::IdleFor() const {
  // Paused tweens need no frames; a playing one may wait out its delay or a gap in a sequence.
  Seconds idle = kNoDeadline;
  for (const auto& node : active_) {
    if (node->killed || node->nested || node->paused) continue;
    if (node->play_pending || !node->on_update.empty()) return Seconds(0);
    double quiet = 0.0;  // on the node's own clock
    if (node->delay_elapsed < node->delay) {
      quiet = node->delay - node->delay_elapsed;
    } else if (const auto* sequence = dynamic_cast<const tween_detail::SequenceNode*>(node.get())) {
      quiet = sequence->QuietTime();
    }
    if (quiet <= 0.0) return Seconds(0);
    if (node->time_kind == TimeKind::Scaled) {
      if (loop_.TimeScale() <= 0.0) continue;
      quiet /= loop_.TimeScale();
    }
    idle = std::min(idle, Seconds(quiet));
  }
  return idle;
}

TweenManager::~TweenManager() {
  tick_.Dispose();
  destroying_ = true;
  // No callbacks: what they would reach may be gone already. Awaiters are cancelled.
  const auto nodes = active_;
  for (const auto& node : nodes) {
    if (!node->nested) node->EndSilently();
  }
  for (const auto& node : nodes) {
    if (!node->nested) node->Clear();
    node->manager = nullptr;
  }
  active_.clear();
}

Tween TweenManager::Adopt(std::shared_ptr<tween_detail::Node> node) {
  if (destroying_) return Tween();
  active_.push_back(node);
  loop_.Wake();
  return Tween(std::move(node));
}

Tween TweenManager::Path(std::function<void(const Vec3&)> setter, TweenPath path,
                         Seconds duration) {
  auto shared_path = std::make_shared<const TweenPath>(std::move(path));
  return Adopt(std::make_shared<tween_detail::Tweener>(
      this, duration.count(), std::function<void()>{},
      [shared_path, setter = std::move(setter)](double progress) {
        if (setter) setter(shared_path->PointAt(std::clamp(progress, 0.0, 1.0)));
      }));
}

Sequence TweenManager::CreateSequence() {
  if (destroying_) return Sequence();
  auto node = std::make_shared<tween_detail::SequenceNode>(this);
  active_.push_back(node);
  loop_.Wake();
  return Sequence(std::move(node));
}

std::size_t TweenManager::Kill(const TweenId& id, bool complete) {
  if (id.IsNone()) return 0;
  std::size_t count = 0;
  // Index loop over the tweens present now: callbacks may append new ones meanwhile.
  const std::size_t size = active_.size();
  for (std::size_t i = 0; i < size && i < active_.size(); ++i) {
    const auto node = active_[i];
    if (node->killed || node->nested || !(node->id == id)) continue;
    ++count;
    if (complete) {
      node->CompleteNow();
    } else {
      node->Kill();
    }
  }
  return count;
}

std::size_t TweenManager::KillAll(bool complete) {
  std::size_t count = 0;
  const std::size_t size = active_.size();
  for (std::size_t i = 0; i < size && i < active_.size(); ++i) {
    const auto node = active_[i];
    if (node->killed || node->nested) continue;
    ++count;
    if (complete) {
      node->CompleteNow();
    } else {
      node->Kill();
    }
  }
  return count;
}

bool TweenManager::IsTweening(const TweenId& id) const {
  if (id.IsNone()) return false;
  return std::any_of(active_.begin(), active_.end(), [&](const auto& node) {
    return !node->killed && !node->nested && node->id == id;
  });
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(active_.begin(), active_.end(),
                    [](const auto& node) { return !node->killed && !node->nested; }));
}

void TweenManager::Tick(const FrameTime& time) {
  ticking_ = true;
  // Tweens made during this tick are appended behind `size` and wait for the next frame.
  const std::size_t size = active_.size();
  for (std::size_t i = 0; i < size; ++i) {
    const auto node = active_[i];  // keeps the tween alive through its callbacks
    if (node->killed || node->nested || node->paused || node->created_frame >= time.frame) {
      continue;
    }
    // A throwing tween (its setter or a callback) is logged and killed; the others run on.
    try {
      node->Update(node->time_kind == TimeKind::Scaled ? time.delta : time.unscaled_delta);
    } catch (...) {
      LogCurrentException(log_channels::kEngine, "tween update");
      try {
        node->Kill();
      } catch (...) {
        LogCurrentException(log_channels::kEngine, "tween kill");
      }
    }
  }
  ticking_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(active_, [](const auto& node) {
    if (node->nested) return true;
    if (!node->killed) return false;
    node->Clear();
    return true;
  });
}

}  // namespace engine
