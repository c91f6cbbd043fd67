#pragma once
// The stand-in master's lobby rewards: the daily missions (custom operations 48 list, 46
// collect, 47 change), the daily bonus (39) and the granted rewarded adverts ("_free" takes the
// free-rewards rung, "_reroll_{id}" changes a mission for free). Every credit pushes a fresh
// player-info reply (130) to the player.
//
//   stand_in::LobbyRewards rewards(lobby_setup, rooms.Missions());
//   rewards.Install(server);                       // before or after Start
//   rewards.AdvertGranted(uid, "_free");           // from the web service's advert grant
//
// The missions are the game rooms' (progress counted by the rooms); the bonus and the free
// rungs are those of the settings reply (keys 5 and 3). Any thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "stand_in/lobby_setup.h"
#include "stand_in/missions.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

struct LobbyRewardsOptions {
  int change_cost = 50;     // coins one change costs
  int change_currency = 1;  // 0 an advert, 1 coins
  bool change_available = true;
  std::chrono::seconds bonus_period{86400};
  std::chrono::seconds free_period{3600};
};

inline constexpr std::uint8_t kCollectDailyBonus = 39;
inline constexpr std::uint8_t kCollectDailyMission = 46;
inline constexpr std::uint8_t kChangeDailyMission = 47;
inline constexpr std::uint8_t kGetDailyMissions = 48;
inline constexpr std::uint8_t kPlayerInfoPush = 130;

class LobbyRewards {
 public:
  LobbyRewards(std::shared_ptr<LobbySetup> lobby, MissionBook& missions,
               LobbyRewardsOptions options = {});

  void Install(RealtimeServer& server);
  // A rewarded advert the web service granted to this user.
  void AdvertGranted(const std::string& user_id, const std::string& placement);

 private:
  OperationAnswer MissionList(const std::string& user_id);
  OperationAnswer CollectMission(const std::string& user_id, int mission_id);
  // The change reply; `paid` takes the cost in coins first (refused when short).
  OperationAnswer ChangeMission(const std::string& user_id, int mission_id, bool paid);
  OperationAnswer CollectBonus(const std::string& user_id, int index);
  void PushInfo(const std::string& user_id);

  std::shared_ptr<LobbySetup> lobby_;
  MissionBook& missions_;
  LobbyRewardsOptions options_;
  RealtimeServer* server_ = nullptr;
};

}  // namespace stand_in
