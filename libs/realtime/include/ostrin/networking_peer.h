#pragma once
// The client layer's peer: the two-server flow of the real-time protocol.
//
// The master server authenticates the client, holds the lobby and matches rooms; it answers a
// create, join or random join with the game server's address. The client then drops the master
// connection, connects to that game server, authenticates again and repeats the room request
// there. A create or join the game server refuses sends the client back to the master server;
// any other end of a connection leaves the client in PeerCreated for its owner to decide.
//
// It is its own listener: every status and reply becomes state changes, updates of the room and
// the actor table, and callbacks (ClientCallbacks, MessageCenter). States and what a caller may
// assume in each: docs/realtime/state_machine.md.
//
// Threads: frame loop, except OnStatusChanged(Connect), which runs on the connect thread and
// only queues the authentication, and DebugReturn, which runs on whichever thread wrote the
// line. State() is atomic and may be read from any thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrin/actor_table.h"
#include "ostrin/client_callbacks.h"
#include "ostrin/client_enums.h"
#include "ostrin/listener.h"
#include "ostrin/loadbalancing_peer.h"
#include "ostrin/log.h"
#include "ostrin/message_center.h"
#include "ostrin/room.h"
#include "ostrin/room_context.h"

namespace ostrin {

struct NetworkingPeerSettings {
  // Join the lobby as soon as the master server accepts the authentication.
  bool auto_join_lobby = false;
  // Room events accepted only from the server (sender 0).
  std::vector<std::uint8_t> server_only_event_codes{10, 12, 138, 139};
  // This peer's log; empty means the library's log. Called from any thread.
  LogSink log;
  OstrinLogLevel log_level = OstrinLogLevel::ErrorsOnly;
};

class NetworkingPeer final : public LoadbalancingPeer, public IListener {
 public:
  // The return code reported to failure callbacks when a room reply was malformed.
  static constexpr std::int16_t kMalformedReplyCode = 401;

  explicit NetworkingPeer(std::string user_id, NetworkingPeerSettings settings = {});
  ~NetworkingPeer() override;

  // --- Connections (frame loop) ---
  // The core's one-argument connect does nothing here; use Connect(address, server).
  bool Connect(std::string_view address) override;
  // Connects to "host:port" of that server; the state becomes ConnectingToMasterServer or
  // ConnectingToGameServer when the core accepts. Authentication follows by itself.
  bool Connect(const std::string& address, ServerConnection server);
  // Queues operation 100 with the authentication values; false when there are none.
  bool Authenticate();
  // A connect to the stored master address (an error line when no values are set).
  bool ReconnectToMaster();
  // A connect straight to the last game server whose authentication rejoins the cached room
  // (join type RejoinOnly); false without a game address or a cached request.
  bool ReconnectAndRejoin();
  // Disconnecting, then the core disconnects; status Disconnect follows (PeerCreated), also
  // when no connection was live.
  void Disconnect() override;
  // Drops the connection to switch servers: the Disconnect status connects to the other one.
  void DisconnectToReconnect();
  // In the room on the game server after a leave request: the end of this connection leads
  // back to the master server (through DisconnectingFromGameServer, never PeerCreated).
  bool LeavingToMaster() const;

  // --- Room requests (frame loop) ---
  // Create: on the master server the request is cached and sent as 2, on the game server as 11.
  bool OpCreateGame(EnterRoomParams params);
  bool OpJoinRoom(const EnterRoomParams* params) override;
  bool OpJoinRandomRoom(const EnterRoomParams* params) override;
  // Only in Joined; otherwise a warning and false.
  bool OpLeaveRoom() override;
  bool OpSetActorProperties(int actor_nr, const OstrinHashtable* properties) override;
  bool OpRaiseEvent(const RaiseEventOptions* options) override;
  bool OpSync() override;

  // --- IListener ---
  void OnOperationResponse(const OperationResponse& response) override;
  // Room events arrive as replies of operation 14; an event record is refused (error line).
  void OnEvent(const EventData& event_data) override;
  void OnStatusChanged(StatusCode status_code) override;
  void DebugReturn(DebugLevel level, std::string_view message) override;

  // --- State ---
  ClientStates State() const { return state_.load(); }        // any thread
  ServerConnection Server() const { return server_.load(); }  // any thread
  const std::string& MasterServerAddress() const { return master_server_address_; }
  void SetMasterServerAddress(std::string address) { master_server_address_ = std::move(address); }
  const std::string& GameServerAddress() const { return game_server_address_; }
  bool IsInitialConnect() const { return is_initial_connect_; }
  void SetIsInitialConnect(bool initial) { is_initial_connect_ = initial; }
  const std::optional<EnterRoomParams>& RoomParamsCache() const { return room_params_cache_; }
  JoinType LastJoinType() const { return last_join_type_; }
  bool InsideLobby() const { return inside_lobby_; }
  const std::string& UserIdOfPeer() const { return user_id_; }

