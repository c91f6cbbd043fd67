/*
 * Sends the daily mission requests and applies the server's replies to the shared DailyMissions
 * model, which the screen observes. A request marks its mission as waiting before it is sent, and
 * the reply handlers clear those marks. Collecting runs in three steps that depend on each other:
 * the request stores the mission's index, the reply stores its id, and the removal later uses that
 * id to drop it from the list. Changing a mission swaps it for a new one at the same position.
 */
#include "rewards/missions/mission_commands.h"

#include <functional>
#include <stdexcept>

#include "core/feature_signals/effect_signals.h"
#include "core/log/debug.h"
#include "engine/task_delays.h"
#include "rewards/protocol/mission_records.h"
#include "wire/messaging/network_request_factory.h"

namespace rewards {

using core::ExecutionResult;
using core::FailureReason;
using core::MasterCode;
using core::NetworkRequestFactory;
using core::connection::ConnectionInternalState;

namespace {

ostrin::Value Key(std::uint8_t key) {
  return ostrin::Value(key);
}

// The mission with `id`, or null.
std::shared_ptr<DailyMission> Find(DailyMissions& model, std::int32_t id) {
  // With duplicate ids the first one in list order wins.
  for (const auto& mission : model.Missions().Items()) {
    if (mission->id == id) return mission;
  }
  return nullptr;
}

// Key 0 of a reply: whether the server did it; anything but a bool reads as a refusal.
bool Succeeded(const ostrin::OstrinHashtable* payload) {
  if (payload == nullptr) return false;
  const ostrin::Value* value = payload->Find(Key(0));
  return value != nullptr && value->AsBool().value_or(false);
}

void ApplyChangeSettings(DailyMissions& model, const ChangeSettings& settings) {
  model.SetChangeMissionAvailable(settings.available);
  model.SetChangeMissionCurrencyType(settings.currency);
  model.SetChangeMissionCost(settings.cost);
}

// Passed as the starting values to ReadChangeSettings, so a setting that a reply omits keeps its
// present value.
ChangeSettings CurrentChangeSettings(const DailyMissions& model) {
  return {model.ChangeMissionAvailable(), model.ChangeMissionCurrencyType(),
          model.ChangeMissionCost()};
}

}  // namespace

engine::Task<ExecutionResult> DailyMissionsInfoCommand::Execute() {
  // In the lobby the request goes out at once. Otherwise the command waits for that state, for at
  // most lobby_wait, and fails without sending when the time is up.
  if (network_->State() != ConnectionInternalState::InLobby) {
    try {
      // Named locals: GCC 12 may destroy a temporary made inside a co_await expression twice.
      std::function<bool()> in_lobby = [this] {
        return network_->State() == ConnectionInternalState::InLobby;
      };
      auto wait = engine::WaitUntil(*loop_, std::move(in_lobby));
      co_await engine::WithTimeout(*loop_, std::move(wait), timings_->lobby_wait);
    } catch (const engine::TaskTimedOut&) {
      core::Debug::LogWarning("Daily missions: no lobby to ask for the list");
      co_return ExecutionResult::Failure(FailureReason::Unspecified);
    }
  }
  sender_->OpCustomCommand(MasterCode::GetDailyMissions, NetworkRequestFactory::Empty());
  // Success means the request was handed to the sender, not that a list has arrived.
  co_return ExecutionResult::Success();
}

void HandleDailyMissionsInfoCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // The old list goes before the payload is checked, so a missing or malformed reply leaves no
  // stale missions. If a later record is bad, the ones added before it remain.
  model_->Missions().Clear();
  if (!payload) throw std::runtime_error("no payload");
  const ostrin::Value* list = payload->Find(Key(0));
  const auto* records = list != nullptr ? list->AsArray() : nullptr;
  if (records == nullptr) throw std::runtime_error("key 0 is not an array of missions");
  // Must come before the loop, because MakeMission is given the availability stored in the model
  // to decide on each change button.
  ApplyChangeSettings(*model_,
                      ReadChangeSettings(*payload, 2, 3, 4, CurrentChangeSettings(*model_)));
  for (const ostrin::Value& value : *records) {
    const auto* record = value.AsTable();
    if (record == nullptr) throw std::runtime_error("a mission record is not a table");
    const MissionRecord read = ReadMissionRecord(*record);
    if (read.server_state == kServerStateHidden) continue;
    model_->Missions().Add(
        MakeMission(read, player_->VipTimer(), model_->ChangeMissionAvailable(), true));
  }
}

ExecutionResult CollectDailyMissionRewardCommand::Execute(std::int32_t id) {
  const auto& missions = model_->Missions().Items();
  for (std::size_t i = 0; i < missions.size(); ++i) {
    if (missions[i]->id != id) continue;
    missions[i]->is_collecting.Set(true);
    // The presenter observes this index and takes the position of that row's icon as the start of
    // the reward animation.
    model_->SetCollectMissionIndex(static_cast<int>(i));
    break;
  }
  // Sent even when the list has no mission with this id; in that case nothing is marked and the
  // stored index is unchanged.
  sender_->OpCustomCommand(MasterCode::CollectDailyMission,
                           NetworkRequestFactory::CollectDailyMissionRewardRequestData(id));
  return ExecutionResult::Success();
}

