#pragma once
// The server's loop: listeners, connections, timers and the handling of every request.
//
// One thread runs Run(); everything here except Post, RequestStop, OnLoopThread and the ports
// belongs to that thread. Requests are handled in arrival order per connection; all rooms and
// sessions live on this thread, so they need no locks.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "journal.h"
#include "room.h"
#include "shared_config.h"
#include "stand_in/frame.h"
#include "stand_in/message.h"
#include "stand_in/server_options.h"
#include "stand_in/server_types.h"

namespace stand_in {

class ServerCore {
 public:
  ServerCore(RealtimeServerOptions options, SharedConfig& config, JournalStore& journal);
  ~ServerCore();
  ServerCore(const ServerCore&) = delete;
  ServerCore& operator=(const ServerCore&) = delete;

  // Binds the listeners and the wake-up descriptor. Caller's thread, before Run.
  bool Open(std::string* error);
  // The loop; returns after RequestStop, with every connection and room closed. Loop thread.
  void Run();

  // Any thread.
  void RequestStop();
  void Post(std::function<void()> task);
  bool OnLoopThread() const { return std::this_thread::get_id() == loop_thread_.load(); }
  std::uint16_t master_port() const { return master_port_.load(); }
  std::uint16_t game_port() const { return game_port_.load(); }
  std::string GameAddress() const;

  // --- Loop thread ---
  TimerId Schedule(std::chrono::milliseconds delay, std::function<void()> action);
  void CancelTimer(TimerId timer);

  // Every write goes through these, so the answer delay keeps the order of a connection's
  // messages. `extra` delays this one message further.
  void SendMessage(SessionId to, const Value& message, std::uint8_t op,
                   std::chrono::milliseconds extra = {});
  void SendReply(SessionId to, const Reply& reply, std::chrono::milliseconds extra = {});
  void SendRawFrame(SessionId to, std::vector<std::uint8_t> frame, std::string note);
  // Resets the connection once what was sent before has left.
  void ResetAfterFlush(SessionId session);
  // Resets at once (a fault, a kick, a broken frame).
  void ResetNow(SessionId session, const std::string& reason);
  void ApplyFault(SessionId session, const FaultAction& fault);

  std::vector<SessionId> Select(const SessionSelector& selector) const;
  std::vector<SessionInfo> SessionsSnapshot() const;
  std::vector<RoomSnapshot> RoomsSnapshot() const;
  Room* FindRoomById(std::uint64_t id);
  Room* FindRoomByName(const std::string& name) { return FindRoom(name); }
  // The server's own leave of an actor: the leave reply and a closed connection for a
  // connected actor, then the removal every actor hears of.
  void TakeOutOfRoom(std::uint64_t room_id, int actor_nr);

 private:
  struct Connection {
    int fd = -1;
    SessionInfo info;
    FrameReader reader;
    std::vector<std::uint8_t> out;
    std::size_t out_offset = 0;
    bool closing = false;  // reset once flushed
    Clock::time_point close_deadline;
    // A write failed; the loop closes the connection at the end of its turn, so that nobody
    // holding a reference sees it vanish mid-call.
    bool broken = false;
    std::string broken_reason;
  };
  struct Outgoing {
    std::vector<std::uint8_t> frame;
    Value message;
    std::uint8_t op = 0;
    std::string note;
    bool reset_after = false;
  };

  // Loop plumbing (server_core.cpp).
  void Accept(int listener, Role role);
  void ReadFrom(SessionId session);
  bool Flush(Connection& connection);
  void ProcessClosing();
  void RunDueTimers();
  void RunPosted();
  int PollTimeoutMs() const;
  void Enqueue(SessionId to, Outgoing outgoing, std::chrono::milliseconds extra);
  void WriteOut(SessionId to, Outgoing outgoing);
  void CloseConnection(SessionId session, bool reset, const std::string& reason);
  void Shutdown();
  Connection* Find(SessionId session);
  void Record(JournalKind kind, const Connection& connection, std::uint8_t op, Value message,
              std::vector<std::uint8_t> payload, std::string note);

  // Requests (request_dispatch.cpp).
  void HandlePayload(SessionId session, std::vector<std::uint8_t> payload);
  void HandleRequest(SessionId session, const Request& request,
                     const std::vector<std::uint8_t>& payload);
  bool HandleScripted(SessionId session, const Request& request,
                      const std::vector<std::uint8_t>& payload);
  void HandleDefault(SessionId session, const Request& request);
  void Answer(SessionId session, const Reply& reply);
  void HandleAuthenticate(Connection& connection, const Request& request);
  void HandleCustomOperation(Connection& connection, const Request& request);
  void FirePushes(SessionId session, PushTrigger trigger);

  // Master role (master_operations.cpp).
  void HandleMaster(Connection& connection, const Request& request);
  void HandleJoinLobby(Connection& connection, const Request& request);
  void HandleCreateOnMaster(Connection& connection, const Request& request);
  void HandleJoinOnMaster(Connection& connection, const Request& request);
  void HandleRandomJoin(Connection& connection, const Request& request);
  Reply RoomReply(std::uint8_t op, const Room& room, bool with_name, bool with_plugin) const;

  // Game role (game_operations.cpp).
  void HandleGame(Connection& connection, const Request& request);
  void HandleCreateOnGame(Connection& connection, const Request& request);
  void HandleJoinOnGame(Connection& connection, const Request& request);
  void HandleLeave(Connection& connection);
  void HandleRaiseEvent(Connection& connection, const Request& request);
  void HandleSetPlayerProperties(Connection& connection, const Request& request);
  void HandleSetRoomProperties(Connection& connection, const Request& request);
  void EnterRoom(SessionId session, Room& room, int actor_nr, std::uint8_t op, bool rejoined,
                 const Map* join_properties);
  void OnGameSessionEnded(const SessionInfo& info);
  void RemoveActor(std::uint64_t room_id, int actor_nr, LeaveReason reason);

  // Rooms (rooms.cpp).
  Room* FindRoom(const std::string& name);
  // Makes a room with its plug-in; nullptr (with the return code) when the name is taken or
  // the plug-in is unknown.
  Room* CreateRoom(RoomSetup setup, bool open, bool visible, std::int16_t* failure);
  std::string NewRoomName();
  void ReserveSlot(Room& room, const std::string& user_id);
  void DisposeLater(std::uint64_t room_id);
  void DisposeIfUnused(std::uint64_t room_id);
  void DisposeRoom(std::uint64_t room_id, LeaveReason reason);
  RoomSetup SetupFromCreateRequest(const Map& params) const;

  RealtimeServerOptions options_;
  SharedConfig& config_;
  JournalStore& journal_;

  std::atomic<std::thread::id> loop_thread_{};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint16_t> master_port_{0};
  std::atomic<std::uint16_t> game_port_{0};
  int master_listener_ = -1;
  int game_listener_ = -1;
  int wake_fd_ = -1;

  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;

  std::map<SessionId, std::unique_ptr<Connection>> connections_;
  SessionId next_session_ = 1;

  std::map<std::pair<Clock::time_point, TimerId>, std::function<void()>> timers_;
  std::unordered_map<TimerId, Clock::time_point> timer_due_;
  TimerId next_timer_ = 1;

  std::map<std::string, std::unique_ptr<Room>> rooms_;
  std::uint64_t next_room_id_ = 1;
  std::uint64_t room_name_counter_ = 0;

  // Extra delay of the answers to the request being handled (a slow-answer fault).
  std::chrono::milliseconds answer_extra_{0};
};

}  // namespace stand_in
