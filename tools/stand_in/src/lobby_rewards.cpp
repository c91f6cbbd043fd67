/*
 * Pays out lobby rewards: daily missions, the daily bonus and prizes for watched adverts. Install
 * registers the four operations, whose handlers each call one method, with an id from the
 * parameters where one is needed; AdvertGranted is the entry for adverts and sends its results as
 * pushes. Balances and waiting times live in LobbySetup, missions in MissionBook, and the prize
 * tables come from the settings reply. PushInfo sends the player's current figures, so it has to
 * run after the balance has changed.
 */
#include "stand_in/lobby_rewards.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "rewards";
constexpr const char* kFreePlacement = "_free";
constexpr const char* kRerollPlacement = "_reroll_";
constexpr std::uint8_t kSettings = 145;

struct Prize {
  int type = 0;  // 0 coins, 1 tickets; anything else is not credited
  int value = 0;
  bool vip = false;
};

// A JSON text of the settings reply, as an array of prizes with the given field names.
std::vector<Prize> PrizesOf(const Map& settings, int key, const char* type, const char* value,
                            const char* vip) {
  std::vector<Prize> prizes;
  const Value* text = settings.Find(key);
  // A reply without this key, or with something other than text there, gives no prizes, which the
  // callers treat as nothing to pay.
  if (text == nullptr || !text->IsString()) return prizes;
  // Parsing without exceptions turns bad text into a discarded value, which the array test
  // rejects.
  const auto json = nlohmann::json::parse(*text->AsString(), nullptr, false);
  if (!json.is_array()) return prizes;
  for (const auto& item : json) {
    if (!item.is_object()) continue;
    prizes.push_back(
        {item.value(type, 0), item.value(value, 0), vip != nullptr && item.value(vip, false)});
  }
  return prizes;
}

// Reads key 0. An id of 0 is valid and differs from none: the handlers test whether the optional
// holds a value, so CollectBonus does get index 0.
std::optional<int> IdIn(const Value& params) {
  const Map* map = params.AsMap();
  if (map == nullptr) return std::nullopt;
  const auto id = IntegerAt(*map, 0);
  if (!id) return std::nullopt;
  return static_cast<int>(*id);
}

OperationAnswer Refused(Map payload = {}) {
  // Set last, so a payload passed in cannot turn a refusal into a success.
  payload.Set(0, false);
  OperationAnswer answer;
  answer.payload = std::move(payload);
  return answer;
}

}  // namespace

LobbyRewards::LobbyRewards(std::shared_ptr<LobbySetup> lobby, MissionBook& missions,
                           LobbyRewardsOptions options)
    : lobby_(std::move(lobby)), missions_(missions), options_(options) {}

void LobbyRewards::Install(RealtimeServer& server) {
  // Kept for the pushes; until it is set, PushInfo and reroll adverts do nothing. The handlers
  // below capture this, so the object must outlive the server's use of them.
  server_ = &server;
  server.SetOperation(kGetDailyMissions, [this](const OperationContext& context, const Value&) {
    return std::optional<OperationAnswer>(MissionList(context.user_id));
  });
  server.SetOperation(kCollectDailyMission, [this](const OperationContext& context,
                                                   const Value& params) {
    const auto id = IdIn(params);
    return std::optional<OperationAnswer>(id ? CollectMission(context.user_id, *id) : Refused());
  });
  server.SetOperation(
      kChangeDailyMission, [this](const OperationContext& context, const Value& params) {
        const auto id = IdIn(params);
        return std::optional<OperationAnswer>(id ? ChangeMission(context.user_id, *id, true)
                                                 : Refused());
      });
  server.SetOperation(
      kCollectDailyBonus, [this](const OperationContext& context, const Value& params) {
        const auto index = IdIn(params);
        return std::optional<OperationAnswer>(index ? CollectBonus(context.user_id, *index)
                                                    : Refused());
      });
}

OperationAnswer LobbyRewards::MissionList(const std::string& user_id) {
  Array records;
  for (const ListedMission& listed : missions_.ListFor(user_id)) {
    records.push_back(DailyMissionRecord(listed));
  }
  OperationAnswer answer;
  answer.payload.Set(0, std::move(records));
  answer.payload.Set(2, options_.change_available);
  answer.payload.Set(3, options_.change_currency);
  answer.payload.Set(4, options_.change_cost);
  return answer;
}

OperationAnswer LobbyRewards::CollectMission(const std::string& user_id, int mission_id) {
  const std::optional<Mission> mission = missions_.Collect(user_id, mission_id);
  if (!mission) return Refused();
  // AddToBalance takes anything but 1 as coins, so without this test a reward of type 2 would be
  // paid in coins. The answer is a success either way.
  if (mission->reward_type == 0 || mission->reward_type == 1) {
    lobby_->AddToBalance(user_id, mission->reward_type, mission->reward_value);
  }
  LogInfo(kChannel, user_id + " collected mission " + std::to_string(mission_id));
  PushInfo(user_id);
  OperationAnswer answer;
  answer.payload = Map{{0, true}, {1, Value::I32(mission_id)}};
  return answer;
}

