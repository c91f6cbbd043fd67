/*
 * Keeps the lobby's configuration and its players, and serves the server's lobby traffic from
 * them. LoadLobbySetupData fills a LobbySetupData from a folder of JSON files, InstallLobbySetup
 * layers up to two folders and builds a LobbySetup, and Install registers the version check, the
 * fixed replies, the player-info push and the rating operation. Configuration and players sit in
 * one Shared object behind one mutex, which the handlers share with the LobbySetup. A player
 * record first appears when the lobby-joined push is made; until then the methods that take a user
 * id report no player.
 */
#include "stand_in/lobby_setup.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "stand_in/json_value.h"
#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "lobby";
constexpr std::uint8_t kPlayerInfo = 130;
constexpr std::uint8_t kProcessRateUs = 51;

// The set-up replies and the files they are read from.
struct ReplyFile {
  std::uint8_t code;
  const char* file;
};
constexpr ReplyFile kReplyFiles[] = {{145, "settings.json"},
                                     {147, "shop.json"},
                                     {146, "shop_bundles.json"},
                                     {148, "collection_items.json"},
                                     {139, "wheel.json"}};
constexpr const char* kPlayerFile = "player.json";

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

std::string Text(const Map& params, const char* key) {
  const Value* value = params.Find(key);
  return value != nullptr && value->IsString() ? *value->AsString() : std::string();
}

// FNV-1a, so a user keeps the same player id across runs of the stand-in.
std::uint32_t Hash(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  // Bytes are taken as unsigned: sign extension of a plain char above 127 would give other hashes,
  // and so other player ids. The multiplication wraps modulo 2^32, as the algorithm wants.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// {"payload": wire values, "json_texts": {byte key: any JSON, sent as its text}}.
bool ReadReply(const nlohmann::json& json, Map* reply, std::string* error) {
  if (!json.is_object()) return Fail(error, "not a JSON object");
  Map payload;
  if (json.contains("payload")) {
    std::string why;
    std::optional<Value> value = ValueFromJson(json["payload"], &why);
    if (!value || !value->IsMap()) return Fail(error, "payload is not a map: " + why);
    payload = *value->AsMap();
  }
  // A named copy: a temporary in the range expression would end before the loop body.
  const nlohmann::json texts = json.value("json_texts", nlohmann::json::object());
  for (const auto& [key, text] : texts.items()) {
    // Stays at -1 when the name is no number, so the range test below refuses that as well as
    // "300".
    int byte = -1;
    try {
      byte = std::stoi(key);
    } catch (const std::exception&) {
    }
    if (byte < 0 || byte > 255) return Fail(error, "json_texts key '" + key + "' is not a byte");
    // dump writes the value back as JSON text, so an array goes out as a string that its reader
    // has to parse, as PrizesOf does. A key that payload also has is overwritten.
    payload.Set(byte, text.dump());
  }
  *reply = std::move(payload);
  return true;
}

bool ReadPlayer(const nlohmann::json& json, LobbySetupData* data) {
  if (!json.is_object()) return false;
  NewPlayerDefaults& p = data->player;
  // Each field falls back on its current value, so a later folder changes only what its file
  // names; refused_versions is replaced as a whole, not added to. A member of the wrong type
  // throws, which LoadLobbySetupData catches.
  p.coins = json.value("coins", p.coins);
  p.tickets = json.value("tickets", p.tickets);
  p.level = json.value("level", p.level);
  p.exp_to_next_level = json.value("exp_to_next_level", p.exp_to_next_level);
  p.guest_name_prefix = json.value("guest_name_prefix", p.guest_name_prefix);
  p.country = json.value("country", p.country);
  p.bone_skin = json.value("bone_skin", p.bone_skin);
  p.table_background = json.value("table_background", p.table_background);
  p.avatar_frame = json.value("avatar_frame", p.avatar_frame);
  p.four_player_rooms = json.value("four_player_rooms", p.four_player_rooms);
  p.ask_rate_us = json.value("ask_rate_us", p.ask_rate_us);
  data->refused_versions = json.value("refused_versions", data->refused_versions);
  return true;
}

bool ReadFile(const std::filesystem::path& file, nlohmann::json* json, std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read " + file.string());
  *json = nlohmann::json::parse(in, nullptr, false);
  if (json->is_discarded()) return Fail(error, file.string() + " is not valid JSON");
  return true;
}

}  // namespace

