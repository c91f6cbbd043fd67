/*
 * Plays tweens and nested timelines by turning elapsed time into render passes. Update spends the
 * start delay and gives Goto a new absolute time; Goto cuts the move at loop boundaries, renders
 * each piece through RenderPass and then fires the events. A Tweener renders by passing eased
 * progress to its callback, a SequenceNode by sending its children to their own local times
 * through their Goto. Callbacks may kill the tree midway, so RootKilled is checked after them and
 * false unwinds the walk. While busy is above zero, requests to complete or restart are only noted
 * for Update to carry out.
 */
#include "engine/tween/detail/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine::tween_detail {

Node::Node(TweenManager* owner) : manager(owner) {
  if (manager != nullptr) created_frame = manager->Loop().FrameCount();
}

double Node::FullDuration() const {
  const double d = LoopDuration();
  if (d <= kTimeEpsilon) return 0.0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return d * static_cast<double>(std::max<std::int64_t>(1, loops));
}

// Goto calls this only for a loop length above kTimeEpsilon, as it divides by it. The cap keeps
// the exact end in the last loop: position 6 with three loops of 2 s floors to 3 but returns 2.
std::int64_t Node::LoopIndex(double position) const {
  const double d = LoopDuration();
  const auto index = static_cast<std::int64_t>(std::floor(position / d));
  return loops < 0 ? index : std::min(index, std::max<std::int64_t>(1, loops) - 1);
}

std::int64_t Node::CompletedLoops() const {
  const double d = LoopDuration();
  const std::int64_t total = loops < 0 ? -1 : std::max<std::int64_t>(1, loops);
  if (d <= kTimeEpsilon) return complete ? std::max<std::int64_t>(1, total) : 0;
  if (complete && total > 0) return total;
  return static_cast<std::int64_t>(std::floor(elapsed / d));
}

Node* Node::Root() {
  Node* node = this;
  while (node->parent != nullptr) node = node->parent;
  return node;
}

void Node::Fire(const std::vector<Callback>& callbacks) {
  // Every callback of the event runs, even after one of them killed the tween; a callback
  // added meanwhile waits for the next event. Copies, since a callback may add to the list.
  const std::size_t count = callbacks.size();
  for (std::size_t i = 0; i < count && i < callbacks.size(); ++i) {
    Callback callback = callbacks[i];
    if (callback) callback();
  }
}

// Moves to an absolute time over all loops; false means the tree was killed and the caller must
// stop. A silent move renders and updates the state but fires no events.
bool Node::Goto(double target, bool silent, bool stop_at_loop_end) {
  const double d = LoopDuration();
  const double full = FullDuration();
  target = std::clamp(target, 0.0, full);
  // Completion is detected below by target == full, so rounding must not leave it just short.
  if (std::isfinite(full) && full - target <= kTimeEpsilon) target = full;
  if (!started) {
    started = true;
    Startup();
    if (!silent) {
      if (nested && play_pending) {  // a nested tween begins playing when it is reached
        play_pending = false;
        Fire(on_play);
        if (RootKilled()) return false;
      }
      Fire(on_start);
      if (RootKilled()) return false;
    }
  }
  const double previous = elapsed;
  const bool first = !rendered;
  if (!first && target == previous) {
    if (!silent) Fire(on_update);
    return !RootKilled();
  }
  rendered = true;
  elapsed = target;

  std::int64_t steps = 0;
  bool reached_end = false;
  if (d <= kTimeEpsilon) {
    // Zero length: the first render shows the end and completes the node.
    Render(0.0, 0.0, silent, true);
    if (RootKilled()) return false;
    if (first) {
      steps = 1;
      reached_end = true;
    }
  } else if (target >= previous) {
    // From 1.5 to 4.5 with loops of 2 s, the passes are 1.5 to 2, 0 to 2 and 0 to 0.5, and two
    // steps are counted.
    std::int64_t from_loop = LoopIndex(previous);
    std::int64_t to_loop = LoopIndex(target);
    if (stop_at_loop_end && to_loop > from_loop && target == static_cast<double>(to_loop) * d) {
      --to_loop;  // show the end of the loop just finished, not the start of the next
    }
    double from_position = previous;
    // After a long stall only the last loops are played; the older ones get neither a render nor a
    // step event.
    if (to_loop - from_loop > kMaxLoopsPerUpdate) {
      from_loop = to_loop - kMaxLoopsPerUpdate;
      from_position = static_cast<double>(from_loop) * d;
    }
    for (std::int64_t loop = from_loop; loop <= to_loop; ++loop) {
      const double base = static_cast<double>(loop) * d;
      const double a = loop == from_loop ? from_position - base : 0.0;
      const double b = loop == to_loop ? target - base : d;
      // A fresh pass also fires sequence callbacks lying exactly at its start. A yoyo turn is not
      // fresh: the pass before it ended at that same point.
      const bool fresh = first || (loop != from_loop && loop_type == LoopType::Restart);
      RenderPass(loop, a, b, silent, fresh);
      if (RootKilled()) return false;
      if (loop < to_loop) ++steps;
    }
    // LoopIndex puts the very end inside the last loop, so the walk above does not count that loop
    // as finished.
    if (target == full && previous != full) {
      ++steps;
      reached_end = true;
    }
  } else {
    // Backwards: only a node nested in a yoyo sequence, or a rewind, goes this way.
    std::int64_t from_loop = LoopIndex(previous);
    const std::int64_t to_loop = LoopIndex(target);
    double from_position = previous;
    if (from_loop - to_loop > kMaxLoopsPerUpdate) {
      from_loop = to_loop + kMaxLoopsPerUpdate;
      from_position = static_cast<double>(from_loop + 1) * d;
    }
    for (std::int64_t loop = from_loop; loop >= to_loop; --loop) {
      const double base = static_cast<double>(loop) * d;
      const double a = loop == from_loop ? from_position - base : d;
      const double b = loop == to_loop ? target - base : 0.0;
      RenderPass(loop, a, b, silent, false);
      if (RootKilled()) return false;
    }
    complete = false;
    // Rewound to the very start: the next pass plays it afresh, time-0 callbacks included.
    if (silent && target <= 0.0) rendered = false;
  }
  if (reached_end) complete = true;
  if (silent) return true;

  Fire(on_update);
  for (std::int64_t i = 0; i < steps && !RootKilled(); ++i) Fire(on_step_complete);
  if (reached_end && !RootKilled()) FireComplete();
  return !RootKilled();
}

