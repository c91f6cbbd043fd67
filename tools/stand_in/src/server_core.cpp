/*
 * Runs a single-threaded poll loop over two listeners, an eventfd and the client connections. A
 * turn runs posted tasks, accepts, flushes and reads sockets, fires due timers and finally closes
 * connections that are broken or done leaving. Outgoing messages pass through Enqueue, which may
 * delay them by a timer, then WriteOut, which journals and buffers them, and Flush, which sends
 * what the socket takes. Other threads reach the loop only by queueing a task or setting the stop
 * flag and then writing to the eventfd. Sessions are passed around as ids and looked up again,
 * because handling one message can close a connection.
 */
#include "server_core.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "socket_io.h"
#include "stand_in/log.h"
#include "stand_in/wire_codec.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "realtime";
constexpr std::size_t kReadChunk = 64 * 1024;
// Poll has no event for "the kernel has sent everything", so while a connection is closing the
// loop wakes at this interval to check.
constexpr int kClosingPollMs = 2;

}  // namespace

ServerCore::ServerCore(RealtimeServerOptions options, SharedConfig& config, JournalStore& journal)
    : options_(std::move(options)), config_(config), journal_(journal) {}

ServerCore::~ServerCore() {
  CloseQuietly(master_listener_);
  CloseQuietly(game_listener_);
  CloseQuietly(wake_fd_);
  for (auto& [id, connection] : connections_) CloseQuietly(connection->fd);
}

// Must succeed before Run or Post, which use these descriptors. On failure, the descriptors opened
// so far stay in their members and the destructor closes them.
bool ServerCore::Open(std::string* error) {
  std::uint16_t port = 0;
  master_listener_ = OpenListener(options_.host, options_.master_port, &port, error);
  if (master_listener_ < 0) return false;
  master_port_ = port;
  game_listener_ = OpenListener(options_.host, options_.game_port, &port, error);
  if (game_listener_ < 0) return false;
  game_port_ = port;
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0) {
    if (error) *error = std::string("eventfd: ") + std::strerror(errno);
    return false;
  }
  return true;
}

std::string ServerCore::GameAddress() const {
  std::string host = options_.advertised_host;
  if (host.empty()) host = options_.host == "0.0.0.0" ? "127.0.0.1" : options_.host;
  return host + ":" + std::to_string(game_port_.load());
}

