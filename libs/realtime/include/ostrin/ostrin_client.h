#pragma once
// One real-time client: the networking peer with its per-frame handler and keep-alive. The
// game reaches the process-wide client through the OstrinNetwork facade; tests make as many
// clients as they need, each with its own peer, callbacks and timings.
//
// Threads:
// - Frame loop: every call here unless marked otherwise, and every callback raised.
//   Service() is the per-frame handler: it dispatches everything queued (statuses, log lines,
//   then every reply, in arrival order) and writes the queued requests once per send interval.
// - Keep-alive thread (started with the client, stopped with it): KeepAliveTick() every
//   keep-alive interval pings the server while connected. It never changes the connection
//   itself: after too many unanswered pings, or too long paused, it posts a disconnect that the
//   next Service() runs.
// - Connect and receive threads belong to the socket (see ostrin/ostrin_socket.h).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrin/background_calls.h"
#include "ostrin/client_callbacks.h"
#include "ostrin/client_enums.h"
#include "ostrin/networking_peer.h"
#include "ostrin/realtime_config.h"

namespace ostrin {

class OstrinClient {
 public:
  explicit OstrinClient(RealtimeConfig config = {}, LogSink log = {});
  ~OstrinClient();
  OstrinClient(const OstrinClient&) = delete;
  OstrinClient& operator=(const OstrinClient&) = delete;

  // --- Per-frame handler, application events ---
  // Frame loop, once per frame. Never waits for the network.
  void Service();
  // Frame loop: the application went to or came back from the background.
  void OnApplicationPause(bool paused);
  // Frame loop: the application quits; disconnects.
  void OnApplicationQuit();
  // Keep-alive thread (or a test): one keep-alive round; false once the keep-alive should end.
  bool KeepAliveTick();
  // Starts the keep-alive (a thread unless the config turns it off); nothing when running.
  void StartFallbackSendAckThread();
  // Ends the keep-alive thread.
  void StopFallbackSendAckThread();

  // --- State (frame loop unless said) ---
  ClientStates ConnectionStateDetailed() const { return peer_->State(); }  // any thread
  // A connection is up or being set up: the state is none of PeerCreated, Disconnected,
  // Disconnecting. Any thread.
  bool Connected() const;
  // Connected and able to take room and lobby calls.
  bool ConnectedAndReady() const;
  ostrin::ConnectionState GetConnectionState() const;
  bool InRoom() const { return peer_->State() == ClientStates::Joined; }
  ServerConnection Server() const { return peer_->Server(); }
  // The master server's "host:port" as ConnectToMaster stored it.
  const std::string& ServerAddress() const { return peer_->MasterServerAddress(); }
  const std::shared_ptr<Room>& CurrentRoom() const { return peer_->CurrentRoom(); }
  const PlayerPtr& LocalPlayer() const { return peer_->LocalPlayer(); }
  // Copies: they never change under the caller.
  PlayerList GetPlayerList() const { return peer_->Actors().Players(); }
  PlayerList OtherPlayers() const { return peer_->Actors().OtherPlayers(); }
  const AuthenticationValues* AuthValues() const { return peer_->AuthValues(); }
  void SetAuthValues(std::optional<AuthenticationValues> values);
  const std::optional<TypedLobby>& Lobby() const { return peer_->Lobby(); }
  void SetLobby(std::optional<TypedLobby> lobby) { peer_->SetLobby(std::move(lobby)); }
  bool IsMessageQueueRunning() const { return message_queue_running_.load(); }
  // While false the handler neither dispatches nor sends; true also starts the keep-alive.
  void SetIsMessageQueueRunning(bool running);
  // Sends per second: 1000 / send interval (0 for an interval of 0).
  int SendRate() const;
  // Also lowers the serialise rate when it is above the new rate.
  void SetSendRate(int rate);
  int SendRateOnSerialize() const;
  // Refused above SendRate (an error line; SendRate is used).
  void SetSendRateOnSerialize(int rate);
  bool AutoJoinLobby() const { return peer_->AutoJoinLobby(); }
  void SetAutoJoinLobby(bool join) { peer_->SetAutoJoinLobby(join); }
  OstrinLogLevel GetLogLevel() const { return peer_->GetLogLevel(); }
  void SetLogLevel(OstrinLogLevel level) { peer_->SetLogLevel(level); }
  bool AppQuits() const { return app_quits_; }