// This state can outlive its LobbySetup, because the handlers given to the server hold it by
// shared_ptr. The mutex guards data and players and is not recursive, so code that holds it must
// not call a method that locks it again.
struct LobbySetup::Shared {
  mutable std::mutex mutex;
  LobbySetupData data;
  std::map<std::string, LobbyPlayer> players;  // by user id

  bool Refused(const std::string& version) const {
    std::lock_guard lock(mutex);
    const auto& refused = data.refused_versions;
    return std::find(refused.begin(), refused.end(), version) != refused.end();
  }

  // The player for this session: made at its first sign-in, its name and picture following
  // the social account's on later ones.
  LobbyPlayer PlayerFor(const SessionInfo& session) {
    std::lock_guard lock(mutex);
    const Map& params = session.auth_params;
    const std::string acc_type = Text(params, "acc_type");
    // An absent or non-numeric type gives 0, which is handled below as an account without social
    // data.
    const int type = acc_type == "" ? 0 : std::atoi(acc_type.c_str());
    auto found = players.find(session.user_id);
    if (found == players.end()) {
      LobbyPlayer player;
      // Ids start out in 100000 to 999999: a hash of 1234567 gives 100000 + 334567 = 434567. If
      // another player holds the id, it is counted up to the next free one.
      player.player_id = static_cast<int>(100000 + Hash(session.user_id) % 900000);
      while (std::any_of(players.begin(), players.end(), [&](const auto& entry) {
        return entry.second.player_id == player.player_id;
      })) {
        ++player.player_id;
      }
      char digits[8];
      // The last four digits, with leading zeros: id 120042 and the prefix "Guest" give "Guest
      // 0042".
      std::snprintf(digits, sizeof digits, "%04d", player.player_id % 10000);
      player.name = data.player.guest_name_prefix + " " + digits;
      player.coins = data.player.coins;
      player.tickets = data.player.tickets;
      player.level = data.player.level;
      found = players.emplace(session.user_id, player).first;
    }
    LobbyPlayer& player = found->second;
    player.acc_type = type;
    player.push_id = Text(params, "one_signal");
    player.acc_id = type != 0 ? Text(params, "acc_id") : std::string();
    // Type 0 leaves name and avatar as they are. For other types an empty username keeps the old
    // name, while an empty avatar does replace the old one.
    if (type != 0) {
      const std::string name = Text(params, "username");
      if (!name.empty()) player.name = name;
      player.avatar = Text(params, "avatar");
    }
    return player;
  }
};

bool LoadLobbySetupData(const std::filesystem::path& folder, LobbySetupData* data,
                        std::string* error) {
  try {
    nlohmann::json json;
    const auto player_file = folder / kPlayerFile;
    // Missing files are skipped, here and below, so a folder need hold only what it changes.
    if (std::filesystem::exists(player_file)) {
      if (!ReadFile(player_file, &json, error)) return false;
      if (!ReadPlayer(json, data)) return Fail(error, player_file.string() + ": not an object");
    }
    for (const ReplyFile& reply : kReplyFiles) {
      const auto file = folder / reply.file;
      if (!std::filesystem::exists(file)) continue;
      if (!ReadFile(file, &json, error)) return false;
      std::string why;
      Map payload;
      if (!ReadReply(json, &payload, &why)) return Fail(error, file.string() + ": " + why);
      // Replaces the whole reply from an earlier folder; the two are not merged.
      data->replies[reply.code] = std::move(payload);
    }
    return true;
  } catch (const std::exception& e) {
    return Fail(error, folder.string() + ": " + e.what());
  }
}

LobbySetup::LobbySetup(LobbySetupData data) : shared_(std::make_shared<Shared>()) {
  shared_->data = std::move(data);
}

LobbySetup::~LobbySetup() = default;

