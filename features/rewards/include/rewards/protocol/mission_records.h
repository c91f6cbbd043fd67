#pragma once
// The mission records of the list and change replies, read strictly: every listed key present
// with exactly its wire type (a 32-bit integer, a bool, a text, a table); only the change
// settings convert any numeric type. A read that fails throws std::runtime_error naming the
// key, so the handling base logs it. Frame loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/records/reward.h"
#include "ostrin/hashtable.h"
#include "rewards/api/daily_missions.h"

namespace rewards {

// One record as the server wrote it, its text already built.
struct MissionRecord {
  std::int32_t id = 0;
  std::string name;
  std::int32_t required_progress = 0;  // argument 0, else 0
  std::string preview;
  std::int32_t progress = 0;
  std::int32_t server_state = 0;  // 1 completed, 2 not to be listed, else in progress
  bool is_vip = false;
  core::RewardType reward_type = core::RewardType::Coins;
  std::int32_t reward_value = 0;
};

// The change settings: available, currency and cost.
struct ChangeSettings {
  bool available = false;
  ChangeMissionCurrencyType currency = ChangeMissionCurrencyType::Ad;
  std::int32_t cost = 0;
};

inline constexpr std::int32_t kServerStateCompleted = 1;
inline constexpr std::int32_t kServerStateHidden = 2;

MissionRecord ReadMissionRecord(const ostrin::OstrinHashtable& record);

// Keys `available`, `currency` and `cost` of `table`; each one absent keeps `current`'s value.
ChangeSettings ReadChangeSettings(const ostrin::OstrinHashtable& table, std::uint8_t available,
                                  std::uint8_t currency, std::uint8_t cost, ChangeSettings current);

// A VIP-only mission while the player has no VIP time is Locked; else server state 1 is
// Completed and any other Active.
DailyMissionState GetDailyMissionState(std::int32_t server_state, bool is_vip, int vip_timer);

// The mission a record makes; `cap_progress` limits the progress to the required one.
std::shared_ptr<DailyMission> MakeMission(const MissionRecord& record, int vip_timer,
                                          bool change_available, bool cap_progress);

}  // namespace rewards
