#pragma once
// The bindings of the scene "Game". Frame loop (installers run before the container starts).
//
// GameInstaller installs, in this order:
//  1. views and presentation: the views given, the bone-view pool of 28, ActiveTurn, Desk,
//     Boneyard and the selection memory, PlayerActivitySetter, DeskPresenter (with a desk
//     view), then every further presentation installer given (hands, panels, boneyard,
//     scoreboard ...), in the order given;
//  2. the network layer: ServerPluginErrorHandler, KickNotice (the one popup of a kick),
//     RoomGoneNotice on FailedNetworkTaskSignal (before the leave road's handler) and
//     KickHandler, the room sender, the handler commands, and one runner per server message:
//     StartGame -> GameStartChain, AvailableMoves, Move -> ProcessReceivedMoveChain, StartTurn,
//     OpenBoneyard, Take, Sync -> SyncChain, then RedoAfterSyncWatch (after those runners, so
//     it sees the turn start and legal moves once applied; it runs RedoMoveAfterSyncChain),
//     EndRound, Pass, GameOver -> the game-over road when given, KickReason;
//  3. the table's signals, bound in this order: BoneOnHandSelectedSignal ->
//     SaveHandSelectionCommand; TryPlacingBoneSignal -> TryPlacingBoneCommand;
//     BoneOnDeskSelectedSignal -> the buffer, then ProcessMoveActionChain;
//     BoneyardSlotClickedSignal -> ClickedIndexCache := Index, TakeChain, ClickedIndexCache :=
//     -1; the muggins preview and the highlights once at the start and on every change of the
//     selected hand bone; ReadySignal -> SendReadyCommand; LeaveGameSignal -> the lobby as the
//     connection target, then the leave road when given; AppPauseSignal ->
//     ReturnSelectedBoneToHand on resume;
//  4. the client commands and chains, single per scene;
//  5. on SceneActivatedSignal of "Game": "Round Finished" (the scoreboard) loaded and
//     activated through core::SceneTransitionController when one is bound, then the game music.
//
// The container or its parents must bind the commons (GameCommonsInstaller), IGameRoom,
// core::IResponseCache, core::INetworkEventsHub, core::ISender, core::ApplicationState,
// core::GameSettings, core::ITaskTracker, core::connection::IConnectionTasks, the command
// executor, and give the container a frame loop; and declare LeaveGameSignal,
// FailedNetworkTaskSignal, AppPauseSignal, SceneActivatedSignal and
// SystemMessageConfigurationSignal. ITableSoundPlayer and ISelectedBoneReturn are optional.

#include <memory>
#include <vector>

#include "core/commands/command.h"
#include "engine/container.h"
#include "table/scene/bone_view_pool.h"
#include "table/views/desk_view.h"

namespace game {

struct GameSceneViews {
  std::shared_ptr<views::IDeskView> desk;  // none: no desk presenter (a table without a desk)
  BoneViewMaker new_bone_view;             // none: placeholders
  // Bindings of the further presenters and their views, run in step 1 in this order.
  std::vector<engine::Installer> presentation;
};

// Where the table leaves to; absent roads are not taken.
struct GameSceneRoads {
  std::shared_ptr<core::IRunnable> game_over;       // on GameOver
  std::shared_ptr<core::IRunnable> leave_to_lobby;  // after LeaveGameSignal, and a kick in game
  std::shared_ptr<core::IRunnable> move_to_lobby_on_kick;
};

class GameInstaller {
 public:
  GameInstaller(GameSceneViews views, GameSceneRoads roads)
      : views_(std::move(views)), roads_(std::move(roads)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  GameSceneViews views_;
  GameSceneRoads roads_;
};

}  // namespace game
