/*
 * Runs one TCP connection at a time on a worker thread that resolves the host, connects, then
 * reads and writes until the connection ends. Send queues a frame and writes what the system takes
 * at once, and the worker sends the rest. A pipe interrupts the worker's poll for a disconnect or
 * for queued data. send_mutex_ guards the write queue, syncer_ guards the descriptor's publication
 * and state changes, and both are held when the descriptor is closed. Received bytes go to the
 * protocol, and failures are reported through HandleException.
 */
#include "ostrin/ostrin_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

#include "ostrin/address_resolution.h"

namespace ostrin {
namespace {

// Bytes asked of each read. Reassembly takes chunks of any size; a larger chunk only saves
// system calls.
constexpr std::size_t kReadChunk = 4096;

std::string ErrorText(int error) {
  return std::strerror(error);
}

void NameThisThread(const char* name) {
  pthread_setname_np(pthread_self(), name);
}

}  // namespace

OstrinSocket::OstrinSocket(ISocketPeer& peer, std::shared_ptr<IProtocol> protocol)
    : ISocket(peer), protocol_(std::move(protocol)) {
  // Both ends are non-blocking, so draining stops at an empty pipe and a wake-up cannot hang on a
  // full one.
  if (pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe_[0] = wake_pipe_[1] = -1;  // connect attempts then end only by their time-out
  }
}

OstrinSocket::~OstrinSocket() {
  // Set before the worker is woken, so that Run skips its own Disconnect during destruction.
  destroying_ = true;
  {
    std::lock_guard lock(syncer_);
    state_ = SocketState::Disconnecting;
    if (const int fd = fd_.load(); fd >= 0) shutdown(fd, SHUT_RDWR);
    Wake();
  }
  if (worker_.joinable()) {
    if (worker_.get_id() == std::this_thread::get_id()) {
      worker_.detach();  // destroyed from its own callback; the thread ends on its own
    } else {
      worker_.join();
    }
  }
  // After a join this normally finds -1, because Run closes the descriptor as it ends.
  CloseDescriptor();
  for (int& fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
}

// One byte makes the worker's poll return. A failed write may be ignored, since a full pipe
// already holds bytes that will wake it. Callers hold syncer_.
void OstrinSocket::Wake() {
  if (wake_pipe_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wake_pipe_[1], &byte, 1);
  }
}

// Error paths ask this first, so that failures caused by our own shutdown are not reported as lost
// connections.
bool OstrinSocket::Closing() const {
  const SocketState state = state_.load();
  return state == SocketState::Disconnected || state == SocketState::Disconnecting;
}

// A true result means that the worker has started, not that the connection stands; the outcome
// comes later through InitCallback or HandleException.
bool OstrinSocket::Connect(std::string_view address) {
  const SocketState state = state_.load();
  if (state != SocketState::Disconnected) {
    DebugReturn(DebugLevel::ERROR, "OstrinSocket.Connect(): state is " + ToString(state) +
                                       "; should be Disconnected!");
    return false;
  }
  DebugReturn(DebugLevel::INFO, "OstrinSocket.Connect() " + std::string(address));
  // A previous connection of this object has ended (the state is Disconnected); let its
  // thread finish before the next one starts.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  {
    std::lock_guard lock(syncer_);
    if (!ConnectBase(address)) return false;
    // A wake byte left from an earlier disconnect would make ConnectOne cancel the new attempt at
    // once.
    if (wake_pipe_[0] >= 0) {
      char drain[16];
      while (read(wake_pipe_[0], drain, sizeof drain) > 0) {
      }
    }
    address_resolved_as_ipv6_ = false;
    state_ = SocketState::Connecting;
  }
  try {
    // The thread is still joinable here only when Connect runs on the worker itself, from a
    // callback. It cannot join itself, and assigning over a joinable std::thread would terminate
    // the process.
    if (worker_.joinable()) worker_.detach();
    worker_ = std::thread(&OstrinSocket::Run, this);
  } catch (const std::exception& e) {
    // Without this reset the state would stay Connecting and each later Connect would be refused.
    state_ = SocketState::Disconnected;
    DebugReturn(DebugLevel::ERROR, std::string("OstrinSocket.Connect(): ") + e.what());
    return false;
  }
  return true;
}

