#pragma once
// Periodic calls on background threads (the keep-alive runs on one).
//
// Start runs the function at once on a new thread and, while it returns true, again after
// each interval. Stop asks a thread to end: a sleeping thread wakes and ends at once, a running
// call finishes first. Ids are indexes into the list of started threads, which never shrinks,
// so an id is never reused. Every thread catches everything its function throws and ends.
// All operations are safe from any thread, including from inside a running call; the
// destructor stops and joins every thread (it must not run on one of them).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ostrin {

class BackgroundCalls {
 public:
  BackgroundCalls() = default;
  BackgroundCalls(const BackgroundCalls&) = delete;
  BackgroundCalls& operator=(const BackgroundCalls&) = delete;
  ~BackgroundCalls();

  // Starts a thread named `name` (when not empty); returns its id.
  std::size_t Start(std::function<bool()> call, std::chrono::milliseconds interval,
                    const std::string& name);
  // False when the id was never given out.
  bool Stop(std::size_t id);
  // False when no thread was ever started; otherwise asks every thread to stop.
  bool StopAll();
  // Whether the thread is still calling (not stopped and its function has not returned false).
  bool IsRunning(std::size_t id) const;

 private:
  struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool finished = false;
    std::thread thread;
  };
  static void Run(Worker& worker, const std::function<bool()>& call,
                  std::chrono::milliseconds interval);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace ostrin