  // Set before connecting (read on the connect thread when authenticating).
  const AuthenticationValues* AuthValues() const { return auth_values_ ? &*auth_values_ : nullptr; }
  void SetAuthValues(std::optional<AuthenticationValues> values) {
    auth_values_ = std::move(values);
  }
  const std::optional<TypedLobby>& Lobby() const { return lobby_; }
  void SetLobby(std::optional<TypedLobby> lobby) { lobby_ = std::move(lobby); }
  bool AutoJoinLobby() const { return auto_join_lobby_; }
  void SetAutoJoinLobby(bool join) { auto_join_lobby_ = join; }
  OstrinLogLevel GetLogLevel() const { return log_level_.load(); }  // any thread
  void SetLogLevel(OstrinLogLevel level) { log_level_.store(level); }

  // --- Room and players (frame loop) ---
  const std::shared_ptr<Room>& CurrentRoom() const { return current_room_; }
  const PlayerPtr& LocalPlayer() const { return actors_.LocalPlayer(); }
  const ActorTable& Actors() const { return actors_; }
  PlayerPtr GetPlayerWithId(int actor_nr) const { return actors_.GetPlayerWithId(actor_nr); }
  // The local player's properties (a copy): what every create or join request carries.
  OstrinHashtable GetLocalActorProperties() const;
  void LeftLobbyCleanup() { inside_lobby_ = false; }
  // No room; the actor table holds only the local player, under -1.
  void LeftRoomCleanup();
  void NewSceneLoaded() {}
  void SetLevelPropsIfSynced() {}

  // The context rooms and players of this peer report to.
  std::weak_ptr<IRoomContext> RoomContext() const { return context_; }

  ClientCallbacks& Callbacks() { return callbacks_; }
  MessageCenter& Messages() { return messages_; }

  // Always-on and verbose log lines of this peer. Any thread.
  void Log(LogLevel level, std::string_view line) const;
  void LogVerbose(std::string_view line) const;

 private:
  class Context;
  struct JoinedActors;

  void SetState(ClientStates state);
  // What the end of a connection clears: the room on the game server, the lobby on the master.
  void EndOfConnectionCleanup();
  void HandleResponse(const OperationResponse& response);
  void HandleMalformed(const OperationResponse& response, std::string_view reason);
  void HandleAuthentication(const OperationResponse& response);
  void HandleRandomJoinFailure(std::int16_t code);
  void MasterRoomReply(const OperationResponse& response);
  void GameEnteredOnGameServer(const OperationResponse& response);
  void GameEnterFailed(const OperationResponse& response, std::int16_t code);
  void HandleEvent(const OperationResponse& response);
  void HandleActorJoined(const OperationResponse& response);
  JoinedActors DeserializeActorsPropertiesOnJoin(const OstrinHashtable& source) const;
  // Frame loop; see ostrin/actor_table.h for the rules.
  void ReadoutProperties(const OstrinHashtable* properties, int target_actor_nr);
  const OstrinHashtable* ReadoutPropertiesForActorNr(const OstrinHashtable& properties,
                                                     int actor_nr) const;
  void ReadGameProperties(const OstrinHashtable* properties);
  std::string RoomNameOfCache() const;

  // Settings.
  LogSink log_sink_;
  std::atomic<OstrinLogLevel> log_level_;
  bool auto_join_lobby_;
  std::vector<std::uint8_t> server_only_event_codes_;

  // Connection.
  std::string master_server_address_;
  std::string game_server_address_;
  std::atomic<ServerConnection> server_{ServerConnection::MasterServer};
  std::atomic<ClientStates> state_{ClientStates::Uninitialized};
  bool is_initial_connect_ = false;
  // Set when a leave request goes out on the game server, cleared by the next connect. The end
  // of that connection, by the server or by the client once the reply is in, is then the way
  // back to the master server rather than a loss. Read on the receive thread by DebugReturn.
  std::atomic<bool> leaving_room_{false};
  bool loading_level_and_paused_network_ = false;  // kept; nothing reads it
  bool inside_lobby_ = false;
  JoinType last_join_type_ = JoinType::JoinOnly;
  std::optional<EnterRoomParams> room_params_cache_;
  std::optional<AuthenticationValues> auth_values_;
  std::optional<TypedLobby> lobby_;
  std::string user_id_;

  // Room.
  ClientCallbacks callbacks_;
  MessageCenter messages_;
  std::shared_ptr<IRoomContext> context_;
  ActorTable actors_;
  std::shared_ptr<Room> current_room_;
};

}  // namespace ostrin