void LobbySetup::Install(RealtimeServer& server) {
  std::shared_ptr<Shared> shared = shared_;
  server.SetAuthHandler([shared](const AuthRequest& request) {
    const std::string version = Text(request.params, "version");
    // Only the master role is tested, so a refused version is turned away when the client signs in
    // there.
    if (request.role == Role::kMaster && shared->Refused(version)) {
      LogInfo(kChannel, "refusing client version " + version);
      return AuthDecision::Refuse(kCustomAuthFailed, kVersionNotAllowed);
    }
    return AuthDecision::Accept();
  });
  // A copy, so that its payloads can be moved out while SetupReply keeps reading the originals,
  // and so that the lock is not held during calls into the server.
  std::map<std::uint8_t, Map> replies;
  {
    std::lock_guard lock(shared->mutex);
    replies = shared->data.replies;
  }
  for (auto& [code, payload] : replies) {
    OperationAnswer answer;
    answer.payload = std::move(payload);
    server.SetOperationAnswer(code, std::move(answer));
  }
  Push push;
  push.trigger = PushTrigger::kLobbyJoined;
  push.role = Role::kMaster;
  push.code = kPlayerInfo;
  push.make = [shared](const SessionInfo& session) {
    // PlayerFor takes and releases the lock itself, so it has to be called before the lock for the
    // defaults is taken; calling it with the lock held would deadlock.
    const LobbyPlayer player = shared->PlayerFor(session);
    NewPlayerDefaults defaults;
    {
      std::lock_guard lock(shared->mutex);
      defaults = shared->data.player;
    }
    OperationAnswer answer;
    answer.payload = PlayerInfo(player, defaults);
    return std::optional<OperationAnswer>(std::move(answer));
  };
  server.AddPush(std::move(push));
  // The rating: kept for the player (0 closed, 1, 3 or 5), no answer.
  server.SetOperation(kProcessRateUs,
                      [shared](const OperationContext& context, const Value& params) {
                        const Map* map = params.AsMap();
                        // A missing or non-integer rating counts as 0, closed. PlayerInfo sets its
                        // key 15 only while the rating is below 0, so closing the question ends
                        // the asking just as a rating does.
                        const auto rate = map != nullptr ? IntegerAt(*map, 0) : std::nullopt;
                        std::lock_guard lock(shared->mutex);
                        auto found = shared->players.find(context.user_id);
                        if (found != shared->players.end())
                          found->second.rating = rate ? static_cast<int>(*rate) : 0;
                        return std::optional<OperationAnswer>();
                      });
}

void LobbySetup::RefuseVersion(const std::string& version) {
  std::lock_guard lock(shared_->mutex);
  shared_->data.refused_versions.push_back(version);
}

void LobbySetup::AllowVersion(const std::string& version) {
  std::lock_guard lock(shared_->mutex);
  auto& refused = shared_->data.refused_versions;
  refused.erase(std::remove(refused.begin(), refused.end(), version), refused.end());
}

std::optional<LobbyPlayer> LobbySetup::Player(const std::string& user_id) const {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->players.find(user_id);
  if (found == shared_->players.end()) return std::nullopt;
  return found->second;
}

std::vector<std::pair<std::string, LobbyPlayer>> LobbySetup::Players() const {
  std::lock_guard lock(shared_->mutex);
  return {shared_->players.begin(), shared_->players.end()};
}

bool LobbySetup::AddToBalance(const std::string& user_id, int currency, int amount) {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->players.find(user_id);
  if (found == shared_->players.end()) return false;
  int& balance = currency == 1 ? found->second.tickets : found->second.coins;
  // A balance stops at 0: 30 with an amount of -50 becomes 0, and the call still returns true. A
  // caller that needs the full price paid has to check the balance first, as ChangeMission does.
  balance = std::max(0, balance + amount);
  return true;
}

// Runs change on the live record with the lock held, so a test and an update inside it are one
// step. The callback must not call back into this LobbySetup, since the lock is not recursive, nor
// keep the reference after it returns.
bool LobbySetup::Change(const std::string& user_id,
                        const std::function<void(LobbyPlayer&)>& change) {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->players.find(user_id);
  if (found == shared_->players.end()) return false;
  change(found->second);
  return true;
}

