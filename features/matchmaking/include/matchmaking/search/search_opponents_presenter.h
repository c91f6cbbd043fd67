#pragma once
// The opponent search's presenter: the local player, the three opponent seats with their
// statuses, the roll sounds, the stake and the pot, and the game start. Frame loop only.
//
// Initialize() (each activation of the scene) binds, in order: the local player (avatar, name,
// level, frame); every opponent seat i of the table to the view's seat i (see below); the roll
// loop; the game-start listener; the end of the final animation (-> SearchAnimationsDoneSignal);
// then starts the view: back button shown, the stake and the pot (stake x seats), the room's
// currency, the two- or four-player layout, the start pulse, the intro.
//
// One opponent seat: its status, from the start pulse on and at every change of the seat's
// connection state, is Found for Connected and Searching otherwise. The statuses of one frame
// give one sound on the next frame, from the last of them: RollComplete for Found, RollStart
// for Searching. Name and avatar show only while Connected; the level group is visible only
// then; the level follows the player whatever the state.
//
// The roll loop plays while any of the room's opponent seats (the first PlayerCount - 1, read
// at Initialize) is not Connected, and stops once they all are.
//
// The game start (event 10/30) hides the back button and runs the final animation. Dispose()
// stops the roll loop, resets the view and ends every binding; Initialize may run again.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "core/records/game_creation.h"
#include "core/startup/application_state.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/views/search_opponents_view.h"
#include "table/api/players.h"
#include "wire/messaging/response_cache.h"

namespace matchmaking {

class SearchOpponentsPresenter final : public core::DisposablePresenter,
                                       public views::ISearchOpponentsViewDelegate {
 public:
  using Inject =
      engine::Inject<game::IPlayersReactive, core::IGameCreation, views::ISearchOpponentsView,
                     core::INetworkEventsHub, game::IRoomDataReactive, core::ISoundPlayer,
                     engine::FrameLoop, engine::SignalBus, core::ApplicationState>;
  SearchOpponentsPresenter(std::shared_ptr<game::IPlayersReactive> players,
                           std::shared_ptr<core::IGameCreation> game_creation,
                           std::shared_ptr<views::ISearchOpponentsView> view,
                           std::shared_ptr<core::INetworkEventsHub> events,
                           std::shared_ptr<game::IRoomDataReactive> room,
                           std::shared_ptr<core::ISoundPlayer> sounds,
                           std::shared_ptr<engine::FrameLoop> loop,
                           std::shared_ptr<engine::SignalBus> signal_bus,
                           std::shared_ptr<core::ApplicationState> application_state);
  ~SearchOpponentsPresenter() override;

  void Initialize();
  void Dispose() override;

  // The view's intents.
  void OnBackPressed() override;
  void OnFinalAnimationComplete() override;

 private:
  void BindLocalPlayer();
  void BindOpponent(int seat);
  void BindRollLoop();
  void PlayPendingStatusSounds();
  void StartView();
  void OnGameStart();

  std::shared_ptr<game::IPlayersReactive> players_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<views::ISearchOpponentsView> view_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<game::IRoomDataReactive> room_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<core::ApplicationState> application_state_;
  engine::Subject<engine::Unit> start_animations_;
  // Per seat: the last status of the frame it came in, for the next frame's sound.
  struct PendingStatus {
    views::OpponentStatus status;
    std::int64_t frame;
  };
  std::array<std::optional<PendingStatus>, 3> pending_sounds_;
  bool initialized_ = false;
};

}  // namespace matchmaking