// Mirrors odd yoyo loops: with d at 2, a pass from 0.5 to 1.5 renders 1.5 to 0.5.
void Node::RenderPass(std::int64_t loop, double a, double b, bool silent, bool pass_start) {
  if (loop_type == LoopType::Yoyo && loop % 2 != 0) {
    const double d = LoopDuration();
    Render(d - a, d - b, silent, false);
  } else {
    Render(a, b, silent, pass_start);
  }
}

void Node::Update(double dt) {
  if (killed || paused || nested) return;
  ++busy;
  if (play_pending) {
    play_pending = false;
    Fire(on_play);
  }
  if (!killed) {
    if (delay_elapsed < delay) {
      // The part of dt beyond the delay is played at once: 0.9 of 1 s waited plus a dt of 0.25
      // leaves 0.15 for Goto.
      delay_elapsed += dt;
      dt = delay_elapsed - delay;
      if (dt < -kTimeEpsilon) {
        --busy;
        return;
      }
      delay_elapsed = delay;
      dt = std::max(0.0, dt);
    }
    Goto(elapsed + dt, false);
  }
  --busy;
  if (killed) return;
  // Deferred requests run here, with busy released. A node that completed in this update is killed
  // first, so a pending restart no longer applies to it.
  if (complete) {
    Kill();
  } else if (complete_requested) {
    complete_requested = false;
    CompleteNow();
  } else if (restart_requested) {
    restart_requested = false;
    Restart();
  }
}

// Jumps to the end with its events, then kills the node. Nested nodes are left alone, since their
// sequence sets their time. A call from inside a callback is deferred, so that Goto is not
// re-entered.
void Node::CompleteNow() {
  if (killed || manager == nullptr) return;
  if (parent != nullptr) return;
  if (busy > 0) {
    complete_requested = true;
    return;
  }
  ++busy;
  if (play_pending) {
    play_pending = false;
    Fire(on_play);
  }
  delay_elapsed = delay;
  if (!killed) {
    const double d = LoopDuration();
    const double full = FullDuration();
    if (std::isfinite(full)) {
      Goto(full, false);
    } else {
      // Endless: the end of the loop now playing counts as the end.
      const double end = (std::floor(elapsed / d + kTimeEpsilon) + 1.0) * d;
      // At 5 s with loops of 2 s, end is 6. Goto shows the end of the current loop and counts no
      // step, and the infinite duration is never reached, so the step and completion events are
      // fired here.
      if (Goto(end, false, true) && !complete) {
        complete = true;
        Fire(on_step_complete);
        FireComplete();
      }
    }
  }
  --busy;
  Kill();
}

