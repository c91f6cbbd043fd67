#pragma once
// The table's presenters over its views, for GameSceneViews::presentation. Frame loop
// (installers run before the container starts).
//
// Binds, single: ReleasedBonePlacementResolver and ISelectedBoneReturn over it; one holder
// that, when the container starts, makes and initialises (in this order) the boneyard, the
// local hand, the active turn, one opponent hand per seat of the players' OtherPlayers, one
// panel per seat (the local one first), the top bar, the reconnection banner, the opponent
// seats and the round-end reveal presenters, and disposes them in
// reverse order with the container. A view left out leaves its presenters out.
//
// The presenters' intents fire the table's signals: a tap TryPlacingBoneSignal, a press
// BoneOnHandSelectedSignal, a release BoneOnHandReleasedSignal (which the holder hands to the
// resolver), a slot BoneyardSlotClickedSignal, the reveal's end ReadySignal, the top bar's
// buttons ScoreboardButtonClickedSignal (the scoreboard's own scene toggles it),
// SettingsButtonClickedSignal and the leave-match confirmation.
//
// The container or its parents must bind what GameInstaller binds before the presentation
// (the models, the room data, the players) and core::GameSettings, core::ITaskTracker,
// core::INetworkEventsHub, core::ApplicationState, and declare the table's signals by the
// time the container starts (GameInstaller does).

#include <array>
#include <functional>
#include <memory>

#include "engine/container.h"
#include "engine/reactive/observable.h"
#include "table/presenters/table_chat_presenter.h"
#include "table/views/boneyard_view.h"
#include "table/views/desk_drop_area.h"
#include "table/views/hand_view.h"
#include "table/views/player_panel_view.h"
#include "table/views/round_end_view.h"
#include "table/views/table_hud_view.h"

namespace game {

struct TablePresentationViews {
  std::shared_ptr<views::ILocalHandView> local_hand;
  std::shared_ptr<views::IDeskDropArea> drop_area;  // needed with the local hand
  std::shared_ptr<views::IBoneyardView> boneyard;   // needed by the hands
  std::array<std::shared_ptr<views::IOpponentHandView>, 3> opponent_hands;
  std::array<std::shared_ptr<views::IPlayerPanelView>, 4> panels;  // 0 the local player
  std::shared_ptr<views::IScoreStarView> star;                     // needed by the panels
  std::shared_ptr<views::ITopBarView> top_bar;
  std::shared_ptr<views::IReconnectionView> reconnection;
  std::shared_ptr<views::IOpponentSeatsView> seats;
  std::shared_ptr<views::IRevealedBonesView> revealed;
};

class TablePresentationInstaller {
 public:
  explicit TablePresentationInstaller(TablePresentationViews views) : views_(std::move(views)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  TablePresentationViews views_;
};

// Where the table's chat messages come from: the chat feature gives its stream here. None:
// only the pass notices show in the bubbles.
using TableChatFeed = std::function<engine::Observable<TableChatMessage>(engine::Container&)>;

// The chat presenter's bindings for GameChatInstaller (after the bubbles are bound): the
// table's TableChatPresenter over the bound bubbles, single, initialised when the container
// starts and disposed with it.
engine::Installer TableChatPresenterInstaller(TableChatFeed feed = {});

}  // namespace game
