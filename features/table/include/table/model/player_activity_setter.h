#pragma once
// Marks whose turn it is: on every value of the turn's active player (the current one first),
// each of the four players, seated or not, becomes active exactly when its ID is the active
// player's; with no active player all four become inactive. Lives with the game scene; its
// subscription ends on Dispose. Frame loop only.

#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/initializable.h"
#include "table/model/active_turn.h"
#include "table/model/players.h"

namespace game {

class PlayerActivitySetter final : public core::DisposablePresenter, public engine::IInitializable {
 public:
  PlayerActivitySetter(std::shared_ptr<Players> players,
                       std::shared_ptr<IActiveTurnReactive> active_turn)
      : players_(std::move(players)), active_turn_(std::move(active_turn)) {}

  void Initialize() override;

 private:
  std::shared_ptr<Players> players_;
  std::shared_ptr<IActiveTurnReactive> active_turn_;
};

}  // namespace game