void ServerCore::RequestStop() {
  // Set before the wake-up, so the loop sees the flag when poll returns.
  stop_ = true;
  const std::uint64_t one = 1;
  if (wake_fd_ >= 0) {
    [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
  }
}

// Queues the task even when called on the loop thread, so it never runs inside the caller. The
// eventfd write comes after the push; a loop woken by it therefore finds the task.
void ServerCore::Post(std::function<void()> task) {
  {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
}

void ServerCore::Run() {
  loop_thread_ = std::this_thread::get_id();
  LogInfo(kChannel, "master on " + options_.host + ":" + std::to_string(master_port_.load()) +
                        ", game on " + GameAddress());
  std::vector<pollfd> fds;
  std::vector<SessionId> ids;
  while (!stop_) {
    try {
      fds.clear();
      ids.clear();
      // The first three slots are fixed, so connection ids[i] sits at fds[i + 3]. Changing the
      // number of fixed slots means changing that offset too.
      fds.push_back({wake_fd_, POLLIN, 0});
      fds.push_back({master_listener_, POLLIN, 0});
      fds.push_back({game_listener_, POLLIN, 0});
      for (const auto& [id, connection] : connections_) {
        short events = POLLIN;
        // POLLOUT is requested only while bytes are waiting; an idle socket is nearly always
        // writable and would make poll return at once.
        if (connection->out_offset < connection->out.size()) events |= POLLOUT;
        fds.push_back({connection->fd, events, 0});
        ids.push_back(id);
      }
      const int ready = poll(fds.data(), fds.size(), PollTimeoutMs());
      if (ready < 0 && errno != EINTR) {
        LogError(kChannel, std::string("poll: ") + std::strerror(errno));
        break;
      }
      if (fds[0].revents & POLLIN) {
        std::uint64_t count = 0;
        // Reading resets the eventfd counter. Left unread, it would keep poll from ever blocking
        // again.
        [[maybe_unused]] ssize_t got = read(wake_fd_, &count, sizeof count);
      }
      if (stop_) break;
      RunPosted();
      if (fds[1].revents & POLLIN) Accept(master_listener_, Role::kMaster);
      if (fds[2].revents & POLLIN) Accept(game_listener_, Role::kGame);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        const short revents = fds[i + 3].revents;
        if (revents == 0) continue;
        // Looked up again because a posted task or an earlier session's request in this turn may
        // have closed it. Connections accepted in this turn are not in ids and wait for the next
        // poll.
        Connection* connection = Find(ids[i]);
        if (connection == nullptr) continue;
        if (connection->broken) continue;
        if (revents & POLLOUT) {
          if (!Flush(*connection)) continue;
        }
        // Hang-ups and errors also go through the read path, where recv reports the end of the
        // stream or the errno to log.
        if (revents & (POLLIN | POLLHUP | POLLERR)) ReadFrom(ids[i]);
      }
      RunDueTimers();
      ProcessClosing();
    } catch (const std::exception& e) {
      LogError(kChannel, std::string("loop turn failed: ") + e.what());
    } catch (...) {
      LogError(kChannel, "loop turn failed with an unknown exception");
    }
  }
  try {
    Shutdown();
  } catch (...) {
    LogError(kChannel, "shutdown failed");
  }
}

// Returns -1, wait without limit, when no connection is closing or broken and no timer is pending.
// Otherwise the shorter of the closing interval and the time to the first timer wins.
int ServerCore::PollTimeoutMs() const {
  int timeout = -1;
  for (const auto& [id, connection] : connections_) {
    if (connection->closing || connection->broken) {
      timeout = kClosingPollMs;
      break;
    }
  }
  if (!timers_.empty()) {
    const auto due = timers_.begin()->first.first;
    // Rounded up, since a timer due in 0.4 ms would otherwise give 0 and spin until due. Overdue
    // timers clamp to 0, and distant ones to 60000, after which the loop simply computes the wait
    // again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    const int wait_ms = static_cast<int>(std::clamp<long long>(wait, 0, 60000));
    timeout = timeout < 0 ? wait_ms : std::min(timeout, wait_ms);
  }
  return timeout;
}

// Accepts until accept4 fails, so one wake-up can take several clients. This relies on a
// non-blocking listener, where EAGAIN marks an empty queue.
void ServerCore::Accept(int listener, Role role) {
  while (true) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        LogWarning(kChannel, std::string("accept: ") + std::strerror(errno));
      }
      return;
    }
    SetNoDelay(fd);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->reader = FrameReader(options_.max_frame_payload);
    connection->info.id = next_session_++;
    connection->info.role = role;
    const SessionId id = connection->info.id;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    LogInfo(kChannel, std::string(RoleName(role)) + " session " + std::to_string(id) + " from " +
                          text + ":" + std::to_string(ntohs(peer.sin_port)));
    // Recorded before the connection is moved into the map on the next line.
    Record(JournalKind::kConnected, *connection, 0, {}, {}, text);
    connections_.emplace(id, std::move(connection));
  }
}

// Reads until the socket would block. The connection is looked up on each pass, because handling a
// payload may have closed it.
void ServerCore::ReadFrom(SessionId session) {
  std::uint8_t buffer[kReadChunk];
  while (true) {
    Connection* connection = Find(session);
    if (connection == nullptr) return;
    const ssize_t n = recv(connection->fd, buffer, sizeof buffer, 0);
    if (n == 0) {
      CloseConnection(session, false, "closed by the client");
      return;
    }
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      if (errno == EINTR) continue;
      CloseConnection(session, false,
                      errno == ECONNRESET ? "reset by the client" : std::strerror(errno));
      return;
    }
    if (connection->closing) continue;  // the connection is on its way out: drain and drop
    std::vector<std::vector<std::uint8_t>> payloads;
    std::string error;
    // One chunk can complete several frames and then hit a bad one. The completed payloads are
    // handled first, and only then does the error reset the session.
    const bool ok = connection->reader.Feed(
        std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), payloads, error);
    for (auto& payload : payloads) {
      if (Find(session) == nullptr) return;
      HandlePayload(session, std::move(payload));
    }
    if (!ok) {
      if (Connection* still = Find(session)) {
        LogWarning(kChannel, "session " + std::to_string(session) + ": " + error);
        Record(JournalKind::kBadInput, *still, 0, {}, {}, error);
        ResetNow(session, "protocol error: " + error);
      }
      return;
    }
  }
}

