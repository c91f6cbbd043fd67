#pragma once
// The bindings of the scene "Round Finished": the round scoreboard, a scene of its own that the
// table loads and activates beside itself. Frame loop (installers run before the container
// starts).
//
// Binds the view given; ScoreTablePresenter, single, initialised when the container starts and
// disposed with it; ScoreboardButtonClickedSignal (the top bar's button) -> the view's
// ToggleVisibility; SceneDeactivatedSignal of "Game" -> ScoreTablePresenter::Hide, so leaving
// the table hides the board.
//
// The container or its parents must bind IPlayersReactive and IRoomDataReactive and declare
// ScoreboardButtonClickedSignal (GameCommonsInstaller does all three) and
// SceneDeactivatedSignal.

#include <memory>

#include "engine/container.h"
#include "table/views/round_end_view.h"

namespace game {

class RoundFinishedInstaller {
 public:
  explicit RoundFinishedInstaller(std::shared_ptr<views::IScoreboardView> view)
      : view_(std::move(view)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IScoreboardView> view_;
};

}  // namespace game
