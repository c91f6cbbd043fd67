#pragma once
// The whole stand-in as the executable runs it: the web service (remote assets, avatars,
// store, payments, links, account deletion), the real-time server with the game rooms and
// their bots, the lobby set-up (sign-in, settings, players), the play-for-advert answer and a
// data folder's realtime.json. Tests that drive the whole client start the same thing.
//
//   StandInServersOptions options;
//   options.built_in_folder = STAND_IN_DATA_DIR;  // tools/stand_in/data
//   StandInServers servers;
//   servers.Start(options, &error);
//   client: --server 127.0.0.1:servers.Realtime().MasterPort() --web-service
//   servers.Web().BaseUrl()
//
// An advert reward (a network's reward call, or an advert-reward receipt) grants what its
// placement grants (advert_rewards.h) and pushes the player a fresh player-info reply at once.
// A granted VIP receipt adds its product's length (the shop settings' "duration_type": a week,
// 30 days or 365 days) to the player's VIP time and pushes it the same way.
//
// Custom operation 67 (an external sign-in code) queues an "auth" push with a six-digit code in
// the web service's push box for the push user id the session signed in with.
//
// Thread safety: Start and Stop from one thread; the servers answer on their own threads.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "stand_in/collection.h"
#include "stand_in/collection_box.h"
#include "stand_in/daily_chest.h"
#include "stand_in/friends_book.h"
#include "stand_in/game_rooms.h"
#include "stand_in/inventory.h"
#include "stand_in/lobby_rewards.h"
#include "stand_in/lobby_setup.h"
#include "stand_in/play_for_ad.h"
#include "stand_in/realtime_server.h"
#include "stand_in/shell_game.h"
#include "stand_in/tournaments.h"
#include "stand_in/web_service.h"
#include "stand_in/wheel.h"

namespace stand_in {

struct StandInServersOptions {
  RealtimeServerOptions realtime;
  GameRoomOptions game;
  WebServiceOptions web;  // host and advertised host are the real-time server's
  // The built-in set-up files (tools/stand_in/data), each replaced by a file of the same name
  // in `data_dir` when it has one.
  std::filesystem::path built_in_folder;
  std::filesystem::path data_dir;
  // Serve the web service over HTTPS with a self-signed certificate written here (empty: the
  // web options' own certificate, else plain HTTP).
  std::filesystem::path tls_dir;
  // The tournaments' clock; steady_clock::now when empty (a test moves time by hand).
  std::function<std::chrono::steady_clock::time_point()> tournaments_clock;
};

class StandInServers {
 public:
  StandInServers();
  ~StandInServers();
  StandInServers(const StandInServers&) = delete;
  StandInServers& operator=(const StandInServers&) = delete;

  // Loads the set-up, starts the web service and then the real-time server. False, with
  // *error set, when a file cannot be read or a listener cannot bind.
  bool Start(StandInServersOptions options, std::string* error);
  // Stops both. Idempotent; the destructor does it too.
  void Stop();
  // Stops the real-time server (when it runs) and starts it again on the ports it had, with
  // the same set-up, rooms and missions; a test's server that went away and came back. False,
  // with *error set, before Start or when a port cannot be bound again.
  bool RestartRealtime(std::string* error);

  RealtimeServer& Realtime() { return realtime_; }
  WebService& Web() { return web_; }
  GameRooms& Rooms() { return *rooms_; }
  // The lobby's players (sign-in accounts and their balances); null before Start.
  std::shared_ptr<LobbySetup> Lobby() const;
  // The tournaments of tournaments.json (null before Start).
  std::shared_ptr<TournamentBook> Tournaments() const { return tournaments_; }
  // The friends between the lobby's players; null before Start.
  std::shared_ptr<FriendsBook> Friends() const { return friends_; }
  // The players' inventories; null before Start.
  std::shared_ptr<InventoryStandIn> Inventory() const;
  std::shared_ptr<CollectionStandIn> Collection() const;
  std::shared_ptr<CollectionBoxStandIn> CollectionBox() const;
  // The wheel of fortune; null before Start or when the set-up has no readable wheel.
  std::shared_ptr<Wheel> WheelOfFortune() const;
  // A person's finished game for the daily chests, as the game rooms count it: pushes 74 when
  // it unlocks a chest. Any thread.
  void CountDailyChestGame(const std::string& user_id);
  std::shared_ptr<ShellGame> ShellMiniGame() const;

  static constexpr std::uint8_t kRequestExternalAuth = 67;
  static constexpr std::uint8_t kDeclineInvitation = 138;

 private:
  void InstallExternalAuth();
  void InstallInvitationDecline();
  // On a web request thread.
  void GrantAdvertReward(const std::string& user_id, const std::string& placement);
  // A store receipt or a relay payment granted: the product's coins, tickets or VIP time,
  // then a fresh player-info push.
  void GrantStorePurchase(const std::string& user_id, const std::string& product_id);
  void PushPlayerInfo(const std::string& user_id);

  WebService web_;
  RealtimeServer realtime_;
  std::unique_ptr<GameRooms> rooms_;
  std::shared_ptr<TournamentBook> tournaments_;
  PlayForAdOffers play_for_ad_;
  std::shared_ptr<FriendsBook> friends_;
  // The real-time options of the last Start, with the ports it bound.
  std::optional<RealtimeServerOptions> realtime_options_;
  // Set on this thread after the web service starts, read on its request threads.
  mutable std::mutex lobby_mutex_;
  std::shared_ptr<LobbySetup> lobby_;
  std::shared_ptr<LobbyRewards> rewards_;                 // under lobby_mutex_
  std::shared_ptr<InventoryStandIn> inventory_;           // under lobby_mutex_
  std::shared_ptr<CollectionStandIn> collection_;         // under lobby_mutex_
  std::shared_ptr<CollectionBoxStandIn> collection_box_;  // under lobby_mutex_
  std::shared_ptr<Wheel> wheel_;                          // under lobby_mutex_
  std::shared_ptr<DailyChests> daily_chests_;             // under lobby_mutex_
  std::shared_ptr<ShellGame> shell_game_;                 // under lobby_mutex_
  std::uint32_t next_auth_code_ = 482913;                 // under lobby_mutex_
};

}  // namespace stand_in