// Returns false only when the connection broke. True can still leave bytes behind: if send takes 4
// of 10, out_offset becomes 4, and should the next send block, the remaining 6 wait for POLLOUT.
bool ServerCore::Flush(Connection& connection) {
  while (connection.out_offset < connection.out.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that could
    // end the process.
    const ssize_t n = send(connection.fd, connection.out.data() + connection.out_offset,
                           connection.out.size() - connection.out_offset, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      if (errno == EINTR) continue;
      // Only marked here, since callers still hold the reference; ProcessClosing does the removal.
      connection.broken = true;
      connection.broken_reason = std::string("send: ") + std::strerror(errno);
      connection.out.clear();
      connection.out_offset = 0;
      return false;
    }
    connection.out_offset += static_cast<std::size_t>(n);
  }
  connection.out.clear();
  connection.out_offset = 0;
  return true;
}

void ServerCore::ProcessClosing() {
  // Ids are collected first because CloseConnection erases from the map being walked. The broken
  // reasons are copied because they live in the connections about to be destroyed.
  std::vector<SessionId> done;
  const auto now = Clock::now();
  std::vector<std::pair<SessionId, std::string>> broken;
  for (auto& [id, connection] : connections_) {
    if (connection->broken) {
      broken.emplace_back(id, connection->broken_reason);
      continue;
    }
    if (!connection->closing) continue;
    const bool flushed = connection->out_offset >= connection->out.size();
    // An empty buffer is not enough: a reset discards what the kernel still holds, so the unsent
    // count must be 0 as well. The deadline ends the wait for a client that stops reading.
    if ((flushed && UnsentBytes(connection->fd) == 0) || now >= connection->close_deadline) {
      done.push_back(id);
    }
  }
  for (const auto& [id, reason] : broken) CloseConnection(id, false, reason);
  for (SessionId id : done) CloseConnection(id, true, "reset after leaving");
}

void ServerCore::RunDueTimers() {
  while (!timers_.empty() && !stop_) {
    auto it = timers_.begin();
    if (it->first.first > Clock::now()) return;
    // The action is moved out and both map entries are erased before it runs, so it can schedule
    // or cancel timers freely. Cancelling its own id then does nothing.
    std::function<void()> action = std::move(it->second);
    timer_due_.erase(it->first.second);
    timers_.erase(it);
    try {
      action();
    } catch (const std::exception& e) {
      LogError(kChannel, std::string("timer failed: ") + e.what());
    }
  }
}

void ServerCore::RunPosted() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(posted_mutex_);
    // Swapping keeps the lock short and lets a task call Post without deadlock. Whatever it posts
    // lands in the emptied queue and runs on a later turn.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) {
    try {
      task();
    } catch (const std::exception& e) {
      LogError(kChannel, std::string("posted task failed: ") + e.what());
    }
  }
}

// The key pairs the due time with the id, so timers due at the same instant stay distinct and fire
// in the order they were scheduled. A negative delay counts as zero.
TimerId ServerCore::Schedule(std::chrono::milliseconds delay, std::function<void()> action) {
  const TimerId id = next_timer_++;
  const auto due = Clock::now() + std::max(delay, std::chrono::milliseconds::zero());
  timers_.emplace(std::make_pair(due, id), std::move(action));
  timer_due_.emplace(id, due);
  return id;
}

// timer_due_ supplies the due time needed to rebuild the key in timers_, so both maps must change
// together. An id that has fired or was never issued is ignored.
void ServerCore::CancelTimer(TimerId timer) {
  auto it = timer_due_.find(timer);
  if (it == timer_due_.end()) return;
  timers_.erase(std::make_pair(it->second, timer));
  timer_due_.erase(it);
}

