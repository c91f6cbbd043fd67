#pragma once
// The missions of the game rooms and the lobby's daily missions: a small table from the data
// file (an id, a key, a target, an icon, optionally a variant the games must be of, a reward,
// VIP only, spare) and each user's list and progress, kept in memory for as long as the server
// runs. A user's list starts as the missions not marked spare; a change puts the first spare
// the user has not had in the place of one. A finished game moves every matching listed
// mission of a person one step and yields the quest-progress reports the room sends that
// person (room event 10, action 19).
//
//   MissionBook book(missions);
//   for (const QuestReport& report : book.CountGame(user_id, Variant::kDraw)) ...
//
// Any thread (one lock inside); the content builders are plain functions.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/referee.h"
#include "stand_in/value.h"

namespace stand_in {

struct Mission {
  std::string key;                 // the client shows the term "missions/" + key
  int target = 1;                  // games to play; also the text's first argument
  std::string icon;                // the icon's address
  std::optional<Variant> variant;  // only games of this variant count; any when unset
  int id = 0;                      // the daily missions' id; unique in the data file
  int reward_type = 0;             // 0 coins, 1 tickets
  int reward_value = 100;
  bool vip = false;
  bool spare = false;  // listed only in place of a changed mission
};

// One mission's step for one user.
struct QuestReport {
  Mission mission;
  int previous = 0;
  int current = 0;
};

// A listed mission with the user's state.
struct ListedMission {
  Mission mission;
  int progress = 0;
  bool collected = false;
};

class MissionBook {
 public:
  explicit MissionBook(std::vector<Mission> missions = {});
  MissionBook(MissionBook&& other) noexcept;
  MissionBook& operator=(MissionBook&& other) noexcept;

  // Counts one finished game of `variant` for the user. A mission already at its target
  // stays there and reports nothing more.
  std::vector<QuestReport> CountGame(const std::string& user_id, Variant variant);
  int Progress(const std::string& user_id, const std::string& mission_key) const;
  std::vector<Mission> Missions() const;

  // The user's daily missions in order.
  std::vector<ListedMission> ListFor(const std::string& user_id);
  // Marks a listed, completed and not yet collected mission collected; its reward, else
  // nothing.
  std::optional<Mission> Collect(const std::string& user_id, int mission_id);
  // Puts the first spare the user has not had in the place of a listed mission; the new one,
  // else nothing (no such mission, or no spare left).
  std::optional<ListedMission> Change(const std::string& user_id, int mission_id);

 private:
  struct UserList {
    std::vector<std::size_t> listed;  // indexes into missions_
    std::set<std::size_t> had;
    std::set<int> collected;  // mission ids
  };
  UserList& ListOf(const std::string& user_id);
  int ProgressLocked(const std::string& user_id, const std::string& mission_key) const;

  std::unique_ptr<std::mutex> mutex_ = std::make_unique<std::mutex>();
  std::vector<Mission> missions_;
  std::map<std::string, std::map<std::string, int>> progress_;  // user id, mission key: games
  std::map<std::string, UserList> lists_;                       // by user id
};

// Action 19 of room event 10.
inline constexpr int kQuestProgressAction = 19;
// The mode number the client's mission texts read: draw 0, block 1, muggins 2 (the texts call
// it "fives"), kozel 3; kozel in pairs has no number of its own and reads as kozel.
int MissionModeNumber(Variant variant);
// The content of room event 10 with the quest progress: {0: 19, 1: {0: key, 1: {0: target
// [, 1: mode]}, 2: icon, 3: current, 4: previous}}.
Value QuestProgressContent(const QuestReport& report);
// A daily-mission record as the client reads it: {0: id, 1: key, 2: {0: target [, 1: mode]},
// 3: icon, 4: progress, 5: state (1 completed, 2 collected, 0 in progress), 6: vip, 7: reward
// type, 8: reward}, every integer a 32-bit int.
Map DailyMissionRecord(const ListedMission& listed);

}  // namespace stand_in
