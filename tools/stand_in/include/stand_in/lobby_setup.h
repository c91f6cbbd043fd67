#pragma once
// What the stand-in master does around the lobby: the player-info push (custom operation 130)
// once a session has joined the lobby, built from the session's sign-in parameters, and the
// answers to the set-up requests the client sends after it: settings 145, shop 147, shop
// bundles 146, collection-items configuration 148 and wheel configuration 139 (the chat set-up
// 58 is the game rooms'). It also refuses sign-ins of listed client versions with the text
// "Version not allowed".
//
//   stand_in::LobbySetupData data;
//   stand_in::LoadLobbySetupData(folder, &data, &error);   // or build it in a test
//   stand_in::LobbySetup setup(std::move(data));
//   setup.Install(server);   // before or after Start; once per server
//
// Everything it hands the server runs on the server thread; the public members may be called
// from any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/realtime_server.h"

namespace stand_in {

// The refusal text the client recognises as "update the client".
inline constexpr const char* kVersionNotAllowed = "Version not allowed";
// The return code of a refused custom authentication.
inline constexpr std::int16_t kCustomAuthFailed = 32755;

// A new player's profile before it has played.
struct NewPlayerDefaults {
  int coins = 5000;
  int tickets = 10;
  int level = 1;
  int exp_to_next_level = 100;
  std::string guest_name_prefix = "Guest";
  std::string country = "US";
  std::string bone_skin;
  std::string table_background;
  std::string avatar_frame;
  bool four_player_rooms = false;
  // Whether the player info asks a player for a rating (key 15) until the rating arrives.
  bool ask_rate_us = false;
};

struct LobbySetupData {
  NewPlayerDefaults player;
  // Each set-up reply's payload by operation code (145, 147, 146, 148, 139).
  std::map<std::uint8_t, Map> replies;
  // Sign-ins whose "version" parameter is listed are refused with kVersionNotAllowed.
  std::vector<std::string> refused_versions;
};

// The player as the stand-in keeps it between sessions of one run, by user id.
struct LobbyPlayer {
  int player_id = 0;
  std::string name;
  std::string avatar;
  int acc_type = 0;
  std::string acc_id;  // the account's id on its social network ("" for a guest)
  int coins = 0;
  int tickets = 0;
  int level = 1;
  std::string push_id;  // the "one_signal" parameter of the latest sign-in ("" when none)
  // The rewards' clocks: when the daily bonus, the VIP bonus and the next free-rewards rung may
  // be taken (a time passed: now), and the current rung.
  std::chrono::steady_clock::time_point bonus_ready{};
  std::chrono::steady_clock::time_point vip_bonus_ready{};
  std::chrono::steady_clock::time_point free_ready{};
  int free_level = 0;
  // Unlocked by adverts: the four-player rooms (player-info key 17) and the boost (key 18).
  bool four_players = false;
  bool boost = false;
  // The rating of operation 51 has arrived (-1: not yet); the info stops asking for one.
  int rating = -1;
  // The equipped look; empty: player.json's.
  std::string bone_skin;
  std::string table_background;
  std::string avatar_frame;
};

// The look a player equips, as player-info key 11 orders it.
enum class LookSlot { kBoneSkin = 0, kTableBackground = 1, kAvatarFrame = 2 };

// Reads the set-up files of `folder` (docs/stand_in.md shows their shapes): player.json,
// settings.json, shop.json, shop_bundles.json, collection_items.json, wheel.json. A missing
// file leaves its part as it is in *data; an unreadable one is an error (false, *error set).
bool LoadLobbySetupData(const std::filesystem::path& folder, LobbySetupData* data,
                        std::string* error);

class LobbySetup {
 public:
  explicit LobbySetup(LobbySetupData data);
  ~LobbySetup();
  LobbySetup(const LobbySetup&) = delete;
  LobbySetup& operator=(const LobbySetup&) = delete;

  // Sets the authentication handler, the set-up operations and the player-info push.
  void Install(RealtimeServer& server);

  // Any thread. Refuses (or again accepts) sign-ins of this client version.
  void RefuseVersion(const std::string& version);
  void AllowVersion(const std::string& version);
  // Any thread. The player the stand-in made for this user id, if any.
  std::optional<LobbyPlayer> Player(const std::string& user_id) const;
  // Any thread. Every player made so far, with its user id.
  std::vector<std::pair<std::string, LobbyPlayer>> Players() const;
  // Any thread. Moves a known player's coins (currency 0) or tickets (1) by `amount`, never
  // below zero; the next player-info push carries it. False for an unknown user id.
  bool AddToBalance(const std::string& user_id, int currency, int amount);
  // Any thread. Changes a known player; false for an unknown user id.
  bool Change(const std::string& user_id, const std::function<void(LobbyPlayer&)>& change);
  // Any thread. A known player's player-info payload as the lobby join pushes it.
  std::optional<Map> PlayerInfoOf(const std::string& user_id) const;

  // Any thread. Equips `name` in a known player's look slot; false for an unknown user id.
  bool SetLook(const std::string& user_id, LookSlot slot, const std::string& name);

  // Any thread. The set-up reply of the operation (139: the wheel), if there is one.
  std::optional<Map> SetupReply(std::uint8_t code) const;
  // The player-info payload for a player (byte keys 1 to 21).
  static Map PlayerInfo(const LobbyPlayer& player, const NewPlayerDefaults& defaults);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// The settings reply (145) names `location` as the remote-asset location (byte key 0), e.g.
// a running WebService's AssetLocation().
void SetRemoteAssetLocation(LobbySetupData* data, const std::string& location);

// For the executable: the set-up files of `built_in_folder`, each replaced by a file of the
// same name in `data_dir` (may be empty), installed on `server`; a non-empty
// `asset_location` replaces the settings reply's remote-asset location. The installed set-up
// (for its players), or nullptr, with the reason on stderr, when a file cannot be read.
std::shared_ptr<LobbySetup> InstallLobbySetup(RealtimeServer& server,
                                              const std::filesystem::path& built_in_folder,
                                              const std::filesystem::path& data_dir,
                                              const std::string& asset_location = "");

}  // namespace stand_in