void ServerCore::SendMessage(SessionId to, const Value& message, std::uint8_t op,
                             std::chrono::milliseconds extra) {
  Outgoing outgoing;
  try {
    // Encoded before queueing, so a message that cannot be encoded is logged and dropped without
    // sending part of a frame.
    outgoing.frame = MakeFrame(Encode(message));
  } catch (const std::exception& e) {
    LogError(kChannel, "cannot encode message " + ToString(message) + ": " + e.what());
    return;
  }
  // The decoded message travels with the frame so that the journal and the debug log can show it.
  outgoing.message = message;
  outgoing.op = op;
  Enqueue(to, std::move(outgoing), extra);
}

void ServerCore::SendReply(SessionId to, const Reply& reply, std::chrono::milliseconds extra) {
  SendMessage(to, reply.ToValue(), reply.op, extra);
}

void ServerCore::SendRawFrame(SessionId to, std::vector<std::uint8_t> frame, std::string note) {
  Outgoing outgoing;
  outgoing.frame = std::move(frame);
  outgoing.note = std::move(note);
  Enqueue(to, std::move(outgoing), {});
}

// Queues an empty frame that carries only the reset flag. Using the same delay as the current
// request's answers keeps the reset behind them.
void ServerCore::ResetAfterFlush(SessionId session) {
  Outgoing outgoing;
  outgoing.reset_after = true;
  Enqueue(session, std::move(outgoing), answer_extra_);
}

// With equal delays messages keep their order, as timer ids break ties. A larger extra lets later
// messages with a shorter delay overtake this one.
void ServerCore::Enqueue(SessionId to, Outgoing outgoing, std::chrono::milliseconds extra) {
  const auto delay = config_.AnswerDelay() + extra;
  if (delay > std::chrono::milliseconds::zero()) {
    // The shared pointer lets the const call operator of the lambda move the message out. The
    // session is held by id, so a connection that closes during the delay just makes WriteOut
    // return.
    auto shared = std::make_shared<Outgoing>(std::move(outgoing));
    Schedule(delay, [this, to, shared] { WriteOut(to, std::move(*shared)); });
    return;
  }
  WriteOut(to, std::move(outgoing));
}

void ServerCore::WriteOut(SessionId to, Outgoing outgoing) {
  Connection* connection = Find(to);
  // Once closing is set, nothing more is queued behind the reset.
  if (connection == nullptr || connection->closing || connection->broken) return;
  if (!outgoing.frame.empty()) {
    const bool decoded = !outgoing.message.IsNil();
    std::vector<std::uint8_t> payload =
        decoded ? std::vector<std::uint8_t>(outgoing.frame.begin() + 4, outgoing.frame.end())
                : outgoing.frame;
    if (LogEnabled(LogLevel::kDebug)) {
      LogDebug(kChannel, "session " + std::to_string(to) + " <- " +
                             (decoded ? ToString(outgoing.message) : outgoing.note));
    }
    // Recorded before sending, so a kSent entry means the frame was handed to the output buffer,
    // not that the client received it.
    Record(JournalKind::kSent, *connection, outgoing.op, outgoing.message, std::move(payload),
           outgoing.note);
    connection->out.insert(connection->out.end(), outgoing.frame.begin(), outgoing.frame.end());
    if (!Flush(*connection)) return;
  }
  if (outgoing.reset_after) {
    // Starts the wait that ProcessClosing ends, once the bytes have left or the flush limit has
    // passed.
    connection->closing = true;
    connection->close_deadline = Clock::now() + options_.leave_flush_limit;
  }
}

void ServerCore::ResetNow(SessionId session, const std::string& reason) {
  CloseConnection(session, true, reason);
}

