/*
 * Answers two realtime operations about a player's box of bone sets: one lists the box, its sets
 * and an optional shell table, the other claims the rewards of a completed set.
 * LoadCollectionBoxData turns a JSON file into the fixed data that every player sees, while
 * claimed_ holds per user which sets were claimed, in memory. The handlers and Claimed() take
 * mutex_ before touching claimed_. Install has to run first, since it registers the handlers and
 * stores the server that Claim later pushes through.
 */
#include "stand_in/collection_box.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "stand_in/json_value.h"
#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "collection box";
constexpr std::uint8_t kPlayerInfo = 130;
constexpr std::uint8_t kCollections = 49;
constexpr std::uint8_t kClaim = 54;

// Returns false in every case, so a caller can store the message and leave in one statement. A
// null error pointer just drops the message.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// The type and value fields are required: at() throws when one is missing, and
// LoadCollectionBoxData turns that into an error message. A missing name becomes an empty string.
std::vector<BoxReward> ReadRewards(const nlohmann::json& json) {
  std::vector<BoxReward> rewards;
  for (const auto& reward : json) {
    rewards.push_back({reward.at("type").get<int>(), reward.value("name", std::string()),
                       reward.at("value").get<int>()});
  }
  return rewards;
}

Array RewardRecords(const std::vector<BoxReward>& rewards) {
  Array records;
  for (const auto& reward : rewards) {
    records.push_back(Map{{0, reward.type}, {1, reward.name}, {2, reward.value}});
  }
  return records;
}

int Collected(const BoneSetEntry& set) {
  int collected = 0;
  for (const auto& bone : set.bones) collected += bone.collected ? 1 : 0;
  return collected;
}

}  // namespace

// Builds everything in a local object and moves it to *data only at the end, so a failed load
// leaves the caller's data as it was. Unlike error, data must not be null.
bool LoadCollectionBoxData(const std::filesystem::path& file, CollectionBoxData* data,
                           std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read " + file.string());
  // With exceptions switched off, bad syntax yields a discarded value, which the next check
  // catches before the try block starts.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return Fail(error, file.string() + " is not a JSON object");
  }
  try {
    CollectionBoxData read;
    const auto& box = json.at("box");
    read.address = box.at("address").get<std::string>();
    read.seconds_left = box.value("seconds_left", 0);
    // Stays unset when absent, which is different from 0: Reply then works out the share itself.
    if (box.contains("completion")) read.completion = box.at("completion").get<double>();
    read.rewards = ReadRewards(box.value("rewards", nlohmann::json::array()));
    read.nil_box = box.value("nil", false);
    for (const auto& set : json.value("sets", nlohmann::json::array())) {
      BoneSetEntry entry;
      entry.id = set.at("id").get<int>();
      entry.name = set.value("name", std::string());
      entry.preview = set.value("preview", std::string());
      entry.graphics = set.value("graphics", std::string());
      entry.pile = set.value("pile", std::string());
      entry.claimed = set.value("claimed", false);
      entry.refuse = set.value("refuse", false);
      entry.rewards = ReadRewards(set.value("rewards", nlohmann::json::array()));
      for (const auto& bone : set.at("bones")) {
        const int id = bone.at("id").get<int>();
        // Both ends are allowed, so 0 and 27 load, while 28 or -1 rejects the whole file and not
        // just the one bone.
        if (id < 0 || id > 27) return Fail(error, file.string() + ": a bone id outside 0 to 27");
        entry.bones.push_back({id, bone.value("stars", 0), bone.value("background", 0),
                               bone.value("collected", false)});
      }
      read.sets.push_back(std::move(entry));
    }
    if (json.contains("shell")) {
      auto shell = ValueFromJson(json.at("shell"), error);
      if (!shell || !shell->IsMap()) return Fail(error, file.string() + ": shell is not a table");
      read.shell = *shell->As<Map>();
    }
    *data = std::move(read);
    return true;
  } catch (const std::exception& e) {
    return Fail(error, file.string() + ": " + e.what());
  }
}

CollectionBoxStandIn::CollectionBoxStandIn(CollectionBoxData data,
                                           std::shared_ptr<LobbySetup> lobby)
    : data_(std::move(data)), lobby_(std::move(lobby)) {}