bool LobbySetup::SetLook(const std::string& user_id, LookSlot slot, const std::string& name) {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->players.find(user_id);
  if (found == shared_->players.end()) return false;
  LobbyPlayer& player = found->second;
  (slot == LookSlot::kBoneSkin          ? player.bone_skin
   : slot == LookSlot::kTableBackground ? player.table_background
                                        : player.avatar_frame) = name;
  return true;
}

std::optional<Map> LobbySetup::SetupReply(std::uint8_t code) const {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->data.replies.find(code);
  if (found == shared_->data.replies.end()) return std::nullopt;
  return found->second;
}

std::optional<Map> LobbySetup::PlayerInfoOf(const std::string& user_id) const {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->players.find(user_id);
  if (found == shared_->players.end()) return std::nullopt;
  // PlayerInfo takes no lock itself, so it can run here with the lock held.
  return PlayerInfo(found->second, shared_->data.player);
}

Map LobbySetup::PlayerInfo(const LobbyPlayer& player, const NewPlayerDefaults& defaults) {
  // Integers as 32-bit ints and arrays as int arrays: the client reads them at exactly
  // these types.
  const auto i32 = [](int value) { return Value::I32(value); };
  Map info;
  info.Set(1, i32(player.coins));
  info.Set(2, i32(player.tickets));
  info.Set(3, IntArray{{player.level, 0, defaults.exp_to_next_level}});
  info.Set(4, player.name);
  info.Set(5, player.avatar);
  info.Set(6, i32(player.acc_type));
  // Seconds until each reward may be taken again (0: ready), rounded up.
  const auto now = std::chrono::steady_clock::now();
  const auto left = [now](std::chrono::steady_clock::time_point ready) {
    if (ready <= now) return 0;
    // With 1.2 seconds to go this gives 2, so 0 is sent only once the reward is ready.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(ready - now).count());
  };
  info.Set(7, i32(left(player.bonus_ready)));
  info.Set(8, i32(left(player.free_ready)));
  info.Set(9, i32(player.free_level));
  info.Set(10, i32(86400));
  // An empty own choice means none was made, and the default from the set-up data is shown.
  const auto look = [](const std::string& own, const std::string& fallback) {
    return own.empty() ? fallback : own;
  };
  info.Set(11, Map{{0, look(player.bone_skin, defaults.bone_skin)},
                   {1, look(player.table_background, defaults.table_background)},
                   {2, look(player.avatar_frame, defaults.avatar_frame)}});
  info.Set(12, i32(0));
  info.Set(13, Map{{0, IntArray{{0, 0}}}, {1, IntArray{{0, 0}}}});
  info.Set(14, i32(player.player_id));
  info.Set(15, defaults.ask_rate_us && player.rating < 0);
  info.Set(16, Map{{0, i32(0)}, {1, i32(0)}});
  info.Set(17, defaults.four_player_rooms || player.four_players);
  info.Set(18, player.boost);
  info.Set(20, defaults.country);
  info.Set(21, i32(left(player.vip_bonus_ready)));
  return info;
}

void SetRemoteAssetLocation(LobbySetupData* data, const std::string& location) {
  // Has to run before a LobbySetup takes the data: Install copies the replies to the server once,
  // so a later change would not arrive there. If no settings file was loaded, this creates reply
  // 145 with key 0 alone.
  data->replies[145].Set(0, location);
}

std::shared_ptr<LobbySetup> InstallLobbySetup(RealtimeServer& server,
                                              const std::filesystem::path& built_in_folder,
                                              const std::filesystem::path& data_dir,
                                              const std::string& asset_location) {
  LobbySetupData data;
  std::string error;
  // The built-in folder goes first, so that data_dir overrides it. An empty data_dir is skipped,
  // and the first failure ends the set-up with its message.
  if (!LoadLobbySetupData(built_in_folder, &data, &error) ||
      (!data_dir.empty() && !LoadLobbySetupData(data_dir, &data, &error))) {
    std::fprintf(stderr, "stand-in: %s\n", error.c_str());
    return nullptr;
  }
  // Done after both folders, so the given location wins over a key 0 from a settings file.
  if (!asset_location.empty()) SetRemoteAssetLocation(&data, asset_location);
  auto setup = std::make_shared<LobbySetup>(std::move(data));
  setup->Install(server);
  return setup;
}

}  // namespace stand_in
