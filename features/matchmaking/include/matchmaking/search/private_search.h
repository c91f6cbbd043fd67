#pragma once
// The private search "Search Opponents Private": the slots of a game with friends, inviting a
// friend into a slot and the friend challenged from the friends list. Frame loop only.
//
// A slot i (opponent seat i) shows Joined while its player is Connected; Invited while the seat
// is Reserved for an invited friend or its player's connection is suspended; Empty otherwise.
// Name and avatar show while Connected, LostConnection or Reserved, else they are empty.
//
// Inviting: a slot's invite button keeps its index (SelectedSlotCache) and opens the friends'
// invite popup without the opponents already in the room or invited; the friend picked there
// (InviteFriendSignal) is sent as room event 137 with the seat (local actor + slot index) modulo
// the player count.
//
// A friend challenged from the friends list (ChallengeFriendSignal) is kept until the next
// activation of the scene and invited into slot 0 then, once; the pregame's back
// (CancelChallengeFriendSignal) drops it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/runnable_command.h"
#include "core/feature_signals/friends_signals.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/game_creation.h"
#include "core/startup/application_state.h"
#include "engine/container.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/signal_bus.h"
#include "matchmaking/protocol/private_room_messages.h"
#include "matchmaking/views/search_opponents_private_view.h"
#include "table/api/players.h"
#include "wire/messaging/response_cache.h"

namespace matchmaking {

views::PrivateSlotStatus PrivateSlotStatusOf(game::SlotState slot, game::ConnectionState player);
// Whether the slot shows its player's name and avatar.
bool SlotShowsPlayer(game::SlotState slot, game::ConnectionState player);
// The seat room event 137 names: (local actor + slot index) modulo the player count.
int InviteSeat(int local_actor, int slot_index, int player_count);
// The ids of the opponents in the room's seats that are Reserved or Connected, in seat order.
std::vector<int> ExcludedFromInvitation(game::IPlayers& players, game::IRoomData& room);

// The search scene's own signal: the invite button of slot `index`.
struct InviteSlotSignal {
  int index = 0;
};

struct SelectedSlotCache {
  int selected_slot_index = 0;
};

class ChallengedFriendCache {
 public:
  void Store(const core::ChallengeFriendSignal& signal) { signal_ = signal; }
  void Clear() { signal_.reset(); }
  const std::optional<core::ChallengeFriendSignal>& Signal() const { return signal_; }

 private:
  std::optional<core::ChallengeFriendSignal> signal_;
};

class PrivateSearchOpponentsPresenter final : public core::DisposablePresenter,
                                              public views::ISearchOpponentsPrivateViewDelegate {
 public:
  using Inject = engine::Inject<game::IPlayersReactive, core::IGameCreation,
                                views::ISearchOpponentsPrivateView, core::INetworkEventsHub,
                                game::IRoomDataReactive, engine::SignalBus, core::ApplicationState>;
  PrivateSearchOpponentsPresenter(std::shared_ptr<game::IPlayersReactive> players,
                                  std::shared_ptr<core::IGameCreation> game_creation,
                                  std::shared_ptr<views::ISearchOpponentsPrivateView> view,
                                  std::shared_ptr<core::INetworkEventsHub> events,
                                  std::shared_ptr<game::IRoomDataReactive> room,
                                  std::shared_ptr<engine::SignalBus> signal_bus,
                                  std::shared_ptr<core::ApplicationState> application_state);
  ~PrivateSearchOpponentsPresenter() override;

  void Initialize();

  void OnBackPressed() override;
  void OnFinalAnimationComplete() override;
  void OnInvite(int index) override;

 private:
  void BindLocalPlayer();
  void BindSlot(int index);
  void StartView();
  void OnGameStart();

  std::shared_ptr<game::IPlayersReactive> players_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  std::shared_ptr<views::ISearchOpponentsPrivateView> view_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<game::IRoomDataReactive> room_;
  std::shared_ptr<core::ApplicationState> application_state_;
  std::array<const game::IRoomSlotReactive*, 3> slots_;
  bool initialized_ = false;
};

class InviteFriendToGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<protocol::IPrivateRoomMessages, game::IPlayers, SelectedSlotCache>;
  InviteFriendToGameCommand(std::shared_ptr<protocol::IPrivateRoomMessages> messages,
                            std::shared_ptr<game::IPlayers> players,
                            std::shared_ptr<SelectedSlotCache> selected)
      : messages_(std::move(messages)),
        players_(std::move(players)),
        selected_(std::move(selected)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameSearch;
  }
  core::ExecutionResult Execute() override;
  void RunFromSignal(const core::InviteFriendSignal& signal);

 private:
  std::shared_ptr<protocol::IPrivateRoomMessages> messages_;
  std::shared_ptr<game::IPlayers> players_;
  std::shared_ptr<SelectedSlotCache> selected_;
  std::optional<core::InviteFriendSignal> signal_;
};

class OpenFilteredFriendsListCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, game::IRoomData, game::IPlayers>;
  OpenFilteredFriendsListCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<game::IRoomData> room,
                                 std::shared_ptr<game::IPlayers> players)
      : signal_bus_(std::move(signal_bus)), room_(std::move(room)), players_(std::move(players)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::GameSearch;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<game::IRoomData> room_;
  std::shared_ptr<game::IPlayers> players_;
};

class ChallengeFriendOnStartCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChallengedFriendCache, engine::SignalBus>;
  ChallengeFriendOnStartCommand(std::shared_ptr<ChallengedFriendCache> cache,
                                std::shared_ptr<engine::SignalBus> signal_bus)
      : cache_(std::move(cache)), signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ChallengedFriendCache> cache_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class SetGatheringWithFriendsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ApplicationState, core::IGameCreation>;
  SetGatheringWithFriendsCommand(std::shared_ptr<core::ApplicationState> state,
                                 std::shared_ptr<core::IGameCreation> game_creation)
      : state_(std::move(state)), game_creation_(std::move(game_creation)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
  void RunWithSearchScope(bool did_enter_search) {
    did_enter_search_ = did_enter_search;
    Run();
  }

 private:
  std::shared_ptr<core::ApplicationState> state_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  bool did_enter_search_ = false;
};

// The two commands run by the scene's activation and deactivation run in any context: the
// scene's own signals already scope them.
//
// The scene's bindings (see the shape of FindOpponentInstaller); the container or its parents
// must bind what FindOpponentInstaller needs, plus IPrivateRoomMessages, and declare
// ShowInviteFriendPopupSignal, InviteFriendSignal, ChallengeFriendSignal and
// CancelChallengeFriendSignal.
class PrivateFindOpponentInstaller {
 public:
  explicit PrivateFindOpponentInstaller(std::shared_ptr<views::ISearchOpponentsPrivateView> view)
      : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ISearchOpponentsPrivateView> view_;
};

}  // namespace matchmaking
