/*
 * Controls a tween, or builds a sequence, through a handle on a shared node. Play, Pause, Restart
 * and Kill do nothing without a live node or when the node is nested, while the id, duration and
 * progress getters only need a node. The sequence methods reach their node through Builder and
 * change nothing when it gives null.
 */
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

bool TweenHandle::IsActive() const {
  return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const auto* node = Live();
  // A nested tween counts as not playing, whatever its paused flag says.
  return node != nullptr && !node->paused && !node->nested;
}

bool TweenHandle::IsComplete() const {
  return node_ && node_->complete;
}

bool TweenHandle::IsNested() const {
  return node_ && node_->nested;
}

const TweenId& TweenHandle::Id() const {
  // Static, so that the returned reference stays valid when the handle has no node.
  static const TweenId kNone;
  return node_ ? node_->id : kNone;
}

Seconds TweenHandle::Duration(bool include_loops) const {
  if (!node_) return Seconds(0.0);
  return Seconds(include_loops ? node_->FullDuration() : node_->LoopDuration());
}

Seconds TweenHandle::Elapsed(bool include_loops) const {
  if (!node_) return Seconds(0.0);
  if (include_loops) return Seconds(node_->elapsed);
  const double d = node_->LoopDuration();
  if (d <= tween_detail::kTimeEpsilon) return Seconds(0.0);
  // With every loop counted as completed, the subtraction below would give 0, so a complete tween
  // reports one full loop.
  if (node_->complete) return Seconds(d);
  // With loops of 2 seconds, 5 seconds elapsed and 2 loops completed, this gives 5 - 2 * 2 = 1.
  return Seconds(node_->elapsed - static_cast<double>(node_->CompletedLoops()) * d);
}

std::int64_t TweenHandle::CompletedLoops() const {
  return node_ ? node_->CompletedLoops() : 0;
}

void TweenHandle::Play() {
  if (auto* node = Live(); node != nullptr && !node->nested) node->Play();
}

void TweenHandle::Pause() {
  if (auto* node = Live(); node != nullptr && !node->nested) node->Pause();
}

void TweenHandle::Restart() {
  if (auto* node = Live(); node != nullptr && !node->nested) node->Restart();
}

void TweenHandle::Complete() {
  Kill(true);
}

void TweenHandle::Kill(bool complete) {
  auto* node = Live();
  if (node == nullptr || node->nested) return;
  // Holds the node until the call returns, even if this handle is reassigned meanwhile.
  auto keep_alive = node_;
  if (complete) {
    node->CompleteNow();
  } else {
    node->Kill();
  }
}

Task<void> TweenHandle::AwaitCompletion() const {
  // Only a node that is both killed and complete gives a finished task; a handle without a node
  // gives a cancelled one.
  if (!node_ || (node_->killed && node_->complete)) {
    return node_ ? Task<void>::Completed() : Task<void>::Cancelled();
  }
  // A node killed short of completion, or without a manager, gives a cancelled task instead of
  // taking a new waiter.
  if (node_->killed || node_->manager == nullptr) return Task<void>::Cancelled();
  TaskCompletionSource<void> source;
  node_->completion_waiters.push_back(source);
  return source.Task();
}

void TweenHandle::BindToLifetime(Lifetime& lifetime) const {
  if (Live() == nullptr) return;
  // Held weakly, so the lifetime does not keep the tween alive; once the node is gone, the action
  // does nothing.
  std::weak_ptr<tween_detail::Node> weak = node_;
  lifetime.Add([weak] {
    const auto node = weak.lock();
    if (!node || node->manager == nullptr) return;
    // A nested node is ended through its root, so the whole sequence dies with the lifetime, not
    // just the bound part.
    tween_detail::Node* root = node->Root();
    if (root == node.get()) {
      node->Kill();
      return;
    }
    // The root is owned by the manager's list (or by a handle); keep it while it dies.
    root->Kill();
  });
}

// ---------------------------------------------------------------------------------------

tween_detail::SequenceNode* Sequence::Builder() const {
  auto* node = Editable();
  return node != nullptr ? static_cast<tween_detail::SequenceNode*>(node) : nullptr;
}

// Places the tween only if the sequence can be edited and its node accepts the tween. Otherwise it
// returns false and places nothing, and the chaining methods still return the sequence.
bool Sequence::Take(double at, const TweenHandle& tween) {
  auto* builder = Builder();
  if (builder == nullptr || !tween.node_ || !builder->Accepts(*tween.node_)) return false;
  builder->Place(at, tween.node_);
  return true;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (auto* builder = Builder()) Take(builder->cursor, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (auto* builder = Builder()) Take(builder->last_insert, tween);
  return *this;
}

Sequence& Sequence::Insert(Seconds at, const TweenHandle& tween) {
  Take(at.count(), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(Seconds interval) {
  if (auto* builder = Builder()) builder->AddInterval(interval.count());
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* builder = Builder()) builder->PlaceCallback(builder->cursor, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(Seconds at, std::function<void()> callback) {
  if (auto* builder = Builder()) builder->PlaceCallback(at.count(), std::move(callback));
  return *this;
}

}  // namespace engine
