/*
 * Binds the opponent search screen to the reactive player and room data and plays the sounds of
 * the search. Initialize wires the seats first and then starts the view, because the seat statuses
 * wait for a start that StartView sends. A status change leaves a pending sound for its seat,
 * which a frame loop callback plays on a later frame. The game start, whether heard as an event or
 * found already running, moves the view to its final animation.
 */
#include "matchmaking/search/search_opponents_presenter.h"

#include <algorithm>
#include <string>

#include "core/signals/app_signals.h"
#include "matchmaking/search/search_signals.h"
#include "wire/messaging/response_key.h"

namespace matchmaking {

namespace {

using game::ConnectionState;
using views::OpponentStatus;

// Any state other than Connected counts as searching, so a player who drops out turns a found seat
// back.
OpponentStatus StatusOf(ConnectionState state) {
  return state == ConnectionState::Connected ? OpponentStatus::Found : OpponentStatus::Searching;
}

}  // namespace

SearchOpponentsPresenter::SearchOpponentsPresenter(
    std::shared_ptr<game::IPlayersReactive> players,
    std::shared_ptr<core::IGameCreation> game_creation,
    std::shared_ptr<views::ISearchOpponentsView> view,
    std::shared_ptr<core::INetworkEventsHub> events, std::shared_ptr<game::IRoomDataReactive> room,
    std::shared_ptr<core::ISoundPlayer> sounds, std::shared_ptr<engine::FrameLoop> loop,
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<core::ApplicationState> application_state)
    : core::DisposablePresenter(std::move(signal_bus)),
      players_(std::move(players)),
      game_creation_(std::move(game_creation)),
      view_(std::move(view)),
      events_(std::move(events)),
      room_(std::move(room)),
      sounds_(std::move(sounds)),
      loop_(std::move(loop)),
      application_state_(std::move(application_state)) {}

SearchOpponentsPresenter::~SearchOpponentsPresenter() {
  // The subscriptions go first, since their lambdas hold this and references to the view's seats.
  // The delegate is cleared only where Initialize has set it.
  disposables_.Clear();
  if (initialized_) view_->SetDelegate(nullptr);
}

void SearchOpponentsPresenter::Initialize() {
  initialized_ = true;
  view_->SetDelegate(this);
  pending_sounds_ = {};
  BindLocalPlayer();
  // All three seats are bound whatever the room size; the count of seats in use matters to
  // BindRollLoop alone.
  for (int seat = 0; seat < 3; ++seat) BindOpponent(seat);
  BindRollLoop();
  disposables_.Add(loop_->Add(
      [this](const engine::FrameTime&) { PlayPendingStatusSounds(); }, "search status sounds",
      [this] {
        // Zero seconds while a sound waits asks for the next frame; with none waiting there is no
        // deadline.
        const bool pending = std::any_of(pending_sounds_.begin(), pending_sounds_.end(),
                                         [](const auto& sound) { return sound.has_value(); });
        return pending ? engine::Seconds(0) : engine::kNoDeadline;
      }));
  disposables_.Add(events_->Subscribe(core::ResponseKey::GameStart(), [this] { OnGameStart(); }));
  StartView();
  // The server may start the game as soon as the room is full, before this screen is shown
  // (a join that fills the room): the start it missed is taken as it stands.
  if (application_state_->IsGameRunning()) OnGameStart();
}

void SearchOpponentsPresenter::Dispose() {
  // Stopped by hand: while a seat in use is still unconnected, nothing else ends the loop.
  sounds_->Stop(core::Sounds::RollLoop);
  view_->ResetView();
  core::DisposablePresenter::Dispose();
  pending_sounds_ = {};
}

void SearchOpponentsPresenter::OnBackPressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

void SearchOpponentsPresenter::OnFinalAnimationComplete() {
  signal_bus_->Fire(SearchAnimationsDoneSignal::Instance());
}

void SearchOpponentsPresenter::BindLocalPlayer() {
  // The local player's fields go straight to the seat, without the connection check the opponents
  // get.
  game::IPlayerReactive& player = players_->LocalPlayerReactive();
  views::ILocalPlayerSeatView& seat = view_->LocalPlayer();
  disposables_.Add(player.AvatarUrlReactive().Value().Subscribe(
      [&seat](const std::string& url) { seat.SetAvatar(url); }));
  disposables_.Add(player.UsernameReactive().Value().Subscribe(
      [&seat](const std::string& name) { seat.SetName(name); }));
  disposables_.Add(player.LevelReactive().Value().Subscribe(
      [&seat](const int& level) { seat.SetLevel(std::to_string(level)); }));
  disposables_.Add(player.AvatarFrameNameReactive().Value().Subscribe(
      [&seat](const std::string& frame) { seat.SetAvatarFrame(frame); }));
}

void SearchOpponentsPresenter::BindOpponent(int index) {
  game::IPlayerReactive& player =
      *players_->OtherPlayersReactive()[static_cast<std::size_t>(index)];
  views::IOpponentSeatView& seat = view_->Opponent(index);
  const auto& state = player.ConnectionStateReactive();

  // The status waits for the view's start, then follows the connection state.
  disposables_.Add(start_animations_.Subscribe([this, index, &state, &seat](const engine::Unit&) {
    // This inner subscription is made when the start arrives. StartView may therefore run once per
    // Initialize: a second start would add another subscription to each seat.
    disposables_.Add(state.Value().Subscribe([this, index, &seat](const ConnectionState& s) {
      const OpponentStatus status = StatusOf(s);
      seat.SetStatus(status);
      // The sound is noted, not played. A further change before it plays overwrites it, so the
      // seat sounds its latest status.
      pending_sounds_[static_cast<std::size_t>(index)] = PendingStatus{status, loop_->FrameCount()};
    }));
  }));

  // Avatar and name are blanked and the level hidden unless the player is connected, so nothing of
  // a departed player stays on the seat. It runs once now and again on a change of state, avatar
  // or name.
  const auto show_player = [&player, &seat, &state] {
    const bool connected = state.Get() == ConnectionState::Connected;
    seat.SetAvatar(connected ? player.AvatarUrlReactive().Get() : std::string());
    seat.SetName(connected ? player.UsernameReactive().Get() : std::string());
    seat.SetLevelVisible(connected);
  };
  show_player();
  disposables_.Add(
      state.Changes().Subscribe([show_player](const ConnectionState&) { show_player(); }));
  disposables_.Add(player.AvatarUrlReactive().Changes().Subscribe(
      [show_player](const std::string&) { show_player(); }));
  disposables_.Add(player.UsernameReactive().Changes().Subscribe(
      [show_player](const std::string&) { show_player(); }));
  // The level text is kept up to date even while hidden; show_player decides whether it is seen.
  disposables_.Add(player.LevelReactive().Value().Subscribe(
      [&seat](const int& level) { seat.SetLevel(std::to_string(level)); }));
  disposables_.Add(player.AvatarFrameNameReactive().Value().Subscribe(
      [&seat](const std::string& frame) { seat.SetAvatarFrame(frame); }));
}

void SearchOpponentsPresenter::BindRollLoop() {
  // Seats in use are the player count less the local player, at most three. With two players just
  // seat 0 is watched, so the spare seats cannot keep the loop playing. The count is read once,
  // and later changes to it are not followed.
  const int room_seats = players_->PlayerCountReactive().Get() - 1;
  std::vector<game::IPlayerReactive*> seats;
  const auto all = players_->OtherPlayersReactive();
  for (int i = 0; i < room_seats && i < 3; ++i) seats.push_back(all[static_cast<std::size_t>(i)]);
  const auto apply = [this, seats] {
    bool all_connected = true;
    for (auto* seat : seats) {
      if (seat->ConnectionStateReactive().Get() != ConnectionState::Connected)
        all_connected = false;
    }
    if (all_connected) {
      sounds_->Stop(core::Sounds::RollLoop);
    } else {
      sounds_->Play(core::Sounds::RollLoop);
    }
  };
  apply();
  for (auto* seat : seats) {
    disposables_.Add(seat->ConnectionStateReactive().Changes().Subscribe(
        [apply](const ConnectionState&) { apply(); }));
  }
}

void SearchOpponentsPresenter::PlayPendingStatusSounds() {
  const std::int64_t frame = loop_->FrameCount();
  for (auto& pending : pending_sounds_) {
    // A sound noted in frame N waits until N + 1 or later, which lets several changes within one
    // frame collapse into the last.
    if (!pending || pending->frame >= frame) continue;
    sounds_->Play(pending->status == OpponentStatus::Found ? core::Sounds::RollComplete
                                                           : core::Sounds::RollStart);
    pending.reset();
  }
}

void SearchOpponentsPresenter::StartView() {
  view_->SetBackButtonVisible(true);
  view_->SetupBet(game_creation_->Bet(), core::BetPool(*game_creation_));
  view_->SetCurrency(room_->BetCurrencyReactive().Get());
  // Any count other than two gets the four-player layout.
  if (game_creation_->Players() == 2) {
    view_->SetupTwoPlayersSearching();
  } else {
    view_->SetupFourPlayersSearching();
  }
  // Sets the seat statuses through the subscriptions made in BindOpponent, before the first
  // animation begins.
  start_animations_.OnNext(engine::Unit{});
  view_->StartInitialAnimation();
}

void SearchOpponentsPresenter::OnGameStart() {
  // Initialize may call this right after StartView, so the view can get the final animation just
  // after being told to start the initial one.
  view_->StartFinalAnimation();
  view_->SetBackButtonVisible(false);
}

}  // namespace matchmaking
