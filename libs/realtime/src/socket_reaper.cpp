#include "ostrin/socket_reaper.h"

#include <pthread.h>

namespace ostrin {

SocketReaper::~SocketReaper() {
  Drain();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SocketReaper::Retire(std::shared_ptr<ISocket> socket) {
  if (!socket) return;
  std::lock_guard lock(mutex_);
  retired_.push_back(std::move(socket));
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&SocketReaper::Run, this);
    } catch (...) {
      // No thread: the caller's Drain (or the destructor) destroys the sockets instead.
      return;
    }
  }
  wake_.notify_one();
}

void SocketReaper::Drain() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) {
    std::deque<std::shared_ptr<ISocket>> left;
    left.swap(retired_);
    lock.unlock();
    left.clear();
    return;
  }
  drained_.wait(lock, [&] { return retired_.empty() && !busy_; });
}

void SocketReaper::Run() {
  pthread_setname_np(pthread_self(), "ostrin-reaper");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !retired_.empty(); });
    if (retired_.empty()) return;  // stopping with nothing left
    std::shared_ptr<ISocket> socket = std::move(retired_.front());
    retired_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      socket.reset();  // waits for the socket's thread
    } catch (...) {
      // A socket's destructor must not take this thread down.
    }
    lock.lock();
    busy_ = false;
    if (retired_.empty()) drained_.notify_all();
  }
}

}  // namespace ostrin
