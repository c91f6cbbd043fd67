#pragma once
// The stand-in master's wheel of fortune, per user and for as long as the server runs:
//
//   75 wheel information:  {0: seconds to the free spin (int), 1: the paid spin is offered}
//   69 spin information:   {0: true, 1: free-spin sector, 2: the advert respin is offered,
//                           3: advert-spin sector, 4: bought-spin sector}
//   71 collect:            {0: credited}; then a fresh player-info push (130)
//
// The sectors come from the wheel configuration (wheel.json's text under key 0), drawn by a
// generator seeded with the seed and the user id, so one seed gives the same sectors in every
// run. A collect credits the advert sector when a "_respin" advert was granted since the last
// collect, else the free sector when the free spin is ready (and starts its cooldown), else
// nothing; coins and tickets move the lobby balance, other rewards are only logged. The paid
// spin is offered while the free spin cools down; a bought spin is credited by the purchase.
//
//   stand_in::Wheel wheel(wheel_json_text, seed);
//   wheel.Install(server, lobby);    // before or after Start
//
// Server thread for the operations; the public members may be called from any thread.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

inline constexpr std::uint8_t kWheelInfoOperation = 75;
inline constexpr std::uint8_t kWheelSpinOperation = 69;
inline constexpr std::uint8_t kWheelCollectOperation = 71;
inline constexpr const char* kRespinPlacement = "_respin";

struct WheelReward {
  int type = 0;  // 0 coins, 1 tickets, others only logged
  std::string name;
  int value = 0;
};

struct WheelConfig {
  int cooldown_seconds = 0;
  int multiplier = 1;
  std::string product_id;
  std::vector<std::vector<WheelReward>> sectors;
};

// The configuration in the wheel's JSON text; nothing when it does not read.
std::optional<WheelConfig> ReadWheelConfig(const std::string& json_text);

class Wheel {
 public:
  using Clock = std::chrono::steady_clock;
  Wheel(WheelConfig config, std::uint64_t seed);

  void Install(RealtimeServer& server, std::shared_ptr<LobbySetup> lobby);

  // The answers, for the operations and tests.
  Map Info(const std::string& user_id, Clock::time_point now = Clock::now());
  Map Spin(const std::string& user_id, Clock::time_point now = Clock::now());
  // The rewards credited (empty when nothing was).
  std::vector<WheelReward> Collect(const std::string& user_id,
                                   Clock::time_point now = Clock::now());
  // A rewarded advert for the placement was watched to its end.
  void GrantAdvert(const std::string& user_id, const std::string& placement);
  // The wheel's product was bought: the bought sector's rewards times the multiplier, drawn
  // anew afterwards.
  std::vector<WheelReward> GrantPurchase(const std::string& user_id);
  const WheelConfig& Config() const { return config_; }

 private:
  struct Player {
    std::mt19937 random;
    Clock::time_point free_at{};  // the free spin is ready from then on
    int free_sector = 0;
    int ad_sector = 0;
    int bought_sector = 0;
    bool respin_granted = false;
    bool respin_used = false;  // since the free spin was last collected
  };
  Player& PlayerOf(const std::string& user_id);
  int Draw(Player& player);
  void Credit(const std::string& user_id, const std::vector<WheelReward>& rewards, int times);

  WheelConfig config_;
  std::uint64_t seed_;
  std::mutex mutex_;
  std::map<std::string, Player> players_;
  std::shared_ptr<LobbySetup> lobby_;
};

}  // namespace stand_in
