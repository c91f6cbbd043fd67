#pragma once
// The connection manager's IRealtimeConnection over one real-time client (the app passes the
// process-wide OstrinNetwork::Client()). Frame loop only.

#include "ostrin/ostrin_client.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

class OstrinClientConnection final : public IRealtimeConnection {
 public:
  // The client must outlive this object and every subscription it handed out.
  explicit OstrinClientConnection(ostrin::OstrinClient& client) : client_(client) {}

  ostrin::ClientStates ConnectionStateDetailed() const override;
  void SetAuthValues(ostrin::AuthenticationValues values) override;
  bool ConnectToMaster(const std::string& host, int port) override;
  bool JoinLobby(const ostrin::TypedLobby& lobby) override;
  bool LeaveRoom() override;
  void Disconnect() override;
  bool Reconnect() override;
  bool ReconnectAndRejoin() override;
  bool RejoinRoom(const std::string& room_name) override;
  std::optional<std::string> CurrentRoomName() const override;
  [[nodiscard]] engine::Disposable SubscribeRoomCreateOrJoinFailed(
      std::function<void(std::int16_t return_code)> handler) override;

 private:
  ostrin::OstrinClient& client_;
};

}  // namespace core::connection