// A reset takes effect immediately, whereas the malformed and oversize frames pass through Enqueue
// and so are subject to the configured answer delay.
void ServerCore::ApplyFault(SessionId session, const FaultAction& fault) {
  switch (fault.kind) {
    case FaultKind::kReset:
      ResetNow(session, "reset by a fault");
      return;
    case FaultKind::kMalformed:
      SendRawFrame(session, MalformedFrame(fault.malformed),
                   std::string("malformed: ") + MalformedKindName(fault.malformed));
      return;
    case FaultKind::kOversizeLength:
      SendRawFrame(session, LengthField(fault.announced_length),
                   "oversize length " + std::to_string(fault.announced_length));
      return;
    case FaultKind::kNoAnswer:
    case FaultKind::kSlow:
      return;  // these shape the answer of a request; nothing to do on their own
  }
}

void ServerCore::CloseConnection(SessionId session, bool reset, const std::string& reason) {
  auto it = connections_.find(session);
  if (it == connections_.end()) return;
  // Ownership leaves the map first, so anything called from here on no longer finds the session,
  // and a repeated close returns early. The local pointer keeps the data alive for the log, the
  // journal and the room handling below.
  std::unique_ptr<Connection> connection = std::move(it->second);
  connections_.erase(it);
  if (reset) {
    CloseWithReset(connection->fd);
  } else {
    CloseQuietly(connection->fd);
  }
  connection->fd = -1;
  connection->info.open = false;
  LogInfo(kChannel, std::string(RoleName(connection->info.role)) + " session " +
                        std::to_string(session) + " ended: " + reason);
  Record(JournalKind::kClosed, *connection, 0, {}, {}, reason);
  // Called last, with the session already marked as not open, so the game side sees the finished
  // state.
  if (connection->info.role == Role::kGame) OnGameSessionEnded(connection->info);
}

// Gathers ids before disposing or closing, as both erase from the maps being walked. Rooms go
// before sessions, so they are already gone when the game sessions end. Timers are cleared last,
// which also drops those scheduled along the way.
void ServerCore::Shutdown() {
  std::vector<std::uint64_t> room_ids;
  for (const auto& [name, room] : rooms_) room_ids.push_back(room->id());
  for (std::uint64_t id : room_ids) DisposeRoom(id, LeaveReason::kRoomClosed);
  std::vector<SessionId> sessions;
  for (const auto& [id, connection] : connections_) sessions.push_back(id);
  for (SessionId id : sessions) CloseConnection(id, false, "server stopped");
  timers_.clear();
  timer_due_.clear();
}

ServerCore::Connection* ServerCore::Find(SessionId session) {
  auto it = connections_.find(session);
  return it == connections_.end() ? nullptr : it->second.get();
}

void ServerCore::Record(JournalKind kind, const Connection& connection, std::uint8_t op,
                        Value message, std::vector<std::uint8_t> payload, std::string note) {
  JournalEntry entry;
  entry.kind = kind;
  entry.session = connection.info.id;
  entry.role = connection.info.role;
  entry.op = op;
  entry.message = std::move(message);
  entry.payload = std::move(payload);
  entry.note = std::move(note);
  journal_.Add(std::move(entry));
}

// Leaves out sessions that are closing or broken, since WriteOut would drop messages to them.
// SessionsSnapshot still lists them.
std::vector<SessionId> ServerCore::Select(const SessionSelector& selector) const {
  std::vector<SessionId> result;
  for (const auto& [id, connection] : connections_) {
    if (!connection->closing && !connection->broken && selector.Matches(connection->info)) {
      result.push_back(id);
    }
  }
  return result;
}

std::vector<SessionInfo> ServerCore::SessionsSnapshot() const {
  std::vector<SessionInfo> result;
  for (const auto& [id, connection] : connections_) result.push_back(connection->info);
  return result;
}

std::vector<RoomSnapshot> ServerCore::RoomsSnapshot() const {
  std::vector<RoomSnapshot> result;
  for (const auto& [name, room] : rooms_) result.push_back(room->Snapshot());
  return result;
}

// Scans linearly because rooms_ is keyed by name. Deferred work holds ids because a name can be
// taken again by a new room, while ids are handed out from a rising counter.
Room* ServerCore::FindRoomById(std::uint64_t id) {
  for (auto& [name, room] : rooms_) {
    if (room->id() == id) return room.get();
  }
  return nullptr;
}

}  // namespace stand_in