bool OstrinSocket::Disconnect() {
  EnqueueDebugReturn(DebugLevel::INFO, "SocketTcp.Disconnect()");
  std::lock_guard lock(syncer_);
  // A second disconnect (the background thread's own, after the peer's) must not show a
  // closed socket as Disconnecting again: State() is read without the lock.
  if (state_.load() != SocketState::Disconnected) state_ = SocketState::Disconnecting;
  // Shut down, do not close: a blocked read or write wakes, and the background thread
  // closes the descriptor once it no longer uses it.
  if (const int fd = fd_.load(); fd >= 0 && shutdown(fd, SHUT_RDWR) != 0 && errno != ENOTCONN) {
    EnqueueDebugReturn(DebugLevel::INFO, "Exception in Disconnect(): " + ErrorText(errno));
  }
  Wake();
  // The worker may still be running at this point, which is why Connect joins it before starting
  // another.
  state_ = SocketState::Disconnected;
  return true;
}

// Returns false only when there is no connection. A message that cannot be packed, a full queue
// and a failed write all return true; the last two are reported through ReportSendError.
bool OstrinSocket::Send(const OstrinHashtable& data) {
  if (fd_.load() < 0 || state_.load() != SocketState::Connected) return false;
  // Packed before the lock is taken, so a large message does not hold up the worker's writes.
  std::optional<ByteArray> frame = protocol_->Serialize(data);
  if (!frame) return true;  // the packer logged it; the message is dropped
  std::string failure;
  bool wake = false;
  {
    std::lock_guard lock(send_mutex_);
    // Checked again because the connection may have ended during packing. CloseDescriptor also
    // needs send_mutex_, so fd stays open for the rest of this block.
    const int fd = fd_.load();
    if (fd < 0 || state_.load() != SocketState::Connected) return false;
    DebugReturn(DebugLevel::ALL, "[OstrinSocket]SendInternal");
    DebugReturn(DebugLevel::ALL, "---");
    // One frame always fits into an empty queue; beyond the limit the server is not reading.
    if (!write_queue_.empty() && queued_bytes_ + frame->size() > peer_.WriteQueueLimit()) {
      failure = "write queue full (" + std::to_string(queued_bytes_) + " bytes not taken)";
    } else {
      const bool was_empty = write_queue_.empty();
      // The write time-out counts from here, as the idle time before the first queued frame is not
      // a stall.
      if (was_empty) write_progress_ = std::chrono::steady_clock::now();
      queued_bytes_ += frame->size();
      write_queue_.push_back(std::move(*frame));
      // Whatever the system takes now leaves now; the connection's thread writes the rest.
      if (was_empty && WriteQueued(fd, failure)) wake = !write_queue_.empty();
    }
  }
  // Reported after send_mutex_ is released, so code reached from the report does not run under
  // that lock.
  if (!failure.empty()) {
    ReportSendError(failure);
  } else if (wake) {
    // The worker may be polling without POLLOUT; waking it makes it look at the queue again and
    // ask for writability.
    std::lock_guard lock(syncer_);
    Wake();
  }
  return true;
}

// The caller holds send_mutex_. Returns true when the queue is empty or the system takes no more
// for now, false with a text on a real failure. If 400 of 1000 bytes are taken, write_offset_
// becomes 400, queued_bytes_ drops by 400, and the next send starts at byte 400.
bool OstrinSocket::WriteQueued(int fd, std::string& error) {
  while (!write_queue_.empty()) {
    const ByteArray& frame = write_queue_.front();
    // MSG_NOSIGNAL turns a write to a broken connection into EPIPE instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t n = send(fd, frame.data() + write_offset_, frame.size() - write_offset_,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      write_offset_ += static_cast<std::size_t>(n);
      queued_bytes_ -= static_cast<std::size_t>(n);
      // Any progress restarts the time-out, so a slow connection that still moves is kept.
      write_progress_ = std::chrono::steady_clock::now();
      if (write_offset_ == frame.size()) {
        write_queue_.pop_front();
        write_offset_ = 0;
      }
      continue;
    }
    const int e = n < 0 ? errno : EPIPE;
    if (e == EINTR) continue;
    if (e == EAGAIN || e == EWOULDBLOCK) return true;
    error = ErrorText(e);
    return false;
  }
  return true;
}

void OstrinSocket::ReportSendError(const std::string& reason) {
  if (Closing()) return;
  DebugReturn(DebugLevel::ERROR, "Cannot send to " + server_address_ + ": " + reason);
  HandleException(StatusCode::SendError);
}

