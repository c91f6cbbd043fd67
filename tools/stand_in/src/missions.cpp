/*
 * Tracks for each user which missions are listed, how far they have come and which rewards were
 * collected, and turns this into map records. A user's list is built on first use from the
 * missions that are not spare; CountGame then advances it, Collect takes the reward of a finished
 * mission and Change swaps one for a spare. Lists hold indexes into missions_, so that vector must
 * keep its order. The public calls lock the mutex, and ListOf and ProgressLocked rely on it being
 * held.
 */
#include "stand_in/missions.h"

#include <algorithm>
#include <utility>

namespace stand_in {

MissionBook::MissionBook(std::vector<Mission> missions) : missions_(std::move(missions)) {}

// Assignment dereferences the mutexes of both objects, so this object's own mutex must already
// exist from its member initializer.
MissionBook::MissionBook(MissionBook&& other) noexcept {
  *this = std::move(other);
}

MissionBook& MissionBook::operator=(MissionBook&& other) noexcept {
  // Must come before the lock, which would otherwise be given the same mutex twice.
  if (this == &other) return *this;
  std::scoped_lock lock(*mutex_, *other.mutex_);
  missions_ = std::move(other.missions_);
  progress_ = std::move(other.progress_);
  lists_ = std::move(other.lists_);
  return *this;
}

// `had` remembers what was ever listed for the user, not just what is listed now, so that Change
// does not offer a mission twice.
MissionBook::UserList& MissionBook::ListOf(const std::string& user_id) {
  auto found = lists_.find(user_id);
  if (found != lists_.end()) return found->second;
  UserList list;
  for (std::size_t i = 0; i < missions_.size(); ++i) {
    if (missions_[i].spare) continue;
    list.listed.push_back(i);
    list.had.insert(i);
  }
  return lists_.emplace(user_id, std::move(list)).first->second;
}

// Advances the listed missions that fit the variant; one without a variant counts any game. With
// target 3 and two games counted, the report says previous 2 and current 3, and the next game
// yields no report because the target is reached.
std::vector<QuestReport> MissionBook::CountGame(const std::string& user_id, Variant variant) {
  std::lock_guard lock(*mutex_);
  std::vector<QuestReport> reports;
  for (std::size_t index : ListOf(user_id).listed) {
    const Mission& mission = missions_[index];
    if (mission.variant && *mission.variant != variant) continue;
    int& games = progress_[user_id][mission.key];
    if (games >= mission.target) continue;
    QuestReport report{mission, games, games + 1};
    games = report.current;
    reports.push_back(std::move(report));
  }
  return reports;
}

// Looks up without inserting, so an unknown user or key reads as 0 and leaves no entry behind.
int MissionBook::ProgressLocked(const std::string& user_id, const std::string& mission_key) const {
  const auto user = progress_.find(user_id);
  if (user == progress_.end()) return 0;
  const auto games = user->second.find(mission_key);
  return games == user->second.end() ? 0 : games->second;
}

int MissionBook::Progress(const std::string& user_id, const std::string& mission_key) const {
  std::lock_guard lock(*mutex_);
  return ProgressLocked(user_id, mission_key);
}

std::vector<Mission> MissionBook::Missions() const {
  std::lock_guard lock(*mutex_);
  return missions_;
}

std::vector<ListedMission> MissionBook::ListFor(const std::string& user_id) {
  std::lock_guard lock(*mutex_);
  const UserList& list = ListOf(user_id);
  std::vector<ListedMission> listed;
  for (std::size_t index : list.listed) {
    const Mission& mission = missions_[index];
    listed.push_back(
        {mission, ProgressLocked(user_id, mission.key), list.collected.count(mission.id) > 0});
  }
  return listed;
}

// Hands out the mission just on the call that collects it. A repeated call, an unfinished mission
// and an id not on the user's list give nullopt.
std::optional<Mission> MissionBook::Collect(const std::string& user_id, int mission_id) {
  std::lock_guard lock(*mutex_);
  UserList& list = ListOf(user_id);
  for (std::size_t index : list.listed) {
    const Mission& mission = missions_[index];
    if (mission.id != mission_id) continue;
    if (list.collected.count(mission_id) > 0) return std::nullopt;
    if (ProgressLocked(user_id, mission.key) < mission.target) return std::nullopt;
    list.collected.insert(mission_id);
    return mission;
  }
  return std::nullopt;
}

// Overwrites the list entry in place, so the order of the list stays. With spares at indexes 3 and
// 5, the first change brings in 3, the second 5, and a third returns nullopt with the list
// unchanged. A collected mission cannot be swapped.
std::optional<ListedMission> MissionBook::Change(const std::string& user_id, int mission_id) {
  std::lock_guard lock(*mutex_);
  UserList& list = ListOf(user_id);
  const auto place = std::find_if(list.listed.begin(), list.listed.end(),
                                  [&](std::size_t i) { return missions_[i].id == mission_id; });
  if (place == list.listed.end() || list.collected.count(mission_id) > 0) return std::nullopt;
  for (std::size_t i = 0; i < missions_.size(); ++i) {
    if (!missions_[i].spare || list.had.count(i) > 0) continue;
    *place = i;
    list.had.insert(i);
    return ListedMission{missions_[i], ProgressLocked(user_id, missions_[i].key), false};
  }
  return std::nullopt;
}

// Both kozel variants share number 3, so the number cannot be turned back into a Variant.
int MissionModeNumber(Variant variant) {
  switch (variant) {
    case Variant::kDraw:
      return 0;
    case Variant::kBlock:
      return 1;
    case Variant::kMuggins:
      return 2;
    case Variant::kKozel:
    case Variant::kPairKozel:
      return 3;
  }
  return 0;
}

Value QuestProgressContent(const QuestReport& report) {
  Map arguments{{0, Value::I32(report.mission.target)}};
  if (report.mission.variant) arguments.Set(1, MissionModeNumber(*report.mission.variant));
  Map data{{0, report.mission.key},
           {1, std::move(arguments)},
           {2, report.mission.icon},
           {3, Value::I32(report.current)},
           {4, Value::I32(report.previous)}};
  return Map{{0, kQuestProgressAction}, {1, std::move(data)}};
}

}  // namespace stand_in

namespace stand_in {

Map DailyMissionRecord(const ListedMission& listed) {
  const Mission& mission = listed.mission;
  Map arguments{{0, Value::I32(mission.target)}};
  if (mission.variant) arguments.Set(1, Value::I32(MissionModeNumber(*mission.variant)));
  // Collected is tested first because its progress still meets the target: with target 3, progress
  // 2 gives 0, progress 3 gives 1, and collecting turns that into 2.
  const int state = listed.collected ? 2 : listed.progress >= mission.target ? 1 : 0;
  return Map{{0, Value::I32(mission.id)},
             {1, mission.key},
             {2, std::move(arguments)},
             {3, mission.icon},
             {4, Value::I32(listed.progress)},
             {5, Value::I32(state)},
             {6, mission.vip},
             {7, Value::I32(mission.reward_type)},
             {8, Value::I32(mission.reward_value)}};
}

}  // namespace stand_in