void Node::FireComplete() {
  Fire(on_complete);
  auto waiters = std::move(completion_waiters);
  completion_waiters.clear();
  for (auto& waiter : waiters) waiter.TrySetResult();
}

// killed is set before on_kill, so a Kill from a handler returns at once. Waiters already resolved
// by FireComplete are off the list and are not cancelled.
void Node::Kill() {
  if (killed) return;
  killed = true;
  Fire(on_kill);
  auto waiters = std::move(completion_waiters);
  completion_waiters.clear();
  for (auto& waiter : waiters) waiter.TrySetCanceled();
  KillChildren();
}

void Node::EndSilently() {
  if (!killed) {
    killed = true;
    auto waiters = std::move(completion_waiters);
    completion_waiters.clear();
    for (auto& waiter : waiters) waiter.TrySetCanceled();
  }
  EndChildrenSilently();
}

void Node::Restart() {
  if (killed || manager == nullptr || parent != nullptr) return;
  if (busy > 0) {
    restart_requested = true;
    return;
  }
  // Rewinds what was shown before the fields are reset, because Goto works from the old elapsed.
  // started stays set, so Startup and on_start do not run again, while on_play does.
  if (rendered) {
    ++busy;
    Goto(0.0, true);
    --busy;
    if (killed) return;
  }
  rendered = false;
  complete = false;
  elapsed = 0.0;
  delay_elapsed = 0.0;
  paused = false;
  play_pending = true;
  manager->Loop().Wake();
}

void Node::Play() {
  if (!paused) return;
  paused = false;
  play_pending = true;
  if (manager != nullptr) manager->Loop().Wake();
}

void Node::Clear() {
  on_start.clear();
  on_play.clear();
  on_update.clear();
  on_step_complete.clear();
  on_complete.clear();
  on_kill.clear();
  ease = Easing();
}

// ---------------------------------------------------------------------------------------

Tweener::Tweener(TweenManager* owner, double duration, std::function<void()> startup,
                 std::function<void(double)> apply)
    : Node(owner),
      duration_(std::max(0.0, duration)),
      startup_(std::move(startup)),
      apply_(std::move(apply)) {
  ease = Ease::OutQuad;
}

void Tweener::Startup() {
  if (startup_) startup_();
}

// Only the end of the pass matters. At 0.5 of 2 s the curve gets 0.25; a zero length goes straight
// to 1.
void Tweener::Render(double /*from*/, double to, bool /*silent*/, bool /*pass_start*/) {
  const double progress = duration_ > kTimeEpsilon ? to / duration_ : 1.0;
  if (apply_) apply_(ease(progress));
}

void Tweener::Clear() {
  Node::Clear();
  startup_ = {};
  apply_ = {};
}

// ---------------------------------------------------------------------------------------

SequenceNode::SequenceNode(TweenManager* owner) : Node(owner) {}

// Children are shared and may outlive the sequence; Root would otherwise follow a dangling parent.
SequenceNode::~SequenceNode() {
  for (auto& item : items_) {
    if (item.child) item.child->parent = nullptr;
  }
}

bool SequenceNode::Accepts(const Node& child) const {
  if (&child == this || child.manager != manager) return false;
  return child.Editable() && !child.nested;
}

void SequenceNode::Place(double at, std::shared_ptr<Node> child) {
  at = std::max(0.0, at);
  last_insert = at;
  // The child's delay becomes part of its start, because Update, which counts delays, skips nested
  // nodes. At 2 with a delay of 0.5 and a length of 1 it spans 2.5 to 3.5.
  at += child->delay;
  child->delay = 0.0;
  child->nested = true;
  child->parent = this;
  if (child->loops < 0) child->loops = 1;  // an endless loop cannot sit on a timeline
  // Read after the loop count is fixed, or an endless child would make the duration infinite.
  const double end = at + child->FullDuration();
  duration_ = std::max(duration_, end);
  cursor = std::max(cursor, end);
  Item item{at, std::move(child), {}};
  // upper_bound places an item after those with the same start, so equal times keep their
  // insertion order.
  const auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                    [](double t, const Item& i) { return t < i.start; });
  items_.insert(pos, std::move(item));
}

void SequenceNode::AddInterval(double interval) {
  cursor = std::max(0.0, cursor + interval);
  duration_ = std::max(duration_, cursor);
}

