#pragma once
// The TCP socket of the core (POSIX).
//
// One background thread per connection: it resolves the host (literal addresses skip the
// lookup; IPv6 addresses are tried before IPv4), connects with no-delay, reports Connect
// through the peer's InitCallback, then runs the connection without blocking: it waits on the
// descriptor for bytes to read and, while frames wait, for room to write, feeding the protocol
// until the connection ends.
//
// Writes never block the caller: Send queues the whole frame and writes what the system takes
// at once; the background thread writes the rest. A queue above the peer's WriteQueueLimit, or
// queued bytes that make no progress for the peer's DisconnectTimeout, end the connection with
// SendError. Frames from the frame loop and the keep-alive thread never interleave.
//
// Statuses: refused or unresolvable gives ExceptionOnConnect; reset, abort or an orderly
// close by the server gives DisconnectByServerTimeout; a read error, no byte for the
// DisconnectTimeout or a protocol violation gives ExceptionOnReceive; a failed or stalled write
// gives SendError. Each is followed by the peer's disconnect. Disconnect shuts the connection
// down (waking the background thread); the descriptor is closed only once that thread is done
// with it.
//
// The destructor disconnects and waits for the background thread; do not destroy a socket
// while holding a lock that the peer's hooks take (the peer hands old sockets to a reaper).

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ostrin/address_resolution.h"
#include "ostrin/protocol.h"
#include "ostrin/socket.h"

namespace ostrin {

class OstrinSocket final : public ISocket {
 public:
  OstrinSocket(ISocketPeer& peer, std::shared_ptr<IProtocol> protocol);
  ~OstrinSocket() override;

  bool Connect(std::string_view address) override;
  bool Disconnect() override;
  bool Send(const OstrinHashtable& data) override;

  // Replaces the system resolver (the default is ResolveAddresses); tests use it to fail a
  // lookup without waiting on the machine's name servers. Set before Connect.
  using Resolver = std::function<bool(const std::string& host, int port,
                                      std::vector<ResolvedAddress>& out, std::string& error)>;
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }

 private:
  void Run();
  // A connected descriptor, or -1 once the failure was reported (or the attempt abandoned).
  int ConnectToAny();
  // 0 when connected, else the errno of the attempt (ECANCELED when Disconnect woke it).
  int ConnectOne(int fd, const ::sockaddr* address, socklen_t length);
  // Reads and writes until the connection ends.
  void RunConnection(int fd);
  // Reads what is there; false once the connection failed or ended.
  bool ReadAvailable(int fd);
  // With send_mutex_ held: writes queued bytes until the system takes no more. False on an
  // error (error receives the text).
  bool WriteQueued(int fd, std::string& error);
  void ReportSendError(const std::string& reason);
  void CloseDescriptor();
  void Wake();
  bool Closing() const;

  std::shared_ptr<IProtocol> protocol_;
  std::mutex syncer_;                  // state changes of Connect and Disconnect, and the wake pipe
  std::mutex send_mutex_;              // the write queue; held while fd_ is closed
  std::deque<ByteArray> write_queue_;  // whole frames; the first may be partly written
  std::size_t write_offset_ = 0;       // bytes of the first frame already written
  std::size_t queued_bytes_ = 0;       // bytes not yet written
  std::chrono::steady_clock::time_point write_progress_;  // last write, or the first queued
  std::atomic<int> fd_{-1};      // set under syncer_, closed under send_mutex_ and syncer_
  int wake_pipe_[2] = {-1, -1};  // written by Disconnect to abort a connect attempt
  std::atomic<bool> destroying_{false};
  std::thread worker_;
  Resolver resolver_ = ResolveAddresses;
};

}  // namespace ostrin
