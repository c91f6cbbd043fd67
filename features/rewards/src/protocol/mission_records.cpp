/*
 * Turns mission tables from the server into MissionRecord values, and those into the DailyMission
 * objects the model lists. Mission fields are strict: a missing or wrongly typed one throws a
 * runtime_error that names its key. The change settings are looser, since a missing key keeps the
 * value passed in and only a wrong type throws. The mission's state and its change button are
 * derived here from the record, the VIP timer and the availability.
 */
#include "rewards/protocol/mission_records.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/localization/localization_manager.h"
#include "kit/task_progress/quest_progress.h"
#include "wire/values/safe_extract.h"

namespace rewards {
namespace {

ostrin::Value Key(std::uint8_t key) {
  return ostrin::Value(key);
}

// The reference points into the table, so it must not be kept longer than the table.
const ostrin::Value& Required(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = table.Find(Key(key));
  if (value == nullptr)
    throw std::runtime_error("mission record: key " + std::to_string(key) + " missing");
  return *value;
}

// Being marked as never returning lets the readers below end with this call and no return value.
[[noreturn]] void WrongType(std::uint8_t key, const char* wanted) {
  throw std::runtime_error("mission record: key " + std::to_string(key) + " is not " + wanted);
}

std::int32_t Int32At(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  if (auto number = Required(table, key).AsInt()) return *number;
  WrongType(key, "a 32-bit integer");
}

bool BoolAt(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  if (auto flag = Required(table, key).AsBool()) return *flag;
  WrongType(key, "a bool");
}

std::string TextAt(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  if (const auto* text = Required(table, key).AsString()) return *text;
  WrongType(key, "a text");
}

}  // namespace

MissionRecord ReadMissionRecord(const ostrin::OstrinHashtable& record) {
  MissionRecord read;
  read.id = Int32At(record, 0);
  const std::string key = TextAt(record, 1);
  const auto* args = Required(record, 2).AsTable();
  if (args == nullptr) WrongType(2, "a table");
  // The arguments may be absent, but one that is present must be an integer. This check is also
  // what allows argument 0 to be dereferenced further down without another test.
  for (std::uint8_t arg = 0; arg <= 2; ++arg) {
    const ostrin::Value* value = args->Find(Key(arg));
    if (value != nullptr && !value->AsInt()) {
      throw std::runtime_error("mission record: argument " + std::to_string(arg) +
                               " is not a 32-bit integer");
    }
  }
  // Without argument 0 the requirement keeps the default of MissionRecord.
  if (const ostrin::Value* value = args->Find(Key(0))) read.required_progress = *value->AsInt();
  read.preview = TextAt(record, 3);
  read.progress = Int32At(record, 4);
  read.server_state = Int32At(record, 5);
  read.is_vip = BoolAt(record, 6);
  // The number is cast without a range check, so an unknown type is carried along as it is; the
  // mission row then leaves its icon unchanged.
  read.reward_type = static_cast<core::RewardType>(Int32At(record, 7));
  read.reward_value = Int32At(record, 8);
  // Built last. A text whose placeholders name an absent argument comes back empty although
  // its term has a text: that fails the record.
  read.name = core::task_progress::GetMissionInfo(key, *args);
  // An empty name is accepted when the term has no translation or an empty one, so a missing text
  // alone does not reject the mission.
  if (read.name.empty() && !core::LocalizationManager::TryGetTranslation("missions/" + key)
                                .value_or(std::string())
                                .empty()) {
    throw std::runtime_error("mission record: the text of " + key + " names a missing argument");
  }
  return read;
}

// Works on its own copy of the current settings, so a throw leaves the caller's values untouched.
// The three keys are independent: a table holding only a cost of 30 changes the cost and returns
// the other two as they came in.
ChangeSettings ReadChangeSettings(const ostrin::OstrinHashtable& table, std::uint8_t available,
                                  std::uint8_t currency, std::uint8_t cost,
                                  ChangeSettings current) {
  if (const ostrin::Value* value = table.Find(Key(available))) {
    auto flag = value->AsBool();
    if (!flag) WrongType(available, "a bool");
    current.available = *flag;
  }
  if (const ostrin::Value* value = table.Find(Key(currency))) {
    auto number = core::utils::ConvertToInt32(*value);
    if (!number) WrongType(currency, "a number");
    current.currency = static_cast<ChangeMissionCurrencyType>(*number);
  }
  if (const ostrin::Value* value = table.Find(Key(cost))) {
    auto number = core::utils::ConvertToInt32(*value);
    if (!number) WrongType(cost, "a number");
    current.cost = *number;
  }
  return current;
}

DailyMissionState GetDailyMissionState(std::int32_t server_state, bool is_vip, int vip_timer) {
  // Tested before completion, so a completed VIP mission is Locked when the timer is at 0 and
  // Completed when it is at 1.
  if (is_vip && vip_timer <= 0) return DailyMissionState::Locked;
  // Every other server state counts as Active, including the hidden one, so callers filter hidden
  // records out beforehand.
  return server_state == kServerStateCompleted ? DailyMissionState::Completed
                                               : DailyMissionState::Active;
}

std::shared_ptr<DailyMission> MakeMission(const MissionRecord& record, int vip_timer,
                                          bool change_available, bool cap_progress) {
  auto mission = std::make_shared<DailyMission>();
  mission->id = record.id;
  mission->name = record.name;
  mission->preview = record.preview;
  mission->is_vip = record.is_vip;
  mission->required_progress = record.required_progress;
  // With 12 done of 10 required, capping stores 10. Without it 12 is kept, and the row would show
  // "12/10" with a fraction of 1.2.
  mission->current_progress =
      cap_progress ? std::min(record.progress, record.required_progress) : record.progress;
  mission->reward_type = record.reward_type;
  mission->reward_value = record.reward_value;
  mission->state = GetDailyMissionState(record.server_state, record.is_vip, vip_timer);
  // Needs the state set just above: a locked or completed mission gets no change button even when
  // changing is available.
  mission->is_change_button_active.Set(change_available &&
                                       mission->state == DailyMissionState::Active);
  return mission;
}

}  // namespace rewards
