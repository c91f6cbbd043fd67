/*
 * Marks as active the player whose id matches the turn's active player, and nobody when there is
 * none.
 */
#include "table/model/player_activity_setter.h"

namespace game {

void PlayerActivitySetter::Initialize() {
  disposables_.Add(active_turn_->ActivePlayerReactive().Value().Subscribe([this](IPlayer* active) {
    for (Player* player : players_->GetAllPlayers()) {
      player->SetIsActive(active != nullptr && player->ID() == active->ID());
    }
  }));
}

}  // namespace game
