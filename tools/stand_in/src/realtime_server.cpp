/*
 * Runs a ServerCore on its own thread and passes outside calls to the right place. Settings go to
 * SharedConfig and events are read from JournalStore; both belong to Impl and not to a single run,
 * so they can be used before Start and after Stop. Work on live sessions is posted to the loop
 * thread: Later returns at once, while Call waits a bounded time for a result. The mutex covers
 * just the core pointer and the thread handle.
 */
#include "stand_in/realtime_server.h"

#include <future>
#include <mutex>
#include <thread>

#include "journal.h"
#include "server_core.h"
#include "shared_config.h"
#include "stand_in/log.h"

namespace stand_in {
namespace {

// Limits how long Sessions and Rooms can block on a busy loop before they answer with an empty
// list.
constexpr std::chrono::seconds kSnapshotWait{5};
constexpr std::size_t kJournalCapacity = 200000;

}  // namespace

class RealtimeServer::Impl {
 public:
  Impl() : journal(kJournalCapacity) {}

  // Runs `task` on the loop thread and waits for its result (at once when already there).
  template <typename T>
  T Call(std::function<T(ServerCore&)> task) {
    // This shared_ptr keeps the core alive during the wait, even if Stop clears the member
    // meanwhile.
    std::shared_ptr<ServerCore> running = Core();
    if (!running) return T{};
    // Waiting here would block the very thread that has to run the task, until the wait timed out.
    if (running->OnLoopThread()) return task(*running);
    // Shared because the task can still run after this call has timed out and returned; it then
    // fills a promise that nobody reads.
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    running->Post([promise, task, raw = running.get()] {
      try {
        promise->set_value(task(*raw));
      } catch (...) {
        promise->set_exception(std::current_exception());
      }
    });
    // A timeout looks the same to the caller as a stopped server: both give an empty T.
    if (future.wait_for(kSnapshotWait) != std::future_status::ready) return T{};
    // get() throws if the promise was destroyed unset, and also if the task itself threw; both end
    // as an empty result.
    try {
      return future.get();
    } catch (...) {
      return T{};  // the server stopped before the task ran
    }
  }

  // Runs `task` on the loop thread later; nothing when the server is not running.
  void Later(std::function<void(ServerCore&)> task) {
    std::shared_ptr<ServerCore> running = Core();
    if (!running) return;
    running->Post([task = std::move(task), raw = running.get()] { task(*raw); });
  }

  // Returns a copy taken under the lock, so callers work with the core without holding the mutex.
  std::shared_ptr<ServerCore> Core() {
    std::lock_guard lock(mutex);
    return core;
  }

  // config and journal are declared before core and thread, so they are destroyed after them; the
  // core is built from both.
  SharedConfig config;
  JournalStore journal;
  std::mutex mutex;  // guards core and thread
  std::shared_ptr<ServerCore> core;
  std::thread thread;
};

RealtimeServer::RealtimeServer() : impl_(std::make_unique<Impl>()) {}

// Destroying a std::thread that is still joinable ends the process, so the loop has to be stopped
// first.
RealtimeServer::~RealtimeServer() { Stop(); }

// Holds the mutex throughout, so two callers cannot both find the server stopped. The core is
// stored only after Open has succeeded; a failed Start therefore leaves nothing behind and can be
// tried again.
bool RealtimeServer::Start(const RealtimeServerOptions& options, std::string* error) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->core) {
    if (error) *error = "the server runs already";
    return false;
  }
  auto core = std::make_shared<ServerCore>(options, impl_->config, impl_->journal);
  if (!core->Open(error)) return false;
  impl_->core = core;
  // The lambda owns a shared_ptr as well, which keeps the core alive until Run returns, also when
  // Stop has detached the thread.
  impl_->thread = std::thread([core] {
    // An exception that left the thread function would end the whole process, so it is logged here
    // instead.
    try {
      core->Run();
    } catch (const std::exception& e) {
      LogError("realtime", std::string("server thread ended: ") + e.what());
    } catch (...) {
      LogError("realtime", "server thread ended with an unknown exception");
    }
  });
  return true;
}

