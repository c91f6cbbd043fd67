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
// DispatchPlayChain; then it declares the scene's own signals and binds their handlers, group
// by group (within a signal, the order in which its handlers run):
//   the bet      SetBetSignal -> SetBetCommand; SetPreviousBetSignal -> SetPreviousBetChain;
//                SetNextBetSignal -> SetNextBetChain
//   the choices  SelectPlayersCountSignal -> SetPlayersCountCommand; SelectModeSignal ->
//                SelectModeCommand; SelectFinalScoreSignal -> a new SelectFinalScoreRunner;
//                SetPairsKozelModeSignal -> a new SelectPairsKozelModeRunner
//   the play     BottomBarPlaySignal -> SetConnectingLoaderCommand(true), DispatchPlayChain;
//                CreateOrJoinRandomRoomSignal -> ClearPlayersCacheDataSignal, then
//                CreateOrJoinCommand for a quick room only; JoinedRoomSignal ->
//                MoveToGameSearchCommand; FailedNetworkTaskSignal ->
//                HandleFailedNetworkTaskCommand
//   the showing  SceneActivatedSignal of "QuickGame" -> HandleQuickGameSettingsChain,
//                UpdatePlayForAdCommand (with a request, not awaited),
//                PreloadFriendsIfPrivateGameCommand, SetConnectingLoaderCommand(false)
//   the adverts  UpdatePlayForAdSignal -> UpdatePlayForAdCommand (with a request, not
//                awaited); ShowRewardedAdForTrainingSignal ->
//                ShowRewardedAdForTrainingBetCommand (not awaited)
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
