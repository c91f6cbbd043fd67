#pragma once
// Destroys retired sockets off the frame loop. Destroying a socket waits for its background
// thread, which may be stuck in a name lookup or a connect attempt for seconds; a reconnect
// must not wait for that, so the peer hands the old socket over here and goes on.
//
// One thread, started with the first retired socket. Retire is safe from any thread; Drain
// (and the destructor) wait until every retired socket is gone, so a peer calls it before the
// objects the sockets' threads call into are destroyed.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "ostrin/socket.h"

namespace ostrin {

class SocketReaper {
 public:
  SocketReaper() = default;
  SocketReaper(const SocketReaper&) = delete;
  SocketReaper& operator=(const SocketReaper&) = delete;
  ~SocketReaper();

  // Any thread. The socket must already be disconnected; the last reference is dropped on the
  // reaper's thread.
  void Retire(std::shared_ptr<ISocket> socket);
  // Any thread but the reaper's. Waits until every retired socket is destroyed.
  void Drain();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::deque<std::shared_ptr<ISocket>> retired_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ostrin
