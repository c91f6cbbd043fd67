/*
 * Runs the search screen of a private game, where friends are invited into the free seats. The
 * presenter mirrors the local player and three opponent slots in the view and starts the final
 * animation when the game starts. Pressing a slot stores its index and opens the friends list; the
 * chosen friend comes back as an InviteFriendSignal, which a command joins with the stored index
 * to send the invitation. A friend challenged beforehand waits in a cache until the scene
 * activates and then takes the same path.
 */
#include "matchmaking/search/private_search.h"

#include <exception>
#include <string>

#include "core/log/debug.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/timers/task_tracker.h"
#include "core/utils/signal_binding.h"
#include "kit/sound/sound_player.h"
#include "matchmaking/search/search_commands.h"
#include "matchmaking/search/search_signals.h"
#include "wire/connection/connection_signals.h"
#include "wire/messaging/response_key.h"

namespace matchmaking {

using game::ConnectionState;
using game::SlotState;
using views::PrivateSlotStatus;

// A connected player outranks the slot, so Reserved with Connected gives Joined. A lost connection
// gives Invited even if the slot is not reserved.
PrivateSlotStatus PrivateSlotStatusOf(SlotState slot, ConnectionState player) {
  if (player == ConnectionState::Connected) return PrivateSlotStatus::Joined;
  if (slot == SlotState::Reserved || player == ConnectionState::LostConnection) {
    return PrivateSlotStatus::Invited;
  }
  return PrivateSlotStatus::Empty;
}

// True in exactly the cases where PrivateSlotStatusOf does not give Empty. Keep the two in step,
// or an empty card could show a name.
bool SlotShowsPlayer(SlotState slot, ConnectionState player) {
  return player == ConnectionState::Connected || player == ConnectionState::LostConnection ||
         slot == SlotState::Reserved;
}

// Counts on from the local player's number and wraps at the table size: actor 3 with card index 2
// at four seats gives 5 % 4 = 1. A count of zero or less returns 0, which also avoids a division
// by zero.
int InviteSeat(int local_actor, int slot_index, int player_count) {
  if (player_count <= 0) return 0;
  return (local_actor + slot_index) % player_count;
}

// Collects the global ids of players who are connected or hold a reserved slot, for the friends
// list to leave out. Entry k of both lists has to describe the same opponent.
std::vector<int> ExcludedFromInvitation(game::IPlayers& players, game::IRoomData& room) {
  std::vector<int> ids;
  try {
    const auto others = players.OtherPlayers();
    const auto slots = room.OtherPlayerSlots();
    const int seats = players.PlayerCount() - 1;
    // The local player is not counted, so two players give one pass and four give three.
    for (int k = 0; k < seats && k < 3; ++k) {
      game::IPlayer* player = others.at(static_cast<std::size_t>(k));
      // A player who lost the connection counts only if the slot is reserved, unlike in
      // SlotShowsPlayer.
      if (slots[static_cast<std::size_t>(k)]->State() == SlotState::Reserved ||
          player->ConnectionState() == ConnectionState::Connected) {
        ids.push_back(player->GlobalId());
      }
    }
  } catch (const std::exception& e) {
    // A failure such as a player list that is too short, where at() throws, ends the loop; the ids
    // gathered so far are still returned.
    core::Debug::LogError(std::string("Private search: the invite list stopped: ") + e.what());
  }
  return ids;
}

// slots_ reads the room_ member because the room parameter has already been moved from. This needs
// room_ to be declared before slots_.
PrivateSearchOpponentsPresenter::PrivateSearchOpponentsPresenter(
    std::shared_ptr<game::IPlayersReactive> players,
    std::shared_ptr<core::IGameCreation> game_creation,
    std::shared_ptr<views::ISearchOpponentsPrivateView> view,
    std::shared_ptr<core::INetworkEventsHub> events, std::shared_ptr<game::IRoomDataReactive> room,
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<core::ApplicationState> application_state)
    : core::DisposablePresenter(std::move(signal_bus)),
      players_(std::move(players)),
      game_creation_(std::move(game_creation)),
      view_(std::move(view)),
      events_(std::move(events)),
      room_(std::move(room)),
      application_state_(std::move(application_state)),
      slots_(room_->OtherPlayerSlotsReactive()) {}

PrivateSearchOpponentsPresenter::~PrivateSearchOpponentsPresenter() {
  // Subscriptions go first, as their handlers refer to this object and to parts of the view. The
  // delegate is withdrawn only if Initialize had set it.
  disposables_.Clear();
  if (initialized_) view_->SetDelegate(nullptr);
}

void PrivateSearchOpponentsPresenter::Initialize() {
  initialized_ = true;
  view_->SetDelegate(this);
  BindLocalPlayer();
  // All three cards are bound whatever the player count, so the player, slot and view lists need
  // three entries even for a game of two.
  for (int i = 0; i < 3; ++i) BindSlot(i);
  disposables_.Add(events_->Subscribe(core::ResponseKey::GameStart(), [this] { OnGameStart(); }));
  StartView();
  // The game may have started before the subscription above existed, so the running flag stands in
  // for the missed event. It is checked after StartView, which would otherwise show the back
  // button again.
  if (application_state_->IsGameRunning()) OnGameStart();
}

void PrivateSearchOpponentsPresenter::OnBackPressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

void PrivateSearchOpponentsPresenter::OnFinalAnimationComplete() {
  signal_bus_->Fire(SearchAnimationsDoneSignal::Instance());
}

void PrivateSearchOpponentsPresenter::OnInvite(int index) {
  signal_bus_->Fire(InviteSlotSignal{index});
}

// The handlers hold the seat by reference, so the view has to live until disposables_ is cleared.
void PrivateSearchOpponentsPresenter::BindLocalPlayer() {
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

void PrivateSearchOpponentsPresenter::BindSlot(int index) {
  game::IPlayerReactive& player =
      *players_->OtherPlayersReactive()[static_cast<std::size_t>(index)];
  const game::IRoomSlotReactive& slot = *slots_[static_cast<std::size_t>(index)];
  views::IPrivateOpponentView& view = view_->Opponent(index);
  // Redraws status, avatar and name together from current values, since each depends on both the
  // slot and the connection. A reserved slot with nobody connected shows the invited player's
  // details; once it is freed, both strings are emptied.
  const auto show = [&player, &slot, &view] {
    const SlotState s = slot.StateReactive().Get();
    const ConnectionState c = player.ConnectionStateReactive().Get();
    view.SetStatus(PrivateSlotStatusOf(s, c));
    const bool shown = SlotShowsPlayer(s, c);
    view.SetAvatar(shown ? player.AvatarUrlReactive().Get() : std::string());
    view.SetName(shown ? player.UsernameReactive().Get() : std::string());
  };
  // The first draw is made by hand; the change handlers below then repeat it in full.
  show();
  disposables_.Add(slot.StateReactive().Changes().Subscribe([show](const SlotState&) { show(); }));
  disposables_.Add(player.ConnectionStateReactive().Changes().Subscribe(
      [show](const ConnectionState&) { show(); }));
  disposables_.Add(
      player.AvatarUrlReactive().Changes().Subscribe([show](const std::string&) { show(); }));
  disposables_.Add(
      player.UsernameReactive().Changes().Subscribe([show](const std::string&) { show(); }));
  // Level and frame are passed on even for an empty slot, unlike avatar and name.
  disposables_.Add(player.LevelReactive().Value().Subscribe(
      [&view](const int& level) { view.SetLevel(std::to_string(level)); }));
  disposables_.Add(player.AvatarFrameNameReactive().Value().Subscribe(
      [&view](const std::string& frame) { view.SetAvatarFrame(frame); }));
}

void PrivateSearchOpponentsPresenter::StartView() {
  view_->SetBackButtonVisible(true);
  view_->SetupBet(game_creation_->Bet(), core::BetPool(*game_creation_));
  view_->SetCurrency(room_->BetCurrencyReactive().Get());
  // Any count other than 2 gets the layout for four.
  if (game_creation_->Players() == 2) {
    view_->SetupTwoPlayersSearching();
  } else {
    view_->SetupFourPlayersSearching();
  }
  view_->StartInitialAnimation();
}

void PrivateSearchOpponentsPresenter::OnGameStart() {
  view_->StartFinalAnimation();
  view_->SetBackButtonVisible(false);
}

// The signal is kept only for the length of Run, so a later run without one fails instead of
// inviting the previous friend again.
void InviteFriendToGameCommand::RunFromSignal(const core::InviteFriendSignal& signal) {
  signal_ = signal;
  Run();
  signal_.reset();
}

core::ExecutionResult InviteFriendToGameCommand::Execute() {
  if (!signal_)
    return core::ExecutionResult::Failure(core::FailureReason::CommandWasNotInitialized);
  // The card index comes from the cache, filled earlier by the slot press or the challenge.
  const int seat = InviteSeat(players_->LocalPlayer().ID(), selected_->selected_slot_index,
                              players_->PlayerCount());
  messages_->InviteFriendToGame(signal_->player_id, seat);
  return core::ExecutionResult::Success();
}

core::ExecutionResult OpenFilteredFriendsListCommand::Execute() {
  // The excluded ids are worked out at the moment of opening, so the list reflects the seats as
  // they are now.
  signal_bus_->Fire(core::ShowInviteFriendPopupSignal{ExcludedFromInvitation(*players_, *room_)});
  return core::ExecutionResult::Success();
}

core::ExecutionResult ChallengeFriendOnStartCommand::Execute() {
  // No stored challenge is the usual case when the player opened the search without one.
  if (!cache_->Signal()) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  // Copied and cleared before firing, so the invitation goes out once and handlers find the cache
  // already empty.
  const core::InviteFriendSignal invite = *cache_->Signal();
  cache_->Clear();
  signal_bus_->Fire(core::InviteFriendSignal(invite));
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetGatheringWithFriendsCommand::Execute() {
  // Leaving the search gives false whatever the mode; entering it gives true only for a game with
  // friends.
  state_->SetIsOnSearchingScreenWithFriends(did_enter_search_ && game_creation_->VsFriends());
  return core::ExecutionResult::Success();
}

void PrivateFindOpponentInstaller::InstallBindings(engine::Container& container) const {
  using core::utils::DeclareAndBind;
  container.Bind<views::ISearchOpponentsPrivateView>().FromInstance(view_);
  // Both caches are single shared instances: one handler fills them and another command reads them
  // later.
  container.BindInstance(std::make_shared<SelectedSlotCache>());
  container.BindInstance(std::make_shared<ChallengedFriendCache>());
  DeclareAndBind<SearchAnimationsDoneSignal>(container)
      .ToMethod<MoveToGameCommand>(
          [](MoveToGameCommand& c, SearchAnimationsDoneSignal&) { c.Run(); })
      .FromResolve();

  const std::string scene(core::SceneNames::PrivateFindOpponent);
  const auto activated = [scene](const core::SceneActivatedSignal& s) {
    return s.SceneName() == scene;
  };
  const auto deactivated = [scene](const core::SceneDeactivatedSignal& s) {
    return s.SceneName() == scene;
  };
  auto* owner = &container;
  container.BindSignal<core::SceneActivatedSignal>().When(activated).ToFunction(
      [owner](core::SceneActivatedSignal&) {
        // The sound player is optional here; without one the music step is skipped and the rest
        // still runs.
        if (auto sounds = owner->TryResolve<core::ISoundPlayer>()) {
          sounds->Stop(core::Sounds::MusicLobby);
        }
        // The presenter comes before the stored challenge is replayed, so its subscriptions are in
        // place when the invitation goes out.
        owner->Resolve<PrivateSearchOpponentsPresenter>()->Initialize();
        owner->Resolve<ChallengeFriendOnStartCommand>()->Run();
        owner->Resolve<core::SceneTransitionController>()->DeactivateIfActive(
            core::SceneNames::Popup_GameInvitation, false);
        owner->Resolve<core::ITaskTracker>()->StartTask(kSearchingAnimationsTask);
        owner->Resolve<SetGatheringWithFriendsCommand>()->RunWithSearchScope(true);
      });
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When(deactivated)
      .ToFunction([owner](core::SceneDeactivatedSignal&) {
        // The task and the gathering state are ended before the presenter is disposed.
        owner->Resolve<core::ITaskTracker>()->StopTask(kSearchingAnimationsTask);
        owner->Resolve<SetGatheringWithFriendsCommand>()->RunWithSearchScope(false);
        owner->Resolve<PrivateSearchOpponentsPresenter>()->Dispose();
      });

  container.Bind<PrivateSearchOpponentsPresenter>().AsSingle();
  container.Bind<MoveToGameCommand>().AsSingle();
  container.Bind<LeaveSearchCommand>().AsSingle();
  container.Bind<InviteFriendToGameCommand>().AsSingle();
  container.Bind<OpenFilteredFriendsListCommand>().AsSingle();
  container.Bind<ChallengeFriendOnStartCommand>().AsSingle();
  container.Bind<SetGatheringWithFriendsCommand>().AsSingle();

  container.BindSignal<core::FailedNetworkTaskSignal>()
      .ToMethod<LeaveSearchCommand>(
          [](LeaveSearchCommand& c, core::FailedNetworkTaskSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<LeaveSearchCommand>(
          [](LeaveSearchCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();

  DeclareAndBind<InviteSlotSignal>(container).ToFunction([owner](InviteSlotSignal& s) {
    // Stored before the list opens, because the friend's signal carries no slot and the invite
    // command reads the index from here.
    owner->Resolve<SelectedSlotCache>()->selected_slot_index = s.index;
    owner->Resolve<OpenFilteredFriendsListCommand>()->Run();
  });
  container.BindSignal<core::InviteFriendSignal>()
      .ToMethod<InviteFriendToGameCommand>(
          [](InviteFriendToGameCommand& c, core::InviteFriendSignal& s) { c.RunFromSignal(s); })
      .FromResolve();
  // The challenge is only remembered here; ChallengeFriendOnStartCommand sends it once the scene
  // activates. It takes the first card, so actor 2 at four seats invites to seat 2.
  container.BindSignal<core::ChallengeFriendSignal>().ToFunction(
      [owner](core::ChallengeFriendSignal& s) {
        owner->Resolve<ChallengedFriendCache>()->Store(s);
        owner->Resolve<SelectedSlotCache>()->selected_slot_index = 0;
      });
  // With the cache empty, the command at scene start finds nothing to send.
  container.BindSignal<core::CancelChallengeFriendSignal>().ToFunction(
      [owner](core::CancelChallengeFriendSignal&) {
        owner->Resolve<ChallengedFriendCache>()->Clear();
      });
}

}  // namespace matchmaking
