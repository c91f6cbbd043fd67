#pragma once
// The stand-in real-time server: a master listener (authentication, lobby, matchmaking) and a
// game listener (rooms, events, properties) on loopback, run by one loop thread.
//
//   RealtimeServer server;
//   server.Start({});                        // 127.0.0.1, ports picked by the system
//   connect to server.MasterPort() ...
//   server.SetOperation(145, handler);       // a custom operation
//   server.AddFaultRule({...});              // misbehave on a request
//   auto entry = server.WaitForRequest(Role::kGame, op::kRaiseEvent, 2s);
//   server.Stop();                           // joins the thread; the destructor does it too
//
// Thread safety: every public member may be called from any thread, also from handlers and
// plug-ins running on the server thread. Handlers, plug-ins and push makers run on the server
// thread, without any lock of the server held. Waits are bounded by the caller's time-out.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/message.h"
#include "stand_in/protocol.h"
#include "stand_in/room_plugin.h"
#include "stand_in/script.h"
#include "stand_in/server_options.h"
#include "stand_in/server_types.h"

namespace stand_in {

class RealtimeServer {
 public:
  RealtimeServer();
  ~RealtimeServer();
  RealtimeServer(const RealtimeServer&) = delete;
  RealtimeServer& operator=(const RealtimeServer&) = delete;

  // Binds both listeners and starts the loop thread. False, with *error set, when a listener
  // cannot bind or the server already runs.
  bool Start(const RealtimeServerOptions& options, std::string* error = nullptr);
  // Closes every connection and listener and joins the thread. Idempotent.
  void Stop();
  bool Running() const;

  std::uint16_t MasterPort() const;
  std::uint16_t GamePort() const;
  // "host:port" as the master names the game server in its room replies.
  std::string GameAddress() const;

  // --- Behaviour -------------------------------------------------------------------------

  // Decides every authentication (both roles); accepts all when unset.
  void SetAuthHandler(AuthHandler handler);
  // Shorthand: refuse every authentication on `role` (both when empty) with code and text.
  void RefuseAuthentication(std::int16_t code, std::string message,
                            std::optional<Role> role = std::nullopt);
  void AcceptAuthentication();

  // Custom operations (codes outside the protocol's own). A room plug-in sees them first.
  // Unknown codes are answered with 402 (master) or 403 (game) and an empty payload.
  void SetOperation(std::uint8_t code, OperationHandler handler);
  void SetOperationAnswer(std::uint8_t code, OperationAnswer answer);  // a fixed answer
  void RemoveOperation(std::uint8_t code);

  // Operation responses sent without a request when a trigger happens. Returns an id.
  int AddPush(Push push);
  void RemovePush(int id);
  // Sends an operation response to the chosen sessions now (or after `delay`).
  void PushNow(const SessionSelector& to, std::uint8_t code, OperationAnswer answer,
               std::chrono::milliseconds delay = {});

  // Room plug-ins by name; "default" is the relay plug-in unless replaced.
  void RegisterPlugin(std::string name, RoomPluginFactory factory);
  // Runs `task` on the server thread with the named room and its plug-in (a test's way to make
  // a plug-in act, a kick for instance) and waits for it. False when there is no such room.
  bool RunInRoom(const std::string& room,
                 const std::function<void(IRoomContext&, IRoomPlugin&)>& task);

  // --- Faults ----------------------------------------------------------------------------

  // Silent: pings get no answer (on `role`, both when empty).
  void SetSilent(bool silent, std::optional<Role> role = std::nullopt);
  // Slow answers: every answer (replies and pongs) leaves this much later. 0 turns it off.
  void SetAnswerDelay(std::chrono::milliseconds delay);
  void AddFaultRule(FaultRule rule);
  void ClearFaultRules();
  // Immediate faults on the chosen sessions.
  void ResetConnections(const SessionSelector& which);
  void SendMalformedFrame(const SessionSelector& to, MalformedKind kind);
  void SendOversizeLength(const SessionSelector& to,
                          std::int32_t announced_length = 16 * 1024 * 1024 + 1);
  // Writes any bytes as they are (a test's own frame).
  void SendRaw(const SessionSelector& to, std::vector<std::uint8_t> bytes);
  // Sends a reply-shaped message (for example a room event) to the chosen sessions.
  void SendReply(const SessionSelector& to, const Reply& reply);

  // --- Scripted mode ---------------------------------------------------------------------

  void SetScript(Script script);
  void ClearScript();
  ScriptReport GetScriptReport() const;
  // Waits until every step matched or a step failed.
  ScriptReport WaitForScript(std::chrono::milliseconds timeout) const;

  // --- Inspection ------------------------------------------------------------------------

  std::vector<JournalEntry> Journal() const;
  // The sequence number of the latest entry; pass it as `since` to wait for later ones only.
  std::uint64_t JournalMark() const;
  std::optional<JournalEntry> WaitFor(const JournalPredicate& predicate,
                                      std::chrono::milliseconds timeout,
                                      std::uint64_t since = 0) const;
  std::optional<JournalEntry> WaitForRequest(std::optional<Role> role, std::uint8_t op,
                                             std::chrono::milliseconds timeout,
                                             std::uint64_t since = 0) const;
  std::optional<JournalEntry> WaitForClosed(SessionId session,
                                            std::chrono::milliseconds timeout) const;

  // Snapshots taken on the server thread (bounded by an internal wait of a few seconds).
  std::vector<SessionInfo> Sessions() const;
  std::vector<RoomSnapshot> Rooms() const;
  std::optional<RoomSnapshot> Room(const std::string& name) const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace stand_in