// Takes core and thread out under the lock but joins without it. A handler on the loop thread that
// calls Running, for example, needs the mutex, and would otherwise wait for Stop while Stop waits
// for it. A second call finds no core and returns.
void RealtimeServer::Stop() {
  std::shared_ptr<ServerCore> core;
  std::thread thread;
  {
    std::lock_guard lock(impl_->mutex);
    core = std::move(impl_->core);
    thread = std::move(impl_->thread);
  }
  if (!core) return;
  core->RequestStop();
  if (thread.joinable()) {
    // A thread cannot join itself, and its handle must not be destroyed while joinable, hence the
    // detach.
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();  // stopped from a handler: the loop ends after this turn
    } else {
      thread.join();
    }
  }
}

// Stays true from a successful Start until Stop, even if Run has ended by an exception, because
// nothing else clears the core.
bool RealtimeServer::Running() const { return impl_->Core() != nullptr; }

// Gives 0 while the server is stopped; GamePort does the same, and GameAddress gives an empty
// string.
std::uint16_t RealtimeServer::MasterPort() const {
  auto core = impl_->Core();
  return core ? core->master_port() : 0;
}

std::uint16_t RealtimeServer::GamePort() const {
  auto core = impl_->Core();
  return core ? core->game_port() : 0;
}

std::string RealtimeServer::GameAddress() const {
  auto core = impl_->Core();
  return core ? core->GameAddress() : std::string();
}

void RealtimeServer::SetAuthHandler(AuthHandler handler) {
  impl_->config.SetAuthHandler(std::move(handler));
}

// Uses the same setter as SetAuthHandler and does not combine with a handler given there. When a
// role is named, requests for the other role are accepted.
void RealtimeServer::RefuseAuthentication(std::int16_t code, std::string message,
                                          std::optional<Role> role) {
  impl_->config.SetAuthHandler([code, message, role](const AuthRequest& request) {
    if (role && *role != request.role) return AuthDecision::Accept();
    return AuthDecision::Refuse(code, message);
  });
}

void RealtimeServer::AcceptAuthentication() { impl_->config.SetAuthHandler({}); }

void RealtimeServer::SetOperation(std::uint8_t code, OperationHandler handler) {
  impl_->config.SetOperation(code, std::move(handler));
}

// The handler keeps its own copy and returns a fresh copy per request, so repeated requests get
// the same answer.
void RealtimeServer::SetOperationAnswer(std::uint8_t code, OperationAnswer answer) {
  impl_->config.SetOperation(code, [answer = std::move(answer)](const OperationContext&,
                                                                const Value&) {
    return std::optional<OperationAnswer>(answer);
  });
}

void RealtimeServer::RemoveOperation(std::uint8_t code) { impl_->config.RemoveOperation(code); }

int RealtimeServer::AddPush(Push push) { return impl_->config.AddPush(std::move(push)); }

void RealtimeServer::RemovePush(int id) { impl_->config.RemovePush(id); }

// The selector is resolved when the task runs on the loop thread, not at the time of the call, so
// sessions that come or go in between are taken into account. On a stopped server the push is
// dropped without a report.
void RealtimeServer::PushNow(const SessionSelector& to, std::uint8_t code, OperationAnswer answer,
                             std::chrono::milliseconds delay) {
  impl_->Later([to, code, answer = std::move(answer), delay](ServerCore& core) {
    const Reply reply = answer.ToReply(code);
    for (SessionId id : core.Select(to)) core.SendReply(id, reply, delay);
  });
}

void RealtimeServer::RegisterPlugin(std::string name, RoomPluginFactory factory) {
  impl_->config.RegisterPlugin(std::move(name), std::move(factory));
}

void RealtimeServer::SetSilent(bool silent, std::optional<Role> role) {
  impl_->config.SetSilent(silent, role);
}

void RealtimeServer::SetAnswerDelay(std::chrono::milliseconds delay) {
  impl_->config.SetAnswerDelay(delay);
}

void RealtimeServer::AddFaultRule(FaultRule rule) { impl_->config.AddFaultRule(std::move(rule)); }

void RealtimeServer::ClearFaultRules() { impl_->config.ClearFaultRules(); }

