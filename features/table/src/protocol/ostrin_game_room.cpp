/*
 * Adapts the Ostrin client to the room interface used by the table. Queries read the client's
 * current state, and the On methods wrap its callback lists into subscriptions that end with the
 * returned Disposable. Raw property tables are parsed on the way, so handlers receive typed
 * values. Data that cannot be parsed is logged and left out, and null players are dropped before a
 * handler is called.
 */
#include "table/protocol/ostrin_game_room.h"

#include "core/log/debug.h"
#include "ostrin/ostrin_player.h"
#include "ostrin/room.h"
#include "table/protocol/game_room_protocol.h"
#include "table/protocol/property_reader.h"
#include "table/protocol/server_messages.h"
#include "wire/messaging/network_codes.h"

namespace game::protocol {

namespace {

// Turns a failed read into a log entry and an empty optional, so callers treat unreadable data
// like absent data.
template <class T>
std::optional<T> Logged(ReadResult<T> result, const char* what) {
  if (result) return std::move(result.Value());
  core::Debug::LogErrorForVesperReport(std::string("Table: ") + what +
                                       " do not read: " + result.ErrorText());
  return std::nullopt;
}

// Unreadable properties do not lose the actor: id and flags are still returned, with the
// properties empty.
RoomActor ToActor(const ostrin::OstrinPlayer& player) {
  return {player.Id(), player.IsLocal(), player.IsActive(),
          Logged(ReadPlayerProperties(player.CustomProperties()), "player properties")};
}

// The Disposable keeps a reference to the list, so the list must outlive it. The id is copied, and
// removing by id leaves other subscribers alone.
template <class... Args, class F>
engine::Disposable Subscribe(ostrin::CallbackList<Args...>& list, F&& callback) {
  const ostrin::CallbackId id = list.Add(std::forward<F>(callback));
  return engine::Disposable([&list, id] { list.Remove(id); });
}

}  // namespace

bool OstrinGameRoom::InRoom() const {
  return client_.InRoom();
}

int OstrinGameRoom::MaxPlayers() const {
  const auto& room = client_.CurrentRoom();
  // Gives 0 outside a room, even if the client still holds a room object.
  return InRoom() && room ? room->MaxPlayers() : 0;
}

int OstrinGameRoom::PlayerCount() const {
  const auto& room = client_.CurrentRoom();
  return InRoom() && room ? room->PlayerCount() : 0;
}

std::optional<RoomActor> OstrinGameRoom::LocalActor() const {
  const ostrin::PlayerPtr& local = client_.LocalPlayer();
  if (!InRoom() || !local) return std::nullopt;
  return ToActor(*local);
}

std::vector<RoomActor> OstrinGameRoom::OtherActors() const {
  std::vector<RoomActor> actors;
  for (const ostrin::PlayerPtr& player : client_.OtherPlayers()) {
    if (player) actors.push_back(ToActor(*player));
  }
  return actors;
}

std::optional<RoomProperties> OstrinGameRoom::CurrentRoomProperties() const {
  const auto& room = client_.CurrentRoom();
  if (!InRoom() || !room) return std::nullopt;
  return Logged(ReadRoomProperties(room->CustomProperties()), "room properties");
}

// True means the property change was requested; the outcome of the call is not looked at.
bool OstrinGameRoom::SetLocalPlayerReady() {
  if (!InRoom() || !client_.LocalPlayer()) return false;
  const ostrin::OstrinHashtable ready{
      {ostrin::Value(core::PlayerCustomPropertyNames::Ready), ostrin::Value(true)}};
  client_.SetPlayerCustomProperties(&ready);
  return true;
}

bool OstrinGameRoom::RequestSync() {
  return client_.OpSync();
}

engine::Disposable OstrinGameRoom::OnActorJoined(std::function<void(const RoomActor&)> handler) {
  return Subscribe(client_.OnActorJoined(), [handler](const ostrin::PlayerPtr& player) {
    if (player) handler(ToActor(*player));
  });
}

engine::Disposable OstrinGameRoom::OnActorLeft(std::function<void(int)> handler) {
  return Subscribe(client_.OnActorLeft(), [handler](const ostrin::PlayerPtr& player) {
    if (player) handler(player->Id());
  });
}

engine::Disposable OstrinGameRoom::OnActorSuspended(std::function<void(int)> handler) {
  return Subscribe(client_.OnActorSuspended(), [handler](const ostrin::PlayerPtr& player) {
    if (player) handler(player->Id());
  });
}

// Changes come from two sources, the client library's callback and a server event sent through the
// hub. Both parse to PlayerProperties and call the same handler, which therefore has to accept
// updates from either.
engine::Disposable OstrinGameRoom::OnPlayerPropertiesChanged(
    std::function<void(int, const PlayerProperties&)> handler) {
  engine::Disposable library = Subscribe(
      client_.Messages().OstrinPlayerPropertiesChanged(),
      [handler](const ostrin::PlayerPtr& player, const ostrin::OstrinHashtable& properties) {
        if (!player) return;
        if (auto read = Logged(ReadPlayerProperties(properties), "player properties")) {
          handler(player->Id(), *read);
        }
      });
  // Held weakly so that the subscription does not keep the cache alive; once the cache is gone,
  // events are ignored.
  std::weak_ptr<core::IResponseCache> weak_responses = responses_;
  engine::Disposable server =
      hub_->Subscribe(PlayerPropsChangedMessage::Key(), [weak_responses, handler] {
        auto responses = weak_responses.lock();
        if (!responses) return;
        // The hub's notification carries no payload, so the message is fetched from the cache
        // under the same key.
        auto cached = responses->GetEventResponse(PlayerPropsChangedMessage::Key());
        if (!cached) return;
        auto message =
            Logged(PlayerPropsChangedMessage::Read(cached->Value().get()), "PlayerPropsChanged");
        // A message can be read and still hold no properties; then there is nothing to report.
        if (message && message->properties) handler(message->actor, *message->properties);
      });
  // One Disposable ends both subscriptions. The closure shares ownership of the pair, which keeps
  // them alive as long as the caller holds it.
  auto both = std::make_shared<engine::CompositeDisposable>();
  both->Add(std::move(library));
  both->Add(std::move(server));
  return engine::Disposable([both] { both->Dispose(); });
}

engine::Disposable OstrinGameRoom::OnRoomPropertiesChanged(
    std::function<void(const RoomProperties&)> handler) {
  return Subscribe(client_.Messages().RoomPropertiesChanged(),
                   [handler](const ostrin::OstrinHashtable* properties) {
                     // A notification without a table is dropped before parsing.
                     if (!properties) return;
                     if (auto read = Logged(ReadRoomProperties(*properties), "room properties")) {
                       handler(*read);
                     }
                   });
}

// ReadPluginError returns a result even for a response without a code, so each reported error
// reaches the handler.
engine::Disposable OstrinGameRoom::OnPluginError(std::function<void(const PluginError&)> handler) {
  return Subscribe(
      client_.Messages().PluginReportedError(),
      [handler](const ostrin::OperationResponse& response) { handler(ReadPluginError(response)); });
}

engine::Disposable OstrinGameRoom::OnLeftRoom(std::function<void()> handler) {
  return Subscribe(client_.OnLeaveRoom(), [handler] { handler(); });
}

}  // namespace game::protocol