// Body of the worker thread. The catch blocks exist because an exception that leaves a thread
// function terminates the process; the status they report depends on whether the connection had
// been established.
void OstrinSocket::Run() {
  NameThisThread("ostrin-connect");
  bool connected = false;
  try {
    const int fd = ConnectToAny();
    if (fd >= 0) {
      {
        std::lock_guard lock(syncer_);
        // A Disconnect during the attempt has already changed the state. Publishing fd only while
        // still Connecting keeps that request from being overwritten.
        if (state_.load() == SocketState::Connecting) {
          fd_ = fd;
          state_ = SocketState::Connected;
          connected = true;
        }
      }
      if (!connected) {
        close(fd);  // disconnected while the attempt ran
      } else {
        peer_.InitCallback(connection_);
        NameThisThread("ostrin-receive");
        RunConnection(fd);
      }
    }
  } catch (const std::exception& e) {
    try {
      DebugReturn(DebugLevel::ERROR, e.what());
    } catch (...) {
    }
    if (!Closing()) {
      HandleException(connected ? StatusCode::ExceptionOnReceive : StatusCode::ExceptionOnConnect);
    }
  } catch (...) {
    if (!Closing()) {
      HandleException(connected ? StatusCode::ExceptionOnReceive : StatusCode::ExceptionOnConnect);
    }
  }
  try {
    // Brings the state to Disconnected when the loop ended for another reason than our own
    // disconnect.
    if (connected && !destroying_) Disconnect();
  } catch (...) {
  }
  CloseDescriptor();
}

// Tries the resolved addresses in turn, IPv6 first, and returns the first connected descriptor,
// which the caller then owns. Returns -1 after reporting a failure, or without a report when a
// disconnect cancelled the attempt.
int OstrinSocket::ConnectToAny() {
  std::vector<ResolvedAddress> addresses;
  std::string error;
  if (!resolver_(server_address_, server_port_, addresses, error)) {
    EnqueueDebugReturn(DebugLevel::ERROR, "DNS.GetHostEntry() failed for: " + server_address_ +
                                              ". Exception: " + error);
    if (!Closing()) HandleException(StatusCode::ExceptionOnConnect);
    return -1;
  }
  SortIpv6First(addresses);
  std::string listed;
  for (const ResolvedAddress& a : addresses) {
    if (!listed.empty()) listed += ", ";
    listed += a.Describe();
  }
  EnqueueDebugReturn(DebugLevel::INFO, server_address_ + " resolved to these addresses: " + listed);

  std::string errors;
  for (const ResolvedAddress& a : addresses) {
    if (Closing()) return -1;
    const int fd = socket(a.Family(), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    int result = fd < 0 ? errno : 0;
    if (fd >= 0) {
      const int one = 1;
      // Small frames leave at once instead of being held back to be joined with later ones.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      result = ConnectOne(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length);
      if (result == 0) {
        address_resolved_as_ipv6_ = a.Family() == AF_INET6;
        return fd;
      }
      close(fd);
    }
    // A cancelled attempt ends the whole search, not just this address.
    if (result == ECANCELED) return -1;
    const std::string text = ErrorText(result);
    errors += text + " " + std::to_string(result) + "; ";
    EnqueueDebugReturn(DebugLevel::WARNING, "SocketException catched: " + text +
                                                " ErrorCode: " + std::to_string(result));
  }
  if (Closing()) return -1;
  EnqueueDebugReturn(
      DebugLevel::ERROR,
      "Failed to connect to server after testing each known IP. Error(s): " + errors);
  HandleException(StatusCode::ExceptionOnConnect);
  return -1;
}

// Returns 0 or an errno value, with ECANCELED when the wake pipe fired. Each address gets the full
// time-out: at 10 seconds, three silent addresses can take 30 seconds in total.
int OstrinSocket::ConnectOne(int fd, const ::sockaddr* address, socklen_t length) {
  // Non-blocking from here on: the attempt waits in poll, and the connection never blocks.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  int result = 0;
  if (connect(fd, address, length) != 0) {
    result = errno;
    if (result == EINPROGRESS) {
      // A fixed deadline keeps interrupted polls from stretching the wait, as each round computes
      // only what is left.
      const auto deadline = std::chrono::steady_clock::now() + peer_.DisconnectTimeout();
      for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
          result = ETIMEDOUT;
          break;
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_pipe_[0], POLLIN, 0}};
        const int ready = poll(fds, wake_pipe_[0] >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
          result = errno;
          break;
        }
        if (ready == 0) continue;
        if (wake_pipe_[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
          result = ECANCELED;
          break;
        }
        // Poll returning only shows that the attempt has finished; SO_ERROR tells whether it
        // succeeded, with 0 for success.
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        result = error;
        break;
      }
    }
  }
  return result;
}

