/*
 * Ties a result row to its player at the table, so that readiness and leaving the room are
 * followed live.
 */
#include "results/model/game_over.h"

namespace results {

GameOverPlayer::GameOverPlayer(game::IPlayerReactive* table_player) : table_player_(table_player) {
  if (table_player_ == nullptr) return;
  // The handler keeps this, so the object must not move while subscribed.
  left_subscription_ = table_player_->ConnectionStateReactive().Value().Subscribe(
      [this](const game::ConnectionState& state) {
        has_left_room_.Set(state == game::ConnectionState::LeftRoom);
      });
}

// Without a table player the row's own property is returned, so callers can subscribe either way.
const engine::IReadOnlyReactiveProperty<bool>& GameOverPlayer::IsReady() const {
  return table_player_ != nullptr ? table_player_->IsReadyReactive() : unmatched_ready_;
}

}  // namespace results
