#pragma once
// Handles to tweens made by a TweenManager, and the settings every tween shares.
//
// Frame loop only. A handle is a cheap shared reference: copies refer to the same tween. A
// default handle, or one whose tween has ended, answers queries as an ended tween and ignores
// commands. Settings that shape the timeline (ease, delay, loops, time kind) apply only until
// the tween starts (takes its start values) and until it is put into a sequence; later calls
// are ignored. Callbacks and the id may be added at any time; each On* call adds a callback
// to those already there. All callbacks of an event run, even when one of them kills the
// tween; the kill then stops whatever would have come after.
//
// Life of a tween: made -> (next frame) OnPlay -> delay -> OnStart (start values taken) ->
// OnUpdate every frame, OnStepComplete at the end of each loop -> OnComplete -> killed
// (OnKill). Kill() ends it early without completing; Complete() jumps to the end first and
// runs everything passed on the way. Either may be called from any tween callback.
// A tween inside a sequence is driven by its sequence: OnPlay and OnStart run when the
// sequence first reaches it; its own Kill, Complete, Play, Pause and Restart do nothing; it is
// killed together with its sequence, and ids find only top-level tweens.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "engine/time_kind.h"
#include "engine/tween/detail/tween_node.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_id.h"

namespace engine {

class Sequence;
class TweenManager;

// Queries and control shared by tweens and sequences.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Whether the handle refers to a tween at all.
  bool IsValid() const { return node_ != nullptr; }
  // Not killed yet (a completed top-level tween is killed right after its completion).
  bool IsActive() const;
  // Active, not paused and not nested.
  bool IsPlaying() const;
  // Reached its end (stays true after the kill that follows).
  bool IsComplete() const;
  bool IsNested() const;
  const TweenId& Id() const;

  // One loop, or all loops (infinite for endless loops).
  Seconds Duration(bool include_loops = true) const;
  // Position from the start, delay excluded; with include_loops the completed loops count in.
  Seconds Elapsed(bool include_loops = true) const;
  std::int64_t CompletedLoops() const;

  void Play();
  void Pause();
  // Back to the start (delay included) showing the start values, then plays; OnStart does
  // not run again.
  void Restart();
  // Jumps to the end (the end of the current loop when endless), then kills.
  void Complete();
  // Kills; with `complete` it first completes.
  void Kill(bool complete = false);

  // Completes when the tween completes; cancelled (TaskCancelled) when it is killed without
  // completing. Asked after the end, it has the outcome at once.
  Task<void> AwaitCompletion() const;

 protected:
  explicit TweenHandle(std::shared_ptr<tween_detail::Node> node) : node_(std::move(node)) {}
  tween_detail::Node* Live() const {
    return node_ && node_->manager != nullptr && !node_->killed ? node_.get() : nullptr;
  }
  tween_detail::Node* Editable() const {
    return node_ && node_->Editable() ? node_.get() : nullptr;
  }
  void AddCallback(std::vector<tween_detail::Callback> tween_detail::Node::*list,
                   std::function<void()> callback) const {
    if (auto* node = Live(); node != nullptr && callback)
      (node->*list).push_back(std::move(callback));
  }
  void BindToLifetime(Lifetime& lifetime) const;

  std::shared_ptr<tween_detail::Node> node_;

 private:
  friend class Sequence;
  friend class TweenManager;
};

// The fluent settings, returning the handle's own type so that calls chain.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  // Tweens default to Ease::OutQuad, sequences to Ease::Linear. A sequence's ease bends the
  // time of its whole timeline.
  Self& SetEase(Easing ease) {
    if (auto* node = Editable()) node->ease = std::move(ease);
    return Me();
  }
  Self& SetDelay(Seconds delay) {
    if (auto* node = Editable()) node->delay = delay.count() > 0.0 ? delay.count() : 0.0;
    return Me();
  }
  // `loops` plays (1 by default); -1 plays without end. Inside a sequence an endless tween
  // plays once.
  Self& SetLoops(std::int64_t loops, LoopType type = LoopType::Restart) {
    if (auto* node = Editable()) {
      node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      node->loop_type = type;
    }
    return Me();
  }
  // Scaled (default) follows the frame loop's time scale; Unscaled runs on real time.
  Self& SetTimeKind(TimeKind kind) {
    if (auto* node = Editable()) node->time_kind = kind;
    return Me();
  }
  Self& SetId(TweenId id) {
    if (auto* node = Live()) node->id = std::move(id);
    return Me();
  }
  // Kills the tween when the lifetime ends (at once if it has ended). For a tween inside a
  // sequence, the whole top-level sequence is killed: it would otherwise go on touching an
  // object that is gone.
  Self& BindTo(Lifetime& lifetime) {
    BindToLifetime(lifetime);
    return Me();
  }

  Self& OnPlay(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_play, std::move(callback));
  }
  Self& OnStart(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_start, std::move(callback));
  }
  Self& OnUpdate(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_update, std::move(callback));
  }
  Self& OnStepComplete(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_step_complete, std::move(callback));
  }
  Self& OnComplete(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_complete, std::move(callback));
  }
  Self& OnKill(std::function<void()> callback) {
    return Add(&tween_detail::Node::on_kill, std::move(callback));
  }

 protected:
  using TweenHandle::TweenHandle;
  explicit TweenSettings(const TweenHandle& other) : TweenHandle(other) {}

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  Self& Add(std::vector<tween_detail::Callback> tween_detail::Node::*list,
            std::function<void()> callback) {
    AddCallback(list, std::move(callback));
    return Me();
  }
};

// A value tween, a path tween, or any tween or sequence seen through a plain handle.
class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;
  // Views a sequence (or any handle) as a plain tween handle.
  Tween(const TweenHandle& other) : TweenSettings(other) {}  // NOLINT: implicit on purpose

 private:
  friend class TweenManager;
  explicit Tween(std::shared_ptr<tween_detail::Node> node) : TweenSettings(std::move(node)) {}
};

}  // namespace engine
