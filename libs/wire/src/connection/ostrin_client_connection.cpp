/*
 * Puts client_ behind the connection interface: calls go straight through and the client's own
 * result comes back unchanged, so a false is for the caller to handle. Only the room name and the
 * failure subscription are reshaped on the way.
 */
#include "wire/connection/ostrin_client_connection.h"

namespace core::connection {

ostrin::ClientStates OstrinClientConnection::ConnectionStateDetailed() const {
  return client_.ConnectionStateDetailed();
}

void OstrinClientConnection::SetAuthValues(ostrin::AuthenticationValues values) {
  client_.SetAuthValues(std::move(values));
}

bool OstrinClientConnection::ConnectToMaster(const std::string& host, int port) {
  return client_.ConnectToMaster(host, port);
}

bool OstrinClientConnection::JoinLobby(const ostrin::TypedLobby& lobby) {
  return client_.JoinLobby(lobby);
}

bool OstrinClientConnection::LeaveRoom() {
  return client_.LeaveRoom();
}

void OstrinClientConnection::Disconnect() {
  client_.Disconnect();
}

bool OstrinClientConnection::Reconnect() {
  return client_.Reconnect();
}

bool OstrinClientConnection::ReconnectAndRejoin() {
  return client_.ReconnectAndRejoin();
}

bool OstrinClientConnection::RejoinRoom(const std::string& room_name) {
  return client_.RejoinRoom(room_name);
}

std::optional<std::string> OstrinClientConnection::CurrentRoomName() const {
  const auto& room = client_.CurrentRoom();
  // Outside a room the answer is nullopt, so it cannot be mixed up with a room whose name is
  // empty.
  if (!room) return std::nullopt;
  return room->Name();
}

engine::Disposable OstrinClientConnection::SubscribeRoomCreateOrJoinFailed(
    std::function<void(std::int16_t return_code)> handler) {
  auto& list = client_.OnRoomCreateOrJoinFailed();
  const ostrin::CallbackId id = list.Add(std::move(handler));
  // The Disposable refers to the client's own callback list, so it must not be disposed of after
  // client_ is gone.
  return engine::Disposable([&list, id] { list.Remove(id); });
}

}  // namespace core::connection
