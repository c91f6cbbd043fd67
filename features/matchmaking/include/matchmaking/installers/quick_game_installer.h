#pragma once
// The bindings of the pregame scene "QuickGame" and of the shared pregame models. Frame loop
// (installers run before the container starts).
//
// QuickGameInstaller binds, as single instances of the scene container, in this order: the
// scene's views and the bet-card presenter; QuickGamePresenter (itself and all interfaces,
// initialised with the container); HandleQuickGameSettingsCommand, UpdateGameCreationCommand,
// SelectModeCommand, SelectPairsKozelModeCommand, SelectFinalScoreCommand,
// SetPreviousBetCommand, SetNextBetCommand, DispatchPlaySignalCommand (a quick room),
// GenerateRoomCodeCommand, CreateOrJoinCommand, MoveToGameSearchCommand,
// PreloadScenesCommand, PreloadFriendsIfPrivateGameCommand, SetConnectingLoaderCommand,
// EnsureSufficientFundsCommand, HandleFailedNetworkTaskCommand (the last five that take a
// context run in QuickGamePregame), SetPlayersCountCommand, SetBetCommand,
// UpdatePlayForAdCommand, UpdateRewardsCommand, ShowRewardedAdForTrainingBetCommand,
// DispatchPlayChain; then it declares the scene's own signals and binds, in this order (the
// order in which the handlers of one signal run):
//    1 SetBetSignal -> SetBetCommand
//    2 BottomBarPlaySignal -> SetConnectingLoaderCommand(true)
//    3 BottomBarPlaySignal -> DispatchPlayChain
//    4 SelectPlayersCountSignal -> SetPlayersCountCommand
//    5 CreateOrJoinRandomRoomSignal -> ClearPlayersCacheDataSignal
//    6 CreateOrJoinRandomRoomSignal -> CreateOrJoinCommand, for a quick room only
//    7 JoinedRoomSignal -> MoveToGameSearchCommand
//    8 FailedNetworkTaskSignal -> HandleFailedNetworkTaskCommand
//    9-12 SceneActivatedSignal of "QuickGame" -> HandleQuickGameSettingsChain,
//         UpdatePlayForAdCommand (with a request, not awaited),
//         PreloadFriendsIfPrivateGameCommand, SetConnectingLoaderCommand(false)
//   13 SelectModeSignal -> SelectModeCommand
//   14 SelectFinalScoreSignal -> a new SelectFinalScoreRunner
//   15 SetPairsKozelModeSignal -> a new SelectPairsKozelModeRunner
//   16 SetPreviousBetSignal -> SetPreviousBetChain
//   17 SetNextBetSignal -> SetNextBetChain
//   18 UpdatePlayForAdSignal -> UpdatePlayForAdCommand (with a request, not awaited)
//   19 ShowRewardedAdForTrainingSignal -> ShowRewardedAdForTrainingBetCommand (not awaited)
// and last the chains: HandleQuickGameSettingsChain, SelectFinalScoreChain,
// SelectPairsKozelModeChain, SetPreviousBetChain, SetNextBetChain. The asynchronous commands
// end with the scene's scope.
//
// The scene container or its parents must bind: QuickGamePregame and GameCreation (the shared
// models), IPlayerGlobalData, IResponseCache, INetworkEventsHub, ISender, IConnectionTasks,
// INetworkStateAdapter, SceneTransitionController, SceneManager, IContextManger,
// ICommandExecutor, engine::Preferences, engine::FrameLoop, protocol::IRoomRequests and
// IShowRewardedAd; and declare the app-wide signals used above.

#include <memory>

#include "engine/container.h"
#include "matchmaking/commands/play_dispatch.h"
#include "matchmaking/commands/play_for_ad_commands.h"
#include "matchmaking/views/bet_items_view.h"
#include "matchmaking/views/quick_game_view.h"

namespace matchmaking {

struct QuickGameTimings {
  PlayForAdTimings play_for_ad;
  PlayDispatchTimings dispatch;
};

class QuickGameInstaller {
 public:
  QuickGameInstaller(std::shared_ptr<views::IQuickGameView> view,
                     std::shared_ptr<views::IBetItemsView> bet_items_view,
                     QuickGameTimings timings = {})
      : view_(std::move(view)), bet_items_view_(std::move(bet_items_view)), timings_(timings) {}

  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IQuickGameView> view_;
  std::shared_ptr<views::IBetItemsView> bet_items_view_;
  QuickGameTimings timings_;
};

// The shared models of the pregame, for the lobby's shared-model installer: GameCreation and
// QuickGamePregame, each as a single instance under its class and all its interfaces.
void BindPregameSharedModels(engine::Container& container);

}  // namespace matchmaking
