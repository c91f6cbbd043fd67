#pragma once
// The table's view of the room over the real-time client and the event hub: the app's
// IGameRoom. Property tables are read here into typed sets; one that does not read is logged
// as a reportable error and not passed on. The server's PlayerPropsChanged action (cached by
// the event hub) and the client's own property notification reach the same handlers. Frame
// loop only; the client and the hub must outlive this object and its subscriptions.

#include <memory>

#include "ostrin/ostrin_client.h"
#include "table/room/game_room.h"
#include "wire/messaging/response_cache.h"

namespace game::protocol {

class OstrinGameRoom final : public IGameRoom {
 public:
  OstrinGameRoom(ostrin::OstrinClient& client, std::shared_ptr<core::INetworkEventsHub> hub,
                 std::shared_ptr<core::IResponseCache> responses)
      : client_(client), hub_(std::move(hub)), responses_(std::move(responses)) {}

  bool InRoom() const override;
  int MaxPlayers() const override;
  int PlayerCount() const override;
  std::optional<RoomActor> LocalActor() const override;
  std::vector<RoomActor> OtherActors() const override;
  std::optional<RoomProperties> CurrentRoomProperties() const override;
  bool SetLocalPlayerReady() override;
  bool RequestSync() override;

  engine::Disposable OnActorJoined(std::function<void(const RoomActor&)> handler) override;
  engine::Disposable OnActorLeft(std::function<void(int actor)> handler) override;
  engine::Disposable OnActorSuspended(std::function<void(int actor)> handler) override;
  engine::Disposable OnPlayerPropertiesChanged(
      std::function<void(int actor, const PlayerProperties&)> handler) override;
  engine::Disposable OnRoomPropertiesChanged(
      std::function<void(const RoomProperties&)> handler) override;
  engine::Disposable OnPluginError(std::function<void(const PluginError&)> handler) override;
  engine::Disposable OnLeftRoom(std::function<void()> handler) override;

 private:
  ostrin::OstrinClient& client_;
  std::shared_ptr<core::INetworkEventsHub> hub_;
  std::shared_ptr<core::IResponseCache> responses_;
};

}  // namespace game::protocol
