/*
 * Binds the scoreboard view and its presenter, which reads players and room data bound elsewhere.
 * The scoreboard button toggles the view directly, while leaving the game scene hides the board
 * through the presenter, so that it does not stay open over the next scene.
 */
#include "table/installers/round_finished_installer.h"

#include <string>

#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/presenters/score_table_presenter.h"
#include "table/signals/table_signals.h"

namespace game {

void RoundFinishedInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::IScoreboardView>().FromInstance(view_);
  container.BindInterfacesAndSelfTo<ScoreTablePresenter>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<ScoreTablePresenter>(*c.Resolve<IPlayersReactive>(),
                                                     *c.Resolve<IRoomDataReactive>(),
                                                     *c.Resolve<views::IScoreboardView>());
      });
  container.BindSignal<ScoreboardButtonClickedSignal>()
      .ToMethod<views::IScoreboardView>(
          [](views::IScoreboardView& view, ScoreboardButtonClickedSignal&) {
            view.ToggleVisibility();
          })
      .FromResolve();
  // The string is copied into the predicate, which runs long after this function returns.
  // Deactivating any other scene leaves the board as it is.
  const std::string game(core::SceneNames::Game);
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([game](const core::SceneDeactivatedSignal& s) { return s.SceneName() == game; })
      .ToMethod<ScoreTablePresenter>(
          [](ScoreTablePresenter& board, core::SceneDeactivatedSignal&) { board.Hide(); })
      .FromResolve();
}

}  // namespace game