// The handlers capture this, so the object must live for as long as the server may call them.
void CollectionBoxStandIn::Install(RealtimeServer& server) {
  server_ = &server;
  server.SetOperation(kCollections, [this](const OperationContext& c, const Value&) {
    std::lock_guard lock(mutex_);
    OperationAnswer answer;
    // The first request of a user creates an empty set of claims here, which is why even this read
    // needs the lock.
    answer.payload = Reply(claimed_[c.user_id]);
    // Without a shell table of its own the reply carries the shell game's progress.
    if (!data_.shell && shell_progress_) answer.payload.Set(2, shell_progress_(c.user_id));
    return std::optional<OperationAnswer>(std::move(answer));
  });
  server.SetOperation(kClaim,
                      [this](const OperationContext& c, const Value& p) { return Claim(c, p); });
}

std::set<int> CollectionBoxStandIn::Claimed(const std::string& user_id) const {
  std::lock_guard lock(mutex_);
  auto found = claimed_.find(user_id);
  return found == claimed_.end() ? std::set<int>() : found->second;
}

// The box's completion is the data's, else the share of collected bones over every set.
Map CollectionBoxStandIn::Reply(const std::set<int>& claimed) const {
  int bones = 0;
  int collected = 0;
  Array sets;
  for (const auto& set : data_.sets) {
    Array bone_records;
    for (const auto& bone : set.bones) {
      bone_records.push_back(
          Map{{0, bone.stars}, {1, bone.background}, {2, bone.collected}, {3, bone.id}});
    }
    bones += static_cast<int>(set.bones.size());
    collected += Collected(set);
    Map record{{0, std::move(bone_records)},
               {1, set.preview},
               {2, set.graphics},
               {3, Collected(set)},
               {5, set.name},
               {6, set.id},
               {7, set.claimed || claimed.count(set.id) > 0},
               {8, set.pile}};
    // Key 4 is left out entirely for a set without rewards, not sent as an empty array.
    if (!set.rewards.empty()) record.Set(4, RewardRecords(set.rewards));
    sets.push_back(std::move(record));
  }
  Map reply;
  if (data_.nil_box) {
    reply.Set(0, Value());
  } else {
    // The test for zero bones avoids a division by zero, and the cast keeps 4 / 10 from becoming
    // the integer 0.
    const double completion =
        data_.completion.value_or(bones == 0 ? 0.0 : static_cast<double>(collected) / bones);
    reply.Set(0, Map{{0, data_.address},
                     {1, Float32{static_cast<float>(completion)}},
                     {2, RewardRecords(data_.rewards)},
                     {3, data_.seconds_left}});
  }
  reply.Set(1, std::move(sets));
  if (data_.shell) reply.Set(2, *data_.shell);
  return reply;
}

// Decides under the lock, then credits and pushes after releasing it. A refused claim still gets
// an answer, with false under key 0.
std::optional<OperationAnswer> CollectionBoxStandIn::Claim(const OperationContext& context,
                                                           const Value& params) {
  const Map* map = params.AsMap();
  const Value* key = map ? map->Find(0) : nullptr;
  const auto id = key ? key->AsInt() : std::nullopt;
  bool accepted = false;
  std::vector<BoxReward> credit;
  {
    std::lock_guard lock(mutex_);
    auto& claimed = claimed_[context.user_id];
    for (const auto& set : data_.sets) {
      // Without a readable id no set matches, the loop runs out and the claim stays refused.
      if (!id || set.id != *id) continue;
      const bool complete = Collected(set) == static_cast<int>(set.bones.size());
      // The check and the insert happen under one lock, so two claims of the same set by one user
      // cannot both be accepted. A set with no bones counts as complete, since 0 equals 0.
      if (complete && !set.claimed && !set.refuse && claimed.count(set.id) == 0) {
        claimed.insert(set.id);
        accepted = true;
        credit = set.rewards;
      }
      break;
    }
  }
  LogInfo(kChannel, std::string(accepted ? "claimed" : "refused the claim of") + " set " +
                        std::to_string(id.value_or(-1)));
  if (accepted && lobby_) {
    for (const auto& reward : credit) {
      if (reward.type == 0 || reward.type == 1) {
        lobby_->AddToBalance(context.user_id, reward.type, reward.value);
      }
    }
    // Read after the rewards are added, so the pushed player info is fetched with the new balance
    // in place. Without a lobby the claim is still recorded and accepted, but nothing is credited
    // or pushed.
    if (auto info = lobby_->PlayerInfoOf(context.user_id); info && server_ != nullptr) {
      OperationAnswer push;
      push.payload = std::move(*info);
      server_->PushNow(SessionSelector::User(context.user_id, Role::kMaster), kPlayerInfo,
                       std::move(push));
    }
  }
  OperationAnswer answer;
  answer.payload = Map{{0, accepted}, {1, static_cast<int>(id.value_or(0))}};
  return answer;
}

}  // namespace stand_in