void SequenceNode::PlaceCallback(double at, Callback callback) {
  at = std::max(0.0, at);
  duration_ = std::max(duration_, at);
  Item item{at, nullptr, std::move(callback)};
  const auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                    [](double t, const Item& i) { return t < i.start; });
  items_.insert(pos, std::move(item));
}

double SequenceNode::Warp(double position) const {
  if (duration_ <= kTimeEpsilon) return 0.0;
  if (position <= 0.0) return 0.0;
  if (position >= duration_) return duration_;  // the ends stay exact whatever the curve
  return std::clamp(ease(position / duration_), 0.0, 1.0) * duration_;
}

void SequenceNode::Render(double from, double to, bool silent, bool pass_start) {
  const double start = Warp(from);
  const double end = Warp(to);
  if (positioned_ && std::abs(position_ - start) > kTimeEpsilon) {
    // A restarted loop jumps back to its beginning: rewind what was played, silently.
    if (!Move(position_, start, true, false)) return;
  }
  position_ = start;
  positioned_ = true;
  if (!Move(start, end, silent, pass_start)) return;
  position_ = end;
}

// Forwards, callbacks after p0 and up to p1 fire; backwards, those from p1 to just before p0. One
// at 2 fires on 1 to 2, but not again on turning back to 1. Backwards, later items are undone
// first.
bool SequenceNode::Move(double p0, double p1, bool silent, bool include_start) {
  // The items vector is fixed once the sequence plays, so indices stay valid.
  if (p1 >= p0) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.child) {
        if (!Visit(*item.child, p1 - item.start, silent)) return false;
        continue;
      }
      const double t = item.start;
      const bool reached_now = t <= p1 + kTimeEpsilon;
      const bool reached_before = t <= p0 + kTimeEpsilon;
      const bool at_start = include_start && std::abs(t - p0) <= kTimeEpsilon;
      if (!silent && reached_now && (!reached_before || at_start) && item.callback) {
        Callback callback = item.callback;
        callback();
        if (RootKilled()) return false;
      }
    }
  } else {
    for (std::size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.child) {
        if (!Visit(*item.child, p1 - item.start, silent)) return false;
        continue;
      }
      const double t = item.start;
      if (!silent && t >= p1 - kTimeEpsilon && t < p0 - kTimeEpsilon && item.callback) {
        Callback callback = item.callback;
        callback();
        if (RootKilled()) return false;
      }
    }
  }
  return !RootKilled();
}

// Returns the time until the next item starts or the loop ends, or 0 while something plays or
// updates are needed. At 1.5, with a child over 0 to 1 and a callback at 3, it is 1.5.
double SequenceNode::QuietTime() const {
  const double d = duration_;
  if (d <= kTimeEpsilon || loop_type != LoopType::Restart || !on_update.empty()) return 0.0;
  // Only a sequence played at an even pace maps its time straight onto its steps.
  for (const double t : {0.25, 0.5, 0.75}) {
    if (std::abs(ease(t) - t) > 1e-9) return 0.0;
  }
  const double at = elapsed - std::floor(elapsed / d) * d;
  double next = d;  // the loop's end: the next loop rewinds its steps, the last one completes
  for (const Item& item : items_) {
    const double end = item.child ? item.start + item.child->FullDuration() : item.start;
    if (item.start <= at + kTimeEpsilon && at < end + kTimeEpsilon) return 0.0;  // playing
    if (item.start > at) next = std::min(next, item.start);
  }
  return std::max(0.0, next - at);
}

// Clamping lets a large step finish a child it jumps over: one at 2 lasting 1 goes to its end when
// the parent moves to 5. A child already at its target is skipped, or a finished one would fire
// on_update each frame.
bool SequenceNode::Visit(Node& child, double local, bool silent) {
  if (!child.rendered) {
    // Not reached yet; a silent rewind leaves unplayed tweens alone.
    if (local < -kTimeEpsilon || silent) return true;
  }
  const double target = std::clamp(local, 0.0, child.FullDuration());
  if (child.rendered && std::abs(child.elapsed - target) <= kTimeEpsilon) return true;
  return child.Goto(target, silent);
}

void SequenceNode::EndChildrenSilently() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].child) items_[i].child->EndSilently();
  }
}

void SequenceNode::KillChildren() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].child) items_[i].child->Kill();
  }
}

void SequenceNode::Clear() {
  Node::Clear();
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) {
    if (item.child) {
      item.child->Clear();
      item.child->parent = nullptr;
    }
  }
}

}  // namespace engine::tween_detail
