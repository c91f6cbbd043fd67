#include "engine/frame_loop.h"

#include <algorithm>

namespace engine {

void FrameLoop::Tick(Seconds dt) {
  const double real = std::max(0.0, dt.count());
  time_.unscaled_delta = real;
  time_.delta = real * time_scale_;
  time_.unscaled_time += real;
  time_.time += time_.delta;
  ++time_.frame;

  ticking_ = true;
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& action : posted) action();

  // Iterate over a snapshot: additions wait for the next frame, removals take effect at once.
  auto snapshot = entries_;
  for (auto& entry : snapshot) {
    if (!entry->removed) entry->on_tick(time_);
  }
  ticking_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

FrameLoop::~FrameLoop() {
  shutting_down_ = true;
  auto actions = std::move(shutdown_);
  shutdown_.clear();
  for (auto& entry : actions) {
    if (entry->removed) continue;
    entry->removed = true;
    entry->on_tick(time_);
  }
}

Disposable FrameLoop::OnShutdown(std::function<void()> action) {
  if (shutting_down_) return {};
  const auto id = next_id_++;
  auto entry = std::make_shared<Entry>(
      Entry{id, [action = std::move(action)](const FrameTime&) { action(); }});
  shutdown_.push_back(entry);
  std::weak_ptr<Entry> weak = entry;
  return Disposable([this, weak] {
    if (auto e = weak.lock()) {
      e->removed = true;
      if (!shutting_down_) std::erase(shutdown_, e);
    }
  });
}

Disposable FrameLoop::Add(std::function<void(const FrameTime&)> on_tick) {
  if (shutting_down_) return {};
  const auto id = next_id_++;
  entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(on_tick)}));
  return Disposable([this, id] { Remove(id); });
}

Disposable FrameLoop::Add(ITickable& tickable) {
  return Add([&tickable](const FrameTime& t) { tickable.Tick(t); });
}

void FrameLoop::Post(std::function<void()> action) {
  if (!shutting_down_) posted_.push_back(std::move(action));
}

void FrameLoop::Remove(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id) e->removed = true;
  }
  if (!ticking_) std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void VirtualClock::Advance(Seconds duration) {
  const double target = loop_.UnscaledNow() + duration.count() - 1e-9;
  while (loop_.UnscaledNow() < target) Frame();
}

}  // namespace engine
