/*
 * Carries the events of the network room into the table's models: property changes, joins, leaves
 * and lost connections. Initialize subscribes the handlers; they hold a bare `this`, so the
 * subscriptions kept in disposables_ must end before the object does. The longest path is the
 * local join: room-wide data first, then every actor already present, then JoinedRoomSignal, and
 * last the ready if the room is full. Property and join handlers run inside Guarded, so their
 * exceptions are logged and do not reach the room that raised the event.
 */
#include "table/room/player_network_proxy.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/commands/open_url_command.h"
#include "core/log/debug.h"
#include "core/records/reward.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "table/model/players_mapping.h"
#include "wire/connection/connection_signals.h"

namespace game {

namespace {

// Runs one callback's work; a failure ends it and is logged as a reportable error.
template <class F>
void Guarded(const char* what, F&& work) {
  try {
    // There is no rollback: what the work changed before it threw stays changed.
    work();
  } catch (const std::exception& e) {
    core::Debug::LogExceptionForVesperReport(std::string("PlayerNetworkProxy: ") + what, e);
  } catch (...) {
    core::Debug::LogExceptionForVesperReport(std::string("PlayerNetworkProxy: ") + what,
                                             std::current_exception());
  }
}

// The in-room opponent at `seat`; throws when the room lists more actors than it has seats.
IPlayer& OpponentAt(IPlayers& players, int seat) {
  const std::vector<IPlayer*> in_room = players.OtherPlayers();
  // The sign is tested before the cast below, where a negative seat would turn into a huge index.
  if (seat < 0 || seat >= static_cast<int>(in_room.size())) {
    throw std::out_of_range("no in-room seat " + std::to_string(seat));
  }
  return *in_room[static_cast<std::size_t>(seat)];
}

// Seats are worked out relative to the local actor, so that actor must be known before anyone can
// be seated. A missing seat becomes a throw, which ends the current callback and is logged by
// Guarded.
int RequireSeat(int actor, int local_actor, int max_players) {
  const auto seat = PlayersMapping::SeatOf(actor, local_actor, max_players);
  if (!seat) throw std::out_of_range("a room without seats");
  return *seat;
}

}  // namespace

PlayerNetworkProxy::PlayerNetworkProxy(
    std::shared_ptr<IPlayers> players, std::shared_ptr<IRoomData> room_data,
    std::shared_ptr<IGameRoom> room,
    std::shared_ptr<HandlePlayerPropertiesChangeCommand> apply_properties,
    std::shared_ptr<CopyRoomPropsToCreationSettingsCommand> copy_room_properties,
    std::shared_ptr<SetReadyForGameStartCommand> set_ready,
    std::shared_ptr<engine::SignalBus> signal_bus)
    : core::DisposablePresenter(std::move(signal_bus)),
      players_(std::move(players)),
      room_data_(std::move(room_data)),
      room_(std::move(room)),
      apply_properties_(std::move(apply_properties)),
      copy_room_properties_(std::move(copy_room_properties)),
      set_ready_(std::move(set_ready)) {}

void PlayerNetworkProxy::Initialize() {
  disposables_.Add(
      room_->OnPlayerPropertiesChanged([this](int actor, const PlayerProperties& properties) {
        Guarded("player properties", [&] { apply_properties_->Run(actor, properties); });
      }));
  disposables_.Add(room_->OnRoomPropertiesChanged([this](const RoomProperties& properties) {
    Guarded("room properties", [&] { ApplyRoomProperties(properties); });
  }));
  disposables_.Add(room_->OnActorJoined([this](const RoomActor& joined) {
    Guarded("actor joined", [&] { OnActorJoined(joined); });
  }));
  // Leaving and losing the connection give different states, and neither clears the player's name,
  // avatar or id.
  disposables_.Add(room_->OnActorLeft(
      [this](int actor) { SetConnectionState(actor, ConnectionState::LeftRoom); }));
  disposables_.Add(room_->OnActorSuspended(
      [this](int actor) { SetConnectionState(actor, ConnectionState::LostConnection); }));
  // Play again joins a new room while the results are still on their way out, and bots or
  // waiting players can fill it at once: the ready refused then (the results were shown) is
  // given once they are gone, or that room would wait for a ready that never comes.
  // (Without the scene flow, as in a headless table, there are no results to wait for.)
  if (!signal_bus_->IsDeclared<core::SceneDeactivatedSignal>()) return;
  // The return above skips whatever follows it, so a subscription that is also needed without
  // scenes has to go before that line.
  disposables_.Add(signal_bus_->Subscribe<core::SceneDeactivatedSignal>(
      [this](core::SceneDeactivatedSignal& signal) {
        // The results may also close with no room joined or with seats still empty. Nothing is
        // sent then; in the second case the join that fills the room gives the ready, at the end
        // of OnActorJoined.
        if (signal.SceneName() == core::SceneNames::GameOver && room_->InRoom() &&
            room_data_->IsRoomFull()) {
          set_ready_->Run();
        }
      }));
}

// Runs for the local client and for others alike, and each time seats everyone in the room again,
// not just the one who joined.
void PlayerNetworkProxy::OnActorJoined(const RoomActor& joined) {
  const int max_players = room_->MaxPlayers();
  if (joined.is_local) {
    // ApplyRoomProperties sets a key only if the room has one, so the key of the previous room
    // must be dropped first or it would stay on in a room without a tournament.
    room_data_->SetTournamentKey(std::nullopt);
    // The player count comes before anything that looks up a seat: both the reservations and the
    // loop below go through OpponentAt, which throws for a seat outside the list.
    players_->SetPlayerCount(max_players);
    if (auto properties = room_->CurrentRoomProperties()) {
      // Guarded a second time inside the guarded join: a failure in the room's properties is
      // logged here and the join goes on. With the outer guard alone, the players would stay
      // unseated and JoinedRoomSignal would not fire.
      Guarded("room properties", [&] { ApplyRoomProperties(*properties); });
    } else {
      core::Debug::LogErrorForVesperReport("PlayerNetworkProxy: the room's properties do not read");
    }
    players_->LocalPlayer().SetConnectionState(ConnectionState::Connected);
  }

  const std::optional<RoomActor> local = room_->LocalActor();
  if (!local) throw std::logic_error("an actor joined while the client is in no room");
  // The id goes in before the properties, because the command that applies them finds its player
  // by actor and quietly does nothing when there is no match. The loop below keeps the same order.
  players_->LocalPlayer().SetID(local->actor);
  ApplyPlayerProperties(local->actor, local->properties);
  for (const RoomActor& other : room_->OtherActors()) {
    IPlayer& seat = OpponentAt(*players_, RequireSeat(other.actor, local->actor, max_players));
    seat.SetID(other.actor);
    // An actor can still be listed in the room while inactive; the seat is then filled but shown
    // as disconnected.
    seat.SetConnectionState(other.is_active ? ConnectionState::Connected
                                            : ConnectionState::LostConnection);
    ApplyPlayerProperties(other.actor, other.properties);
  }

  // Fired after the loop, so listeners find the seats already filled.
  if (joined.is_local) signal_bus_->Fire<core::JoinedRoomSignal>();
  // Tried on each join, since any of them may be the one that fills the room. A refusal is not
  // handled here; results still on screen are covered by the subscription in Initialize.
  if (room_data_->IsRoomFull()) set_ready_->Run();
}

void PlayerNetworkProxy::ApplyPlayerProperties(int actor,
                                               const std::optional<PlayerProperties>& properties) {
  // A set that did not read was logged where it was read; the player keeps what it had.
  if (properties) apply_properties_->Run(actor, *properties);
}

// Unset fields leave the model as it was, so a partial change is fine.
void PlayerNetworkProxy::ApplyRoomProperties(const RoomProperties& properties) {
  if (properties.mode) room_data_->SetGameMode(*properties.mode);
  if (properties.final_score) room_data_->SetFinalScore(*properties.final_score);
  if (properties.currency) {
    room_data_->SetBetCurrency(static_cast<core::RewardType>(*properties.currency));
  }
  if (properties.tournament_key) room_data_->SetTournamentKey(*properties.tournament_key);
  if (properties.slots) FillReservations(*properties.slots);
  // The command reads the room's current properties itself and not the argument, which is how the
  // bet, the player count and the friends flag get across. It comes last, so a throw from
  // FillReservations skips it.
  copy_room_properties_->Run();
}

void PlayerNetworkProxy::FillReservations(const std::vector<SlotEntry>& slots) {
  const std::optional<RoomActor> local = room_->LocalActor();
  if (!local) throw std::logic_error("reserved seats while the client is in no room");
  const int max_players = room_->MaxPlayers();
  // At most three opponents can have an entry. The cap also keeps the index i + 1 below at 3 or
  // less; entries beyond that are ignored.
  const std::size_t count = std::min<std::size_t>(slots.size(), 3);
  for (std::size_t i = 0; i < count; ++i) {
    // Entries 0, 1, 2 are the seats of actors 2, 3, 4.
    const int actor = PlayersMapping::ActorIds[i + 1];
    // The local player needs no reservation. If the client is actor 3, entry 1 is skipped and
    // entries 0 and 2 go to the seats of actors 2 and 4.
    if (actor == local->actor) continue;
    const int seat = RequireSeat(actor, local->actor, max_players);
    IRoomSlot& slot = *room_data_->OtherPlayerSlots().at(static_cast<std::size_t>(seat));
    IPlayer& opponent = OpponentAt(*players_, seat);
    const SlotEntry& entry = slots[i];
    if (!entry) {
      // Only the slot changes for an open seat; the opponent's fields keep what they had.
      slot.SetState(SlotState::Opened);
      continue;
    }
    slot.SetState(SlotState::Reserved);
    opponent.SetUsername(entry->name);
    // The address comes from the server's data, so one that is not a web address is replaced by an
    // empty text.
    opponent.SetAvatarUrl(core::IsWebUrl(entry->avatar_url) ? entry->avatar_url : std::string());
    opponent.SetAvatarFrameName(entry->frame);
    opponent.SetLevel(entry->level);
    opponent.SetGlobalId(entry->global_id);
  }
}

// An actor who has no player here is ignored, so a late event for an unseated actor does no harm.
void PlayerNetworkProxy::SetConnectionState(int actor, ConnectionState state) {
  if (IPlayer* player = PlayerExtensions::GetPlayer(*players_, actor)) {
    player->SetConnectionState(state);
  }
}

}  // namespace game
