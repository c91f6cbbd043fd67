/*
 * Drives everything that runs once per frame. Tick advances the clocks, runs the posted actions,
 * then calls the registered tickables in the order they were added. IdleFor tells how long the
 * loop can go without a frame, and Wake signals that new work arrived between frames. Exceptions
 * from callbacks are logged and don't stop the rest of the frame.
 */
#include "engine/frame_loop.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/type_name.h"

namespace engine {

void FrameLoop::Tick(Seconds dt) {
  // A negative step counts as zero, so unscaled time never runs backwards. At a time scale of 0.5,
  // a step of 0.02 s adds 0.02 to unscaled time and 0.01 to scaled time.
  const double real = std::max(0.0, dt.count());
  time_.unscaled_delta = real;
  time_.delta = real * time_scale_;
  time_.unscaled_time += real;
  time_.time += time_.delta;
  ++time_.frame;

  ticking_ = true;
  // Taking the queue first means that an action posted by one of these waits for the next frame
  // instead of prolonging this one.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& action : posted) RunGuarded(action, "posted action");

  // Iterate over a snapshot: additions wait for the next frame, removals take effect at once.
  auto snapshot = entries_;
  for (auto& entry : snapshot) {
    if (entry->removed) continue;
    RunGuarded([&] { entry->on_tick(time_); }, EntryName(*entry));
  }
  ticking_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void FrameLoop::RunGuarded(const std::function<void()>& action, std::string_view what) const {
  try {
    action();
  } catch (...) {
    LogCurrentException(log_channels::kEngine, "frame loop: " + std::string(what));
  }
}

std::string FrameLoop::EntryName(const Entry& entry) const {
  if (!entry.name.empty()) return "tickable '" + entry.name + "'";
  return "tickable #" + std::to_string(entry.id);
}

FrameLoop::~FrameLoop() {
  // From here on Add, Post and OnShutdown register nothing, so shutdown actions can't queue new
  // work.
  shutting_down_ = true;
  auto actions = std::move(shutdown_);
  shutdown_.clear();
  for (auto& entry : actions) {
    if (entry->removed) continue;
    entry->removed = true;
    RunGuarded([&] { entry->on_tick(time_); }, "shutdown action");
  }
  alive_.reset();
}

Disposable FrameLoop::OnShutdown(std::function<void()> action) {
  if (shutting_down_) return {};
  const auto id = next_id_++;
  auto entry = std::make_shared<Entry>(
      Entry{id, [action = std::move(action)](const FrameTime&) { action(); }, {}});
  shutdown_.push_back(entry);
  std::weak_ptr<Entry> weak = entry;
  std::weak_ptr<int> alive = alive_;
  // The handle may outlive the loop: the alive token is checked before any member of the loop is
  // touched.
  return Disposable([this, weak, alive] {
    auto e = weak.lock();
    if (!e) return;
    e->removed = true;
    if (alive.lock() && !shutting_down_) std::erase(shutdown_, e);
  });
}

Disposable FrameLoop::Add(std::function<void(const FrameTime&)> on_tick, std::string name) {
  return Add(std::move(on_tick), std::move(name), {});
}

Disposable FrameLoop::Add(std::function<void(const FrameTime&)> on_tick, std::string name,
                          TickDemand demand) {
  if (shutting_down_) return {};
  const auto id = next_id_++;
  entries_.push_back(
      std::make_shared<Entry>(Entry{id, std::move(on_tick), std::move(name), std::move(demand)}));
  Wake();
  std::weak_ptr<int> alive = alive_;
  return Disposable([this, alive, id] {
    if (alive.lock()) Remove(id);
  });
}

Disposable FrameLoop::Add(ITickable& tickable) {
  // Only a reference is kept, so the tickable must outlive its registration.
  return Add([&tickable](const FrameTime& t) { tickable.Tick(t); }, TypeName(typeid(tickable)));
}

void FrameLoop::Post(std::function<void()> action) {
  if (shutting_down_) return;
  posted_.push_back(std::move(action));
  Wake();
}

Seconds FrameLoop::IdleFor() const {
  if (!posted_.empty()) return Seconds(0);
  Seconds idle = kNoDeadline;
  for (const auto& entry : entries_) {
    if (entry->removed) continue;
    // An entry without a demand needs every frame.
    if (!entry->demand) return Seconds(0);
    // Stays zero if the demand throws, so a failing entry asks for a frame rather than letting the
    // loop sleep.
    Seconds wait(0);
    RunGuarded([&] { wait = entry->demand(); }, EntryName(*entry));
    idle = std::min(idle, std::max(Seconds(0), wait));
    if (idle <= Seconds(0)) break;
  }
  return idle;
}

void FrameLoop::Wake() {
  // No wake is needed during a tick: work posted there makes IdleFor return zero afterwards.
  if (!ticking_ && !shutting_down_ && wake_) wake_();
}

void FrameLoop::Remove(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id) e->removed = true;
  }
  // During a tick the entry is only marked; Tick skips it and erases it at the end.
  if (!ticking_) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void VirtualClock::Advance(Seconds duration) {
  // The small tolerance keeps rounding in the summed frame steps from costing an extra frame;
  // advancing by zero runs none.
  const double target = loop_.UnscaledNow() + duration.count() - 1e-9;
  while (loop_.UnscaledNow() < target) Frame();
}

}  // namespace engine
