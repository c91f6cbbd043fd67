#pragma once
// The facade through which the game talks to the real-time server: static calls on the one
// process-wide client (OstrinClient), made on first use and living until the process ends. The
// app's frame loop calls Service() once per frame and forwards pause and quit. Everything the
// game sees (state, room, players, callbacks) is that client's; see ostrin/ostrin_client.h for
// what each call does and on which thread.
//
// Frame loop, unless a member of OstrinClient says otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ostrin/ostrin_client.h"

namespace ostrin {

class OstrinNetwork {
 public:
  OstrinNetwork() = delete;

  // Makes the process-wide client with this configuration and log (before any other use);
  // false when it exists already.
  static bool Initialize(RealtimeConfig config, LogSink log = {});
  // The process-wide client, made with the default configuration on first use.
  static OstrinClient& Client();

  static constexpr const char* kServerSettingsAssetFile = "OstrinServerSettings";

  // Per-frame handler and application events.
  static void Service() { Client().Service(); }
  static void OnApplicationPause(bool paused) { Client().OnApplicationPause(paused); }
  static void OnApplicationQuit() { Client().OnApplicationQuit(); }

  // State.
  static ClientStates ConnectionStateDetailed() { return Client().ConnectionStateDetailed(); }
  static bool Connected() { return Client().Connected(); }
  static bool ConnectedAndReady() { return Client().ConnectedAndReady(); }
  static ostrin::ConnectionState GetConnectionState() { return Client().GetConnectionState(); }
  static bool InRoom() { return Client().InRoom(); }
  static ServerConnection Server() { return Client().Server(); }
  static std::string ServerAddress() { return Client().ServerAddress(); }
  static std::shared_ptr<Room> CurrentRoom() { return Client().CurrentRoom(); }
  static PlayerPtr LocalPlayer() { return Client().LocalPlayer(); }
  static PlayerList GetPlayerList() { return Client().GetPlayerList(); }
  static PlayerList OtherPlayers() { return Client().OtherPlayers(); }
  static const AuthenticationValues* AuthValues() { return Client().AuthValues(); }
  static void SetAuthValues(std::optional<AuthenticationValues> values) {
    Client().SetAuthValues(std::move(values));
  }
  static const std::optional<TypedLobby>& Lobby() { return Client().Lobby(); }
  static void SetLobby(std::optional<TypedLobby> lobby) { Client().SetLobby(std::move(lobby)); }
  static bool IsMessageQueueRunning() { return Client().IsMessageQueueRunning(); }
  static void SetIsMessageQueueRunning(bool running) { Client().SetIsMessageQueueRunning(running); }
  static int SendRate() { return Client().SendRate(); }
  static void SetSendRate(int rate) { Client().SetSendRate(rate); }
  static int SendRateOnSerialize() { return Client().SendRateOnSerialize(); }
  static void SetSendRateOnSerialize(int rate) { Client().SetSendRateOnSerialize(rate); }
  static bool AutoJoinLobby() { return Client().AutoJoinLobby(); }
  static OstrinLogLevel GetLogLevel() { return Client().GetLogLevel(); }
  static void SetLogLevel(OstrinLogLevel level) { Client().SetLogLevel(level); }

  // Operations.
  static bool ConnectToMaster(const std::string& address, int port) {
    return Client().ConnectToMaster(address, port);
  }
  static bool Authenticate(const AuthenticationValues& values) {
    return Client().Authenticate(values);
  }
  static bool Reconnect() { return Client().Reconnect(); }
  static bool ReconnectAndRejoin() { return Client().ReconnectAndRejoin(); }
  static bool CreateRoom(const std::string& room_name, const RoomOptions* room_options = nullptr,
                         const TypedLobby* lobby = nullptr) {
    return Client().CreateRoom(room_name, room_options, lobby);
  }
  static bool JoinRoom(const std::string& room_name) { return Client().JoinRoom(room_name); }
  static bool JoinRoom(const std::string& room_name, int actor_nr) {
    return Client().JoinRoom(room_name, actor_nr);
  }
  static bool RejoinRoom(const std::string& room_name) { return Client().RejoinRoom(room_name); }
  static bool JoinRandomRoom(const RoomOptions* room_options) {
    return Client().JoinRandomRoom(room_options);
  }
  static bool JoinLobby(const TypedLobby& lobby) { return Client().JoinLobby(lobby); }
  static bool LeaveLobby() { return Client().LeaveLobby(); }
  static bool LeaveRoom() { return Client().LeaveRoom(); }
  static bool RaiseEvent(std::uint8_t event_code, const OstrinHashtable* event_content,
                         bool send_reliable = true, const RaiseEventOptions* options = nullptr,
                         const std::vector<std::int16_t>* receivers = nullptr) {
    return Client().RaiseEvent(event_code, event_content, send_reliable, options, receivers);
  }
  static bool OpCustomCommand(std::uint8_t command_code, const OstrinHashtable* content) {
    return Client().OpCustomCommand(command_code, content);
  }
  static bool OpSync() { return Client().OpSync(); }
  static void SetPlayerCustomProperties(const OstrinHashtable* custom_properties) {
    Client().SetPlayerCustomProperties(custom_properties);
  }
  static void Disconnect() { Client().Disconnect(); }
  static bool VerifyCanUseNetwork() { return Client().VerifyCanUseNetwork(); }
  static void SetupLobby(const std::string& name, LobbyType type) {
    Client().SetupLobby(name, type);
  }
  static void IncrementPong() { Client().IncrementPong(); }
  static void ResetPongCount() { Client().ResetPongCount(); }

  // Callbacks.
  static ClientCallbacks::EventCallbacks& OnEventCall() { return Client().OnEventCall(); }
  static MessageCenter::PlayerCallbacks& OnActorJoined() { return Client().OnActorJoined(); }
  static CallbackList<std::int16_t>& OnRoomCreateOrJoinFailed() {
    return Client().OnRoomCreateOrJoinFailed();
  }
  static MessageCenter::PlayerCallbacks& OnActorLeft() { return Client().OnActorLeft(); }
  static MessageCenter::PlayerCallbacks& OnActorSuspended() { return Client().OnActorSuspended(); }
  static CallbackList<const OperationResponse&>& OnResponse() { return Client().OnResponse(); }
  static CallbackList<const std::string&>& OnCustomAuthFailed() {
    return Client().OnCustomAuthFailed();
  }
  static CallbackList<>& OnLeaveRoom() { return Client().OnLeaveRoom(); }
};

// The desktop form of the server settings asset: defaults, read once at start-up by the app.
// Only `run_in_background` is read by the system; the master host and port are given to
// ConnectToMaster by its caller.
struct ServerSettings {
  std::string server_address;
  int server_port = 4530;
  OstrinLogLevel client_logging = OstrinLogLevel::ErrorsOnly;
  DebugLevel network_logging = DebugLevel::ERROR;
  bool run_in_background = true;
  bool disable_auto_open_wizard = false;

  // Sets address and port; the application name is not kept.
  void UseMyServer(std::string address, int port, const std::string& application);
  // "ServerSettings: host:4530"
  std::string ToString() const;
};

}  // namespace ostrin
