#pragma once
// What the stand-in master does for the seasonal collection box: operation 49 answers the
// season's box (key 0), its bone sets (key 1) and, when the data has it, the shell-game
// progress (key 2); operation 54 claims a complete set once and credits its coin and ticket
// rewards (followed by a fresh player-info push). Each player's claims are kept from their
// first request. docs/stand_in.md gives the payloads and the data file.
//
//   stand_in::CollectionBoxData data;
//   stand_in::LoadCollectionBoxData(file, &data, &error);
//   auto box = std::make_shared<stand_in::CollectionBoxStandIn>(data, lobby_setup);
//   box->Install(server);
//
// Handlers run on the server thread; the public members may be called from any thread.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

struct BoxReward {
  int type = 0;  // 0 coins, 1 tickets, others items
  std::string name;
  int value = 0;
};

struct SetBone {
  int id = 0;  // 0 to 27
  int stars = 0;
  int background = 0;
  bool collected = false;
};

struct BoneSetEntry {
  int id = 0;
  std::string name;  // the set's localisation term
  std::string preview;
  std::string graphics;
  std::string pile;
  std::vector<SetBone> bones;
  std::vector<BoxReward> rewards;
  bool claimed = false;
  bool refuse = false;  // claims of this set are refused (for tests of the client's revert)
};

struct CollectionBoxData {
  std::string address = "Boxes/box_s1";  // prefix + "box_s" + season
  int seconds_left = 0;
  std::optional<double> completion;  // else the share of collected bones over every set
  std::vector<BoxReward> rewards;
  std::vector<BoneSetEntry> sets;
  std::optional<Map> shell;  // key 2 as it is written, when given
  bool nil_box = false;      // key 0 nil: the season is over
};

// Reads collection_box.json (docs/stand_in.md): false, with *error set, when it cannot be read.
bool LoadCollectionBoxData(const std::filesystem::path& file, CollectionBoxData* data,
                           std::string* error);

class CollectionBoxStandIn {
 public:
  CollectionBoxStandIn(CollectionBoxData data, std::shared_ptr<LobbySetup> lobby);
  CollectionBoxStandIn(const CollectionBoxStandIn&) = delete;
  CollectionBoxStandIn& operator=(const CollectionBoxStandIn&) = delete;

  void Install(RealtimeServer& server);
  // Key 2 of the reply for a user when the data gives no shell table (the shell game's
  // progress); called under the box's lock, so it must not call back into the box.
  void SetShellProgress(std::function<Map(const std::string& user_id)> progress) {
    shell_progress_ = std::move(progress);
  }

  // The ids of the sets the player has claimed.
  std::set<int> Claimed(const std::string& user_id) const;

 private:
  Map Reply(const std::set<int>& claimed) const;
  std::optional<OperationAnswer> Claim(const OperationContext& context, const Value& params);

  CollectionBoxData data_;
  std::shared_ptr<LobbySetup> lobby_;
  RealtimeServer* server_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, std::set<int>> claimed_;  // by user id
  std::function<Map(const std::string&)> shell_progress_;
};

}  // namespace stand_in
