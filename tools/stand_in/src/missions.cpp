#include "stand_in/missions.h"

#include <algorithm>
#include <utility>

namespace stand_in {

MissionBook::MissionBook(std::vector<Mission> missions) : missions_(std::move(missions)) {}

std::vector<QuestReport> MissionBook::CountGame(const std::string& user_id, Variant variant) {
  std::vector<QuestReport> reports;
  for (const Mission& mission : missions_) {
    if (mission.variant && *mission.variant != variant) continue;
    int& games = progress_[user_id][mission.key];
    if (games >= mission.target) continue;
    QuestReport report{mission, games, games + 1};
    games = report.current;
    reports.push_back(std::move(report));
  }
  return reports;
}

int MissionBook::Progress(const std::string& user_id, const std::string& mission_key) const {
  const auto user = progress_.find(user_id);
  if (user == progress_.end()) return 0;
  const auto games = user->second.find(mission_key);
  return games == user->second.end() ? 0 : games->second;
}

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
