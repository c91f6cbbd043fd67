/*
 * Runs each repeating call on its own thread until the call returns false, throws or is stopped.
 * An id is an index into the worker list, which only grows until destruction, so ids stay valid.
 * One mutex guards the list and another guards each worker's flags; where both are held, the
 * list's is taken first.
 */
#include "ostrin/background_calls.h"

#include <pthread.h>

namespace ostrin {

BackgroundCalls::~BackgroundCalls() {
  StopAll();
  std::vector<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(mutex_);
    workers = std::move(workers_);
  }
  // Joined without the list's mutex, so a call still running can use Stop or IsRunning and finish.
  for (auto& worker : workers) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

std::size_t BackgroundCalls::Start(std::function<bool()> call, std::chrono::milliseconds interval,
                                   const std::string& name) {
  auto worker = std::make_unique<Worker>();
  // The worker is heap-allocated, so this reference survives growth of the vector.
  Worker& ref = *worker;
  std::lock_guard lock(mutex_);
  const std::size_t id = workers_.size();
  workers_.push_back(std::move(worker));
  ref.thread = std::thread([&ref, call = std::move(call), interval, name] {
    if (!name.empty()) {
      // Linux limits thread names to 15 characters.
      pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    }
    Run(ref, call, interval);
  });
  return id;
}

void BackgroundCalls::Run(Worker& worker, const std::function<bool()>& call,
                          std::chrono::milliseconds interval) {
  for (;;) {
    {
      std::lock_guard lock(worker.mutex);
      if (worker.stop) break;
    }
    bool again = false;
    try {
      // Runs with no lock held. The first call comes at once, and the interval counts from the end
      // of one call to the start of the next.
      again = call();
    } catch (...) {
      again = false;  // a throwing call ends its thread; the owner notices through IsRunning
    }
    if (!again) break;
    std::unique_lock lock(worker.mutex);
    if (worker.wake.wait_for(lock, interval, [&] { return worker.stop; })) break;
  }
  std::lock_guard lock(worker.mutex);
  worker.finished = true;
}

// Only requests the stop and wakes a waiting worker; a call in progress runs to its end, though
// IsRunning already says false.
bool BackgroundCalls::Stop(std::size_t id) {
  std::lock_guard lock(mutex_);
  if (id >= workers_.size()) return false;
  Worker& worker = *workers_[id];
  {
    std::lock_guard worker_lock(worker.mutex);
    worker.stop = true;
  }
  worker.wake.notify_all();
  return true;
}

bool BackgroundCalls::StopAll() {
  std::lock_guard lock(mutex_);
  if (workers_.empty()) return false;
  for (auto& worker : workers_) {
    {
      std::lock_guard worker_lock(worker->mutex);
      worker->stop = true;
    }
    worker->wake.notify_all();
  }
  return true;
}

bool BackgroundCalls::IsRunning(std::size_t id) const {
  std::lock_guard lock(mutex_);
  if (id >= workers_.size()) return false;
  std::lock_guard worker_lock(workers_[id]->mutex);
  return !workers_[id]->stop && !workers_[id]->finished;
}

}  // namespace ostrin
