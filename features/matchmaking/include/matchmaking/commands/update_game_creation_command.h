#pragma once
// Copies the pregame choices into the shared game record and stores the record under the key
// of the player count, so the next visit restores it. Runs only in the pregame context.
// Frame loop only.
//
// Order: players and friends flag; the bet value at CurrentBetIndex; the final score at
// CurrentFinalScoreIndex; the mode by the first set flag (all fives, block, draw, kozel with
// or without pairs). A bet or final-score index outside its list, or no mode flag set, fails
// with Unspecified: what was copied stays, nothing is stored.

#include <memory>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/records/game_creation.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "matchmaking/models/quick_game_pregame.h"

namespace matchmaking {

class UpdateGameCreationCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame, core::IGameCreation, engine::Preferences>;
  UpdateGameCreationCommand(std::shared_ptr<IQuickGamePregame> pregame,
                            std::shared_ptr<core::IGameCreation> game_creation,
                            std::shared_ptr<engine::Preferences> preferences)
      : pregame_(std::move(pregame)),
        game_creation_(std::move(game_creation)),
        preferences_(std::move(preferences)) {}

  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::QuickGamePregame;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<engine::Preferences> preferences_;
};

}  // namespace matchmaking
