#pragma once
// The TCP socket of the core (POSIX).
//
// One background thread per connection: it resolves the host (literal addresses skip the
// lookup; IPv6 addresses are tried before IPv4), connects with no-delay and the peer's
// send and receive time-out, reports Connect through the peer's InitCallback, then reads and
// feeds the protocol until the connection ends. Writes are serialised by a lock, so frames
// from the frame loop and the keep-alive thread never interleave.
//
// Statuses: refused or unresolvable gives ExceptionOnConnect; reset, abort or an orderly
// close by the server gives DisconnectByServerTimeout; a read error, the read time-out or a
// protocol violation gives ExceptionOnReceive; a failed write gives SendError. Each is
// followed by the peer's disconnect. Disconnect shuts the connection down (waking a blocked
// read or connect); the descriptor is closed only once the background thread is done with it.
//
// The destructor disconnects and waits for the background thread; do not destroy a socket
// while holding a lock that the peer's hooks take.

#include <sys/socket.h>

#include <atomic>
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
  void ReceiveLoop(int fd);
  void CloseDescriptor();
  void Wake();
  bool Closing() const;

  std::shared_ptr<IProtocol> protocol_;
  std::mutex syncer_;            // state changes of Connect and Disconnect, and the wake pipe
  std::mutex send_mutex_;        // one frame at a time; held while fd_ is closed
  std::atomic<int> fd_{-1};      // set under syncer_, closed under send_mutex_ and syncer_
  int wake_pipe_[2] = {-1, -1};  // written by Disconnect to abort a connect attempt
  std::atomic<bool> destroying_{false};
  std::thread worker_;
  Resolver resolver_ = ResolveAddresses;
};

}  // namespace ostrin
