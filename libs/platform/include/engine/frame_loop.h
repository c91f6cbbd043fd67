#pragma once
// The engine's frame loop and its clocks.
//
// Frame loop only. Tick(dt) is called once per frame: by a 60 Hz Qt timer in the app, by hand
// with a virtual clock in tests. Each tick advances scaled time (dt * time scale) and unscaled
// time, counts the frame, then runs the registered tickables in registration order. A tickable
// added during a tick first runs on the next tick; one removed during a tick does not run again.
// Every tickable and posted action runs guarded: one that throws is logged as a reportable error
// naming it, and the others run as usual. Handles may outlive the loop: disposing one after the
// loop is gone does nothing.
//
// Pacing: the host may tick less often while nothing moves. IdleFor() tells how long the loop
// can go without a tick: zero while an action is posted or a tickable needs every frame (the
// default), else the nearest wait its tickables report. Work that arrives from outside a tick
// (an Add, a Post, a tween played by an input handler) calls Wake(), which asks the host for a
// tick soon. Ticks by hand (tests) are unaffected.

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/disposable.h"

namespace engine {

using Seconds = std::chrono::duration<double>;

// Clock values as of the current frame.
struct FrameTime {
  double delta = 0.0;           // scaled seconds since the previous frame
  double unscaled_delta = 0.0;  // real seconds since the previous frame
  double time = 0.0;            // scaled seconds since start-up
  double unscaled_time = 0.0;   // real seconds since start-up
  std::int64_t frame = 0;       // frames completed, the current one included
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick(const FrameTime& time) = 0;
};

// How long a tickable can go without a tick, in real seconds: zero for the next frame,
// kNoDeadline when nothing of it is due (it runs on whatever ticks the loop gets).
using TickDemand = std::function<Seconds()>;
inline constexpr Seconds kNoDeadline{std::numeric_limits<double>::infinity()};

class FrameLoop {
 public:
  FrameLoop() = default;
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;
  // Runs the shutdown actions (see OnShutdown); later additions are not run.
  ~FrameLoop();

  // Advances the clocks by dt (negative values count as 0) and runs every tickable.
  void Tick(Seconds dt);

  // Registers a per-frame callback; it runs until the returned handle is disposed. `name`
  // is what a reportable error of the callback names (its registration number when empty).
  [[nodiscard]] Disposable Add(std::function<void(const FrameTime&)> on_tick,
                               std::string name = {});
  // The same, for a tickable that does not need every frame: `demand` says how long it can
  // wait now (asked after each tick and whenever the host plans the next one).
  [[nodiscard]] Disposable Add(std::function<void(const FrameTime&)> on_tick, std::string name,
                               TickDemand demand);
  // Registers a tickable the caller keeps alive until the handle is disposed; errors name its
  // type.
  [[nodiscard]] Disposable Add(ITickable& tickable);

  // Runs once at the start of the next tick, before the tickables (work posted from callbacks
  // that must not re-enter their caller).
  void Post(std::function<void()> action);

  // Runs `action` when the loop is destroyed, unless the handle is disposed first: waits that
  // are still pending end there (as cancelled) instead of being left suspended for good.
  // Actions run in registration order; Add and Post do nothing while they run.
  [[nodiscard]] Disposable OnShutdown(std::function<void()> action);
  bool IsShuttingDown() const { return shutting_down_; }

  // How long the loop can go without a tick (see Pacing above).
  Seconds IdleFor() const;
  // Asks the host for a tick soon; does nothing inside a tick (the host asks IdleFor after it).
  void Wake();
  // The host's hook for Wake (one at a time; empty to clear).
  void SetWakeHandler(std::function<void()> handler) { wake_ = std::move(handler); }

  const FrameTime& Time() const { return time_; }
  double Now() const { return time_.time; }
  double UnscaledNow() const { return time_.unscaled_time; }
  std::int64_t FrameCount() const { return time_.frame; }
  double TimeScale() const { return time_scale_; }
  void SetTimeScale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

 private:
  struct Entry {
    std::uint64_t id;
    std::function<void(const FrameTime&)> on_tick;
    std::string name;
    TickDemand demand;  // empty: every frame
    bool removed = false;
  };
  void Remove(std::uint64_t id);
  // Runs one entry or posted action; a throw is logged and swallowed.
  void RunGuarded(const std::function<void()>& action, std::string_view what) const;
  std::string EntryName(const Entry& entry) const;

  FrameTime time_;
  double time_scale_ = 1.0;
  std::uint64_t next_id_ = 1;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::shared_ptr<Entry>> shutdown_;
  std::function<void()> wake_;
  bool ticking_ = false;
  bool shutting_down_ = false;
  // Handles hold this weakly: once the loop is gone their disposal does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Drives a FrameLoop by hand in tests: Advance(1.0) runs 60 frames of 1/60 s.
class VirtualClock {
 public:
  explicit VirtualClock(FrameLoop& loop, Seconds frame = Seconds(1.0 / 60.0))
      : loop_(loop), frame_(frame) {}
  void Frame() { loop_.Tick(frame_); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs whole frames until at least `duration` of unscaled time has passed.
  void Advance(Seconds duration);

 private:
  FrameLoop& loop_;
  Seconds frame_;
};

}  // namespace engine
