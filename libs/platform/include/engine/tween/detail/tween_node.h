#pragma once
// Internals shared by the tween handles and the manager. Frame loop only.
// Not for direct use: go through Tween, Sequence and TweenManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/completion_source.h"
#include "engine/time_kind.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_id.h"

namespace engine {

class TweenManager;

enum class LoopType {
  Restart,  // every loop plays from the start again
  Yoyo,     // odd loops play backwards
};

namespace tween_detail {

// Two positions closer than this are the same instant (sums of frame deltas drift).
inline constexpr double kTimeEpsilon = 1e-9;
// Whole loops beyond this many in one update are skipped without rendering or callbacks.
inline constexpr std::int64_t kMaxLoopsPerUpdate = 1000;

using Callback = std::function<void()>;

// One tween or sequence. Positions are seconds from the node's start, delay excluded;
// `elapsed` counts completed loops in.
class Node {
 public:
  explicit Node(TweenManager* manager);
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Length of one loop.
  virtual double LoopDuration() const = 0;
  // Length of all loops; infinite for endless loops of a positive length.
  double FullDuration() const;
  std::int64_t CompletedLoops() const;

  Node* Root();
  bool RootKilled() { return Root()->killed; }
  // Whether structural settings (ease, loops, delay, time mode, contents) may still change.
  bool Editable() const { return manager != nullptr && !killed && !started && parent == nullptr; }

  // Moves the playhead to `target` and renders; `silent` renders values without callbacks.
  // With `stop_at_loop_end`, a target on a loop boundary shows the end of the loop before it.
  // Returns false when the tween tree was killed on the way.
  bool Goto(double target, bool silent, bool stop_at_loop_end = false);

  // Top level only. One frame of `dt` seconds of this node's clock.
  void Update(double dt);
  // Jumps to the end (of the current loop when endless), runs the callbacks passed on the
  // way and the completion callbacks, then kills. Deferred while the tree is updating.
  void CompleteNow();
  // Ends the node (and everything nested in it); OnKill callbacks run. Idempotent.
  void Kill();
  // Kills without any callback (the manager's teardown); awaiters are still cancelled.
  void EndSilently();
  // Top level only: back to the start (delay included), start values shown, playing.
  void Restart();
  void Play();
  void Pause() { paused = true; }

  // Drops every callback and value accessor so that closures holding handles cannot keep a
  // finished tree alive. Called by the manager outside any callback.
  virtual void Clear();

  TweenManager* manager;
  Node* parent = nullptr;
  std::int64_t created_frame = 0;

  TweenId id;
  double delay = 0.0;
  std::int64_t loops = 1;  // -1: endless
  LoopType loop_type = LoopType::Restart;
  Easing ease;
  TimeKind time_kind = TimeKind::Scaled;

  std::vector<Callback> on_start, on_play, on_update, on_step_complete, on_complete, on_kill;
  // Awaiters of the completion: succeed at the first completion, cancelled by the kill.
  std::vector<TaskCompletionSource<void>> completion_waiters;

  bool started = false;   // start values taken, OnStart run
  bool rendered = false;  // rendered at least once since the start or a restart
  bool complete = false;  // reached its full end
  bool killed = false;
  bool paused = false;
  bool play_pending = true;  // OnPlay runs at the next update
  bool nested = false;       // taken into a sequence
  int busy = 0;              // top level: an update or completion is on the stack
  bool complete_requested = false;
  bool restart_requested = false;
  double delay_elapsed = 0.0;
  double elapsed = 0.0;

 protected:
  // Takes start values (tweens) the first time the node is reached.
  virtual void Startup() {}
  // Renders the span from `from` to `to` inside one loop, in forward-time coordinates of the
  // loop (a yoyo's backward loop gives from > to). `pass_start` when the span begins a fresh
  // pass, so that things placed exactly at `from` happen too.
  virtual void Render(double from, double to, bool silent, bool pass_start) = 0;
  // Ends nested nodes after this one was killed.
  virtual void KillChildren() {}
  virtual void EndChildrenSilently() {}

  static void Fire(const std::vector<Callback>& callbacks);
  void FireComplete();

 private:
  void RenderPass(std::int64_t loop, double a, double b, bool silent, bool pass_start);
  std::int64_t LoopIndex(double position) const;
};

// A value over time: `startup` reads the start value, `apply` writes the value at an eased
// progress.
class Tweener final : public Node {
 public:
  Tweener(TweenManager* manager, double duration, std::function<void()> startup,
          std::function<void(double)> apply);
  double LoopDuration() const override { return duration_; }
  void Clear() override;

 protected:
  void Startup() override;
  void Render(double from, double to, bool silent, bool pass_start) override;

 private:
  double duration_;
  std::function<void()> startup_;
  std::function<void(double)> apply_;
};

// Tweens and callbacks laid out on one timeline.
class SequenceNode final : public Node {
 public:
  explicit SequenceNode(TweenManager* manager);
  ~SequenceNode() override;
  double LoopDuration() const override { return duration_; }
  void Clear() override;

  // Builders. `Accepts` tells whether `child` may be taken in (a fresh top-level tween, not
  // this sequence); the caller checks Editable() on the sequence.
  bool Accepts(const Node& child) const;
  void Place(double at, std::shared_ptr<Node> child);
  void PlaceCallback(double at, Callback callback);
  // Moves the append cursor; a negative interval makes the next step overlap the last one.
  void AddInterval(double interval);
  // Seconds of its own clock, from where it is now, in which it touches nothing (a gap between
  // its steps): 0 while a step plays or when that cannot be told (a curve, a yoyo).
  double QuietTime() const;
  double cursor = 0.0;       // where the next Append goes
  double last_insert = 0.0;  // where the last tween was placed, for Join

 protected:
  void Render(double from, double to, bool silent, bool pass_start) override;
  void KillChildren() override;
  void EndChildrenSilently() override;

 private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<Node> child;  // or
    Callback callback;
  };
  double Warp(double position) const;
  // Moves every item from p0 to p1 (sequence time); false when killed on the way.
  bool Move(double p0, double p1, bool silent, bool include_start);
  bool Visit(Node& child, double local, bool silent);

  std::vector<Item> items_;  // by start time, then by insertion
  double duration_ = 0.0;
  double position_ = 0.0;  // last rendered sequence time
  bool positioned_ = false;
};

}  // namespace tween_detail
}  // namespace engine
