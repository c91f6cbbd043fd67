/*
 * Holds two small protocol steps of the results screen: one raises an event that carries a
 * player's actor number, the other reacts to a cached sync response by moving from the results
 * scene to the game scene when the synced state calls for it.
 */
#include <stdexcept>

#include "core/scenes/scene_names.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "results/protocol/game_over_message.h"
#include "results/protocol/move_to_game_if_in_progress_command.h"
#include "results/protocol/room_friend_requests.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/response_key.h"

namespace results::protocol {

void RoomFriendRequests::SendFriendRequest(int actor_number) {
  ostrin::OstrinHashtable content;
  content.Set(core::HashtableKeys::Byte0, ostrin::Value::Int(actor_number));
  sender_->RaiseEvent(core::GameEvent::AddFriendCode, std::move(content));
}

MoveToGameIfInProgressCommand::MoveToGameIfInProgressCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<core::SceneTransitionController> scenes)
    : core::HandleResponseCommand(std::move(responses), core::ResponseKey::Sync()),
      scenes_(std::move(scenes)) {}

void MoveToGameIfInProgressCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto state = ReadSyncGameState(payload.get());
  // A sync without a readable state is an error, not a reason to stay, so it is raised before any
  // scene change.
  if (!state) throw std::runtime_error("the sync has no game state");
  // States 0 and 4 leave the player on the results; any other value, including one not known here,
  // starts the transition.
  if (*state == 0 || *state == 4) return;
  scenes_->MakeTransition(core::SceneNames::Game, core::SceneNames::GameOver);
}

}  // namespace results::protocol