void RealtimeServer::ResetConnections(const SessionSelector& which) {
  impl_->Later([which](ServerCore& core) {
    for (SessionId id : core.Select(which)) core.ResetNow(id, "reset by the test");
  });
}

// Applies the fault straight to the selected sessions, without adding a fault rule to the
// configuration.
void RealtimeServer::SendMalformedFrame(const SessionSelector& to, MalformedKind kind) {
  impl_->Later([to, kind](ServerCore& core) {
    for (SessionId id : core.Select(to)) core.ApplyFault(id, FaultAction::Malformed(kind));
  });
}

void RealtimeServer::SendOversizeLength(const SessionSelector& to,
                                        std::int32_t announced_length) {
  impl_->Later([to, announced_length](ServerCore& core) {
    for (SessionId id : core.Select(to)) {
      core.ApplyFault(id, FaultAction::Oversize(announced_length));
    }
  });
}

void RealtimeServer::SendRaw(const SessionSelector& to, std::vector<std::uint8_t> bytes) {
  impl_->Later([to, bytes = std::move(bytes)](ServerCore& core) {
    for (SessionId id : core.Select(to)) core.SendRawFrame(id, bytes, "raw bytes");
  });
}

// The capture copies the reply, so the caller's object may be gone before the loop thread sends
// it.
void RealtimeServer::SendReply(const SessionSelector& to, const Reply& reply) {
  impl_->Later([to, reply](ServerCore& core) {
    for (SessionId id : core.Select(to)) core.SendReply(id, reply);
  });
}

void RealtimeServer::SetScript(Script script) { impl_->config.SetScript(std::move(script)); }

void RealtimeServer::ClearScript() { impl_->config.ClearScript(); }

ScriptReport RealtimeServer::GetScriptReport() const { return impl_->config.Report(); }

ScriptReport RealtimeServer::WaitForScript(std::chrono::milliseconds timeout) const {
  return impl_->config.WaitForScript(timeout);
}

// Reads the journal directly instead of through the loop thread, so entries remain readable after
// Stop.
std::vector<JournalEntry> RealtimeServer::Journal() const { return impl_->journal.Snapshot(); }

std::uint64_t RealtimeServer::JournalMark() const { return impl_->journal.Mark(); }

std::optional<JournalEntry> RealtimeServer::WaitFor(const JournalPredicate& predicate,
                                                    std::chrono::milliseconds timeout,
                                                    std::uint64_t since) const {
  return impl_->journal.WaitFor(predicate, timeout, since);
}

// Without a role the request matches on either server role.
std::optional<JournalEntry> RealtimeServer::WaitForRequest(std::optional<Role> role,
                                                           std::uint8_t op,
                                                           std::chrono::milliseconds timeout,
                                                           std::uint64_t since) const {
  return WaitFor(
      [role, op](const JournalEntry& entry) {
        return entry.kind == JournalKind::kRequest && entry.op == op &&
               (!role || entry.role == *role);
      },
      timeout, since);
}

// The session id already narrows the search to one connection, so no `since` is taken.
std::optional<JournalEntry> RealtimeServer::WaitForClosed(SessionId session,
                                                          std::chrono::milliseconds timeout) const {
  return WaitFor(
      [session](const JournalEntry& entry) {
        return entry.kind == JournalKind::kClosed && entry.session == session;
      },
      timeout);
}

std::vector<SessionInfo> RealtimeServer::Sessions() const {
  return impl_->Call<std::vector<SessionInfo>>(
      [](ServerCore& core) { return core.SessionsSnapshot(); });
}

std::vector<RoomSnapshot> RealtimeServer::Rooms() const {
  return impl_->Call<std::vector<RoomSnapshot>>(
      [](ServerCore& core) { return core.RoomsSnapshot(); });
}

// Takes a snapshot of all rooms on each call. The range-for keeps that temporary vector alive, so
// the match can be moved out of it.
std::optional<RoomSnapshot> RealtimeServer::Room(const std::string& name) const {
  for (RoomSnapshot& room : Rooms()) {
    if (room.name == name) return std::move(room);
  }
  return std::nullopt;
}

}  // namespace stand_in