ExecutionResult HandleCollectDailyMissionRewardCommand::Execute() {
  const auto reply = responses_->GetEventResponse(core::ResponseKey::CollectDailyMission());
  // Stays null when there is no reply or it reports a failure, which Succeeded then treats as a
  // refusal.
  const ostrin::OstrinHashtable* payload =
      reply && reply->IsSuccessful() ? reply->Value().get() : nullptr;
  const ostrin::Value* id = Succeeded(payload) ? payload->Find(Key(1)) : nullptr;
  if (id == nullptr || !id->AsInt()) {
    // This branch has no usable id to tell which mission was meant, so the waiting mark is taken
    // off all of them.
    for (const auto& mission : model_->Missions().Items()) mission->is_collecting.Set(false);
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // Stored even if the mission is no longer listed. RemoveDailyMissionCommand depends on it, so it
  // has to be set before that command looks for its mission.
  model_->SetCollectMissionId(*id->AsInt());
  if (const auto mission = Find(*model_, *id->AsInt())) {
    const bool tickets = mission->reward_type == core::RewardType::Tickets;
    core::OverlayAnimationSignal overlay{mission->reward_type};
    bus_->Fire(overlay);
    // The last value is the balance including the reward: 50 coins on top of a balance of 200
    // gives 250. A reward type other than Tickets is added to the coin balance.
    core::BalanceAnimationSignal balance{
        mission->reward_type, mission->reward_value,
        mission->reward_value + (tickets ? player_->TicketsBalance() : player_->CoinsBalance())};
    bus_->Fire(balance);
  }
  return ExecutionResult::Success();
}

engine::Task<ExecutionResult> RemoveDailyMissionCommand::Execute() {
  co_await engine::Delay(*loop_, timings_->remove_delay);
  // The list is read after the delay and searched by id, since an index taken before the wait
  // could point at another mission by now.
  const auto& missions = model_->Missions().Items();
  for (std::size_t i = 0; i < missions.size(); ++i) {
    if (missions[i]->id != model_->CollectMissionId()) continue;
    model_->Missions().RemoveAt(i);
    // Stopping here matters: the removal has shifted the items that this loop is indexing.
    break;
  }
  co_return ExecutionResult::Success();
}

ExecutionResult ChangeDailyMissionCommand::Execute(std::int32_t id) {
  if (const auto mission = Find(*model_, id)) mission->is_changing.Set(true);
  sender_->OpCustomCommand(MasterCode::ChangeDailyMission,
                           NetworkRequestFactory::ChangeDailyMissionRequestData(id));
  return ExecutionResult::Success();
}

// Searches from the back, so the last duplicate wins. An unknown id also gives 0, which looks the
// same as a match in first place; for ids 7, 4, 9, looking for 4 gives 1 and looking for 5 gives
// 0. Callers have to compare the id at the result before treating it as a match.
int ChangeInsertionIndex(DailyMissions& model, std::int32_t id) {
  const auto& missions = model.Missions().Items();
  for (std::size_t i = missions.size(); i-- > 0;) {
    if (missions[i]->id == id) return static_cast<int>(i);
  }
  return 0;
}

void HandleChangeDailyMissionCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Done before the reply is examined, so a refusal or a malformed reply also ends the waiting
  // state.
  for (const auto& mission : model_->Missions().Items()) mission->is_changing.Set(false);
  if (!Succeeded(payload.get())) return;
  const ostrin::Value* replaced = payload->Find(Key(1));
  if (replaced == nullptr || !replaced->AsInt()) throw std::runtime_error("key 1 is not an id");
  const auto& missions = model_->Missions().Items();
  const int index = ChangeInsertionIndex(*model_, *replaced->AsInt());
  // Tells a real match from the 0 returned for an unknown id. Without this check an unknown id
  // would remove the first mission. The index remains valid for the insertion below in both cases,
  // even if the list is now empty.
  if (!missions.empty() && missions[static_cast<std::size_t>(index)]->id == *replaced->AsInt()) {
    model_->Missions().RemoveAt(static_cast<std::size_t>(index));
  }
  const ostrin::Value* next = payload->Find(Key(2));
  const auto* record = next != nullptr ? next->AsTable() : nullptr;
  // A record that cannot be read is remembered instead of thrown at once, so that by itself it
  // does not skip the flag updates below. It is reported at the end.
  std::string fault;
  if (record == nullptr) {
    fault = "key 2 is not a mission record";
  } else {
    try {
      const MissionRecord read = ReadMissionRecord(*record);
      // The list's change flag is settled below with the new settings.
      if (read.server_state != kServerStateHidden) {
        model_->Missions().Insert(static_cast<std::size_t>(index),
                                  MakeMission(read, player_->VipTimer(), false, false));
      }
    } catch (const std::runtime_error& error) {
      fault = error.what();
    }
    // Here the settings are inside the mission record under keys 9 to 11, unlike the list reply,
    // which has them at its top level under 2 to 4. They are read outside the try block, so they
    // still apply when the mission itself could not be read.
    ApplyChangeSettings(*model_,
                        ReadChangeSettings(*record, 9, 10, 11, CurrentChangeSettings(*model_)));
  }
  // The new availability concerns the whole list, so each button is worked out again, including
  // that of the mission just inserted with its button off.
  for (const auto& mission : model_->Missions().Items()) {
    mission->is_change_button_active.Set(model_->ChangeMissionAvailable() &&
                                         mission->state == DailyMissionState::Active);
    mission->is_collecting.Set(false);
  }
  if (!fault.empty()) throw std::runtime_error(fault);
}

}  // namespace rewards
