#pragma once
// Scales the bet cards' rewards to the player count: each offer's rewards become copies of its
// server rewards in which every reward but packs has its value halved (whole-number division)
// for two players and kept for four. The server rewards are never changed, so scaling never
// compounds. An action command, called directly. Frame loop only.

#include <memory>

#include "core/commands/next_commands.h"
#include "engine/container.h"
#include "matchmaking/models/quick_game_pregame.h"

namespace matchmaking {

class UpdateRewardsCommand final : public core::next::IActionCommand<> {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit UpdateRewardsCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}

  void Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
};

}  // namespace matchmaking