  // --- Operations (frame loop) ---
  // Only while the core is disconnected (false, no log). Stores "host:port" (the host alone for
  // port 0) and connects; authentication follows by itself.
  bool ConnectToMaster(const std::string& master_server_address, int port);
  // Only in ConnectingToMasterServer; the peer authenticates by itself, so nothing needs it.
  bool Authenticate(const AuthenticationValues& values);
  // A connect to the stored master address with the stored authentication values.
  bool Reconnect();
  // A connect straight to the last game server that rejoins the cached room.
  bool ReconnectAndRejoin();
  // Master server, connected and ready; the request carries the peer's own lobby name.
  bool CreateRoom(const std::string& room_name, const RoomOptions* room_options = nullptr,
                  const TypedLobby* lobby = nullptr);
  bool JoinRoom(const std::string& room_name);
  bool JoinRoom(const std::string& room_name, int actor_nr);
  bool RejoinRoom(const std::string& room_name);
  // A random join on the options' custom properties; when no room matches, the peer creates
  // one with the same request.
  bool JoinRandomRoom(const RoomOptions* room_options);
  bool JoinLobby(const TypedLobby& lobby);
  bool LeaveLobby();
  bool LeaveRoom();
  // Only in a room. Receivers default to {-1}; `send_reliable` and `options` have no effect.
  bool RaiseEvent(std::uint8_t event_code, const OstrinHashtable* event_content,
                  bool send_reliable = true, const RaiseEventOptions* options = nullptr,
                  const std::vector<std::int16_t>* receivers = nullptr);
  // Queues {0: code, 1: content}; the reply arrives through OnResponse.
  bool OpCustomCommand(std::uint8_t command_code, const OstrinHashtable* content);
  bool OpSync();
  // In a room: applies and sends (operation 15); else only caches for the next room request.
  // A missing table clears every property.
  void SetPlayerCustomProperties(const OstrinHashtable* custom_properties);
  void Disconnect();
  bool VerifyCanUseNetwork() const { return Connected(); }
  void SetupLobby(const std::string& name, LobbyType type);
  void IncrementPong() { ++pong_count_; }
  void ResetPongCount() { pong_count_ = 0; }
  int HandlerPongCount() const { return pong_count_; }

  // --- Callbacks ---
  ClientCallbacks::EventCallbacks& OnEventCall() { return peer_->Callbacks().OnEventCall(); }
  MessageCenter::PlayerCallbacks& OnActorJoined() { return peer_->Callbacks().OnActorJoined(); }
  CallbackList<std::int16_t>& OnRoomCreateOrJoinFailed() {
    return peer_->Callbacks().OnRoomCreateOrJoinFailed();
  }
  MessageCenter::PlayerCallbacks& OnActorLeft() { return peer_->Callbacks().OnActorLeft(); }
  MessageCenter::PlayerCallbacks& OnActorSuspended() {
    return peer_->Callbacks().OnActorSuspended();
  }
  CallbackList<const OperationResponse&>& OnResponse() { return peer_->Callbacks().OnResponse(); }
  CallbackList<const std::string&>& OnCustomAuthFailed() {
    return peer_->Callbacks().OnCustomAuthFailed();
  }
  CallbackList<>& OnLeaveRoom() { return peer_->Callbacks().OnLeaveRoom(); }
  MessageCenter& Messages() { return peer_->Messages(); }

  NetworkingPeer& Peer() { return *peer_; }
  const NetworkingPeer& Peer() const { return *peer_; }
  const RealtimeConfig& Config() const { return config_; }

 private:
  void PostDisconnect(std::string reason);
  bool ReadyOnMaster(const char* refusal) const;

  RealtimeConfig config_;
  MonotonicClock clock_;
  std::unique_ptr<NetworkingPeer> peer_;

  std::atomic<bool> message_queue_running_{true};
  Milliseconds update_interval_;
  Milliseconds update_interval_on_serialize_;
  Milliseconds next_send_tick_{0};
  Milliseconds next_send_tick_on_serialize_{0};
  bool app_quits_ = false;
  int pong_count_ = 0;  // IncrementPong / ResetPongCount; the keep-alive uses the peer's count

  // Keep-alive.
  std::atomic<bool> send_thread_should_run_{false};
  // The connection the keep-alive last posted a disconnect for.
  std::atomic<ConnectionId> disconnect_posted_for_{0};
  // Start of the current pause in clock milliseconds; -1 while not paused.
  std::atomic<std::int64_t> pause_started_ms_{-1};
  std::optional<std::size_t> keep_alive_id_;
  // Last member: destroyed (its threads joined) before the peer they use.
  BackgroundCalls background_;
};

}  // namespace ostrin
