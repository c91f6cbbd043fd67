#pragma once
// The missions of the game rooms: a small table from the data file (a key, a target, an icon,
// optionally a variant the games must be of) and each user's progress, counted in memory for
// as long as the server runs. A finished game moves every matching mission of a person one step
// and yields the quest-progress reports the room sends that person (room event 10, action 19).
//
//   MissionBook book(missions);
//   for (const QuestReport& report : book.CountGame(user_id, Variant::kDraw)) ...
//
// Server thread only (the game rooms' plug-ins); the content builder is a plain function.

#include <map>
#include <optional>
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
};

// One mission's step for one user.
struct QuestReport {
  Mission mission;
  int previous = 0;
  int current = 0;
};

class MissionBook {
 public:
  explicit MissionBook(std::vector<Mission> missions = {});

  // Counts one finished game of `variant` for the user. A mission already at its target
  // stays there and reports nothing more.
  std::vector<QuestReport> CountGame(const std::string& user_id, Variant variant);
  int Progress(const std::string& user_id, const std::string& mission_key) const;
  const std::vector<Mission>& Missions() const { return missions_; }

 private:
  std::vector<Mission> missions_;
  std::map<std::string, std::map<std::string, int>> progress_;  // user id, mission key: games
};

// Action 19 of room event 10.
inline constexpr int kQuestProgressAction = 19;
// The mode number the client's mission texts read: draw 0, block 1, muggins 2 (the texts call
// it "fives"), kozel 3; kozel in pairs has no number of its own and reads as kozel.
int MissionModeNumber(Variant variant);
// The content of room event 10 with the quest progress: {0: 19, 1: {0: key, 1: {0: target
// [, 1: mode]}, 2: icon, 3: current, 4: previous}}.
Value QuestProgressContent(const QuestReport& report);

}  // namespace stand_in
