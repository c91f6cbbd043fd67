#pragma once
// The bindings of the opponent-search scene "Search Opponents". Frame loop (installers run
// before the container starts).
//
// FindOpponentInstaller binds, in the scene's container, in this order:
//   the view (an instance); declares SearchAnimationsDoneSignal;
//   SceneActivatedSignal of this scene -> ISoundPlayer::Stop(MusicLobby),
//     SearchOpponentsPresenter::Initialize(), ITaskTracker::StartTask("SearchingAnimations");
//   SceneDeactivatedSignal of this scene -> SearchOpponentsPresenter::Dispose(),
//     ITaskTracker::StopTask("SearchingAnimations");
//   SearchAnimationsDoneSignal -> MoveToGameCommand;
//   SearchOpponentsPresenter, MoveToGameCommand, LeaveSearchCommand: one instance each;
//   FailedNetworkTaskSignal and HardwareBackPressSignal -> LeaveSearchCommand (the reason and
//     the handled flag are not read).
// The presenter is made at the first activation; the container does not initialise it.
//
// The scene container or its parents must bind the table's players and room data
// (game::IPlayersReactive, game::IRoomData, game::IRoomDataReactive), core::IGameCreation,
// core::INetworkEventsHub, core::ISoundPlayer, core::ITaskTracker, core::IConnectionTasks,
// core::SceneTransitionController and the command executor, give the container a frame loop,
// and declare the scene signals, FailedNetworkTaskSignal and HardwareBackPressSignal.

#include <memory>
#include <string>

#include "engine/container.h"
#include "matchmaking/views/search_opponents_view.h"

namespace matchmaking {

class FindOpponentInstaller {
 public:
  // `scene_name`: the scene that holds the installer (its activation signals are the ones heard).
  explicit FindOpponentInstaller(std::shared_ptr<views::ISearchOpponentsView> view,
                                 std::string scene_name = "Search Opponents")
      : view_(std::move(view)), scene_name_(std::move(scene_name)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ISearchOpponentsView> view_;
  std::string scene_name_;
};

}  // namespace matchmaking