// Swaps a mission, for coins when paid is set. The price is checked first but taken only once
// Change has given a new mission, so a refused swap costs nothing: with 500 coins and a cost of
// 100, success leaves 400.
OperationAnswer LobbyRewards::ChangeMission(const std::string& user_id, int mission_id, bool paid) {
  if (!options_.change_available) return Refused();
  if (paid) {
    // The numberings differ: a change_currency of 1 is paid in coins, for which AddToBalance takes
    // 0.
    if (options_.change_currency != 1) return Refused();
    const auto player = lobby_->Player(user_id);
    if (!player || player->coins < options_.change_cost) return Refused();
  }
  const std::optional<ListedMission> fresh = missions_.Change(user_id, mission_id);
  if (!fresh) return Refused();
  if (paid) {
    lobby_->AddToBalance(user_id, 0, -options_.change_cost);
    PushInfo(user_id);
  }
  Map record = DailyMissionRecord(*fresh);
  record.Set(9, options_.change_available);
  record.Set(10, options_.change_currency);
  record.Set(11, options_.change_cost);
  OperationAnswer answer;
  answer.payload = Map{{0, true}, {1, Value::I32(mission_id)}, {2, std::move(record)}};
  return answer;
}

OperationAnswer LobbyRewards::CollectBonus(const std::string& user_id, int index) {
  const auto prizes =
      PrizesOf(lobby_->SetupReply(kSettings).value_or(Map()), 5, "RewardType", "Value", nullptr);
  const auto player = lobby_->Player(user_id);
  // The VIP row needs VIP time, which the stand-in's players never have.
  if (!player || index != 0 || prizes.empty()) return Refused();
  const auto now = std::chrono::steady_clock::now();
  bool credited = false;
  // Testing the wait and paying happen in one Change call, under LobbySetup's lock, so two
  // requests at once cannot both collect. The prizes are read beforehand because SetupReply takes
  // the same lock.
  lobby_->Change(user_id, [&](LobbyPlayer& p) {
    if (p.bonus_ready > now) return;
    p.bonus_ready = now + options_.bonus_period;
    if (prizes[0].type == 0) p.coins += prizes[0].value;
    if (prizes[0].type == 1) p.tickets += prizes[0].value;
    credited = true;
  });
  if (!credited) return Refused();
  PushInfo(user_id);
  OperationAnswer answer;
  answer.payload = Map{{0, true},
                       {1, Value::I32(index)},
                       {3, Value::I32(static_cast<int>(options_.bonus_period.count()))}};
  return answer;
}

void LobbyRewards::AdvertGranted(const std::string& user_id, const std::string& placement) {
  if (placement == kFreePlacement) {
    const auto rungs = PrizesOf(lobby_->SetupReply(kSettings).value_or(Map()), 3, "reward_type",
                                "reward_value", "vip");
    const auto now = std::chrono::steady_clock::now();
    bool credited = false;
    lobby_->Change(user_id, [&](LobbyPlayer& p) {
      // free_level is the index of the next rung to pay. With three rungs of which the last is
      // VIP, levels 0 and 1 pay and the level then stays at 2.
      if (p.free_ready > now || p.free_level < 0 ||
          p.free_level >= static_cast<int>(rungs.size()) ||
          rungs[static_cast<std::size_t>(p.free_level)].vip) {
        return;
      }
      const Prize& rung = rungs[static_cast<std::size_t>(p.free_level)];
      if (rung.type == 0) p.coins += rung.value;
      if (rung.type == 1) p.tickets += rung.value;
      ++p.free_level;
      p.free_ready = now + options_.free_period;
      credited = true;
    });
    if (credited) PushInfo(user_id);
    return;
  }
  const std::string prefix(kRerollPlacement);
  // The outcome of a reroll goes out only as a push, so without a server the mission is left as it
  // is.
  if (placement.rfind(prefix, 0) != 0 || server_ == nullptr) return;
  int mission_id = 0;
  try {
    // "_reroll_12" gives 12; text that is no number, or a number too large for an int, throws.
    mission_id = std::stoi(placement.substr(prefix.size()));
  } catch (const std::exception&) {
    LogWarning(kChannel, "advert placement " + placement + " names no mission");
    return;
  }
  // The change reply the client did not ask for: the advert paid for it.
  server_->PushNow(SessionSelector::User(user_id, Role::kMaster), kChangeDailyMission,
                   ChangeMission(user_id, mission_id, false));
}

void LobbyRewards::PushInfo(const std::string& user_id) {
  if (server_ == nullptr) return;
  // No record exists until the user has joined the lobby, so there may be nothing to send.
  const auto info = lobby_->PlayerInfoOf(user_id);
  if (!info) return;
  OperationAnswer answer;
  answer.payload = *info;
  server_->PushNow(SessionSelector::User(user_id, Role::kMaster), kPlayerInfoPush,
                   std::move(answer));
}

}  // namespace stand_in