// Serves the open connection until the state changes or an error is reported. Each poll lasts
// until the nearer of the read and write deadlines. With a time-out of 10 seconds, a last read 4
// seconds ago and queued data that last moved 7 seconds ago, it waits at most 3 seconds.
void OstrinSocket::RunConnection(int fd) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::milliseconds timeout = peer_.DisconnectTimeout();
  Clock::time_point last_read = Clock::now();
  while (state_.load() == SocketState::Connected) {
    bool writing = false;
    Clock::time_point write_deadline;
    {
      std::lock_guard lock(send_mutex_);
      writing = !write_queue_.empty();
      write_deadline = write_progress_ + timeout;
    }
    const Clock::time_point now = Clock::now();
    if (now - last_read >= timeout) {
      if (Closing()) return;
      DebugReturn(DebugLevel::ERROR,
                  "Receive timed out after " + std::to_string(timeout.count()) + " ms");
      HandleException(StatusCode::ExceptionOnReceive);
      return;
    }
    if (writing && now >= write_deadline) {
      ReportSendError("send timed out");
      return;
    }
    Clock::time_point deadline = last_read + timeout;
    if (writing) deadline = std::min(deadline, write_deadline);
    // Rounded up, because 0.4 ms cut down to 0 would make poll return at once and spin until the
    // deadline.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);

    // POLLOUT is requested only with data queued; an idle socket is nearly always writable and
    // would end each poll immediately.
    pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0},
                     {wake_pipe_[0], POLLIN, 0}};
    const int ready = poll(fds, wake_pipe_[0] >= 0 ? 2 : 1, static_cast<int>(wait.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      if (Closing()) return;
      DebugReturn(DebugLevel::ERROR, ErrorText(errno));
      HandleException(StatusCode::ExceptionOnReceive);
      return;
    }
    // The bytes carry no message. They are removed so that the next poll can sleep, and the top of
    // the loop rereads the state and the queue.
    if (wake_pipe_[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
      char drain[64];
      while (read(wake_pipe_[0], drain, sizeof drain) > 0) {
      }
    }
    // Hang-ups and errors also go through the read, since recv delivers the remaining data and
    // then the actual cause.
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (!ReadAvailable(fd)) return;
      last_read = Clock::now();
    }
    if ((fds[0].revents & POLLOUT) != 0) {
      std::string failure;
      bool ok = true;
      {
        std::lock_guard lock(send_mutex_);
        ok = WriteQueued(fd, failure);
      }
      if (!ok) {
        ReportSendError(failure);
        return;
      }
    }
  }
}

// A false result ends the connection loop; by then the failure has been reported or the socket is
// closing.
bool OstrinSocket::ReadAvailable(int fd) {
  std::uint8_t buffer[kReadChunk];
  // A bounded number of reads per wake-up keeps writes and time-outs served under a flood.
  for (int round = 0; round < 16 && state_.load() == SocketState::Connected; ++round) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      DebugReturn(DebugLevel::ALL,
                  "[OstrinSocket]HandleReceivedData: ByteCounter: " + std::to_string(n));
      DebugReturn(DebugLevel::ALL, "---");
      const ReceiveResult result = protocol_->DataReceived(
          std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
      if (!result.IsOk()) {
        DebugReturn(DebugLevel::ERROR, result.Error());
        if (!Closing()) HandleException(StatusCode::ExceptionOnReceive);
        return false;
      }
      continue;
    }
    const int error = n == 0 ? 0 : errno;
    if (n < 0 && error == EINTR) continue;
    if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) return true;
    if (Closing()) return false;  // our own disconnect
    if (n == 0) {
      // The server closed its side: reported like a reset, so the loss is seen at once.
      DebugReturn(DebugLevel::ERROR, "Connection closed by the server");
      HandleException(StatusCode::DisconnectByServerTimeout);
    } else {
      DebugReturn(DebugLevel::ERROR, ErrorText(error));
      HandleException(error == ECONNRESET || error == ECONNABORTED
                          ? StatusCode::DisconnectByServerTimeout
                          : StatusCode::ExceptionOnReceive);
    }
    return false;
  }
  // The round limit was reached after at most 16 reads of 4096 bytes, 65536 in total. Poll reports
  // any remaining data again.
  return state_.load() == SocketState::Connected;
}

// Takes send_mutex_ before syncer_, and code that needs both must keep this order. Swapping in -1
// means that repeated calls close the descriptor once.
void OstrinSocket::CloseDescriptor() {
  std::lock_guard send_lock(send_mutex_);
  std::lock_guard lock(syncer_);
  if (const int fd = fd_.exchange(-1); fd >= 0) close(fd);
}

}  // namespace ostrin
