#include "stand_in/stand_in_servers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "stand_in/advert_rewards.h"
#include "stand_in/friends_book.h"
#include "stand_in/log.h"
#include "stand_in/play_for_ad.h"
#include "stand_in/realtime_data.h"
#include "stand_in/tls_certificate.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "adverts";
// The player-info reply the lobby join pushes.
constexpr std::uint8_t kPlayerInfoCode = 130;

// The data folder's file of that name, else the built-in one.
std::filesystem::path SetupFile(const StandInServersOptions& options, const char* name) {
  if (!options.data_dir.empty() && std::filesystem::exists(options.data_dir / name)) {
    return options.data_dir / name;
  }
  // The built-in path is returned without a check, so callers for whom the file is optional test
  // that it exists.
  return options.built_in_folder / name;
}

}  // namespace

StandInServers::StandInServers() = default;

StandInServers::~StandInServers() {
  Stop();
}

// Returns a shared pointer copied under the lock, so the lobby stays alive for as long as the
// caller holds it. It is null until Start has published one, and callers have to test for that;
// the getters below follow the same pattern.
std::shared_ptr<LobbySetup> StandInServers::Lobby() const {
  std::lock_guard lock(lobby_mutex_);
  return lobby_;
}

std::shared_ptr<CollectionStandIn> StandInServers::Collection() const {
  std::lock_guard lock(lobby_mutex_);
  return collection_;
}

std::shared_ptr<InventoryStandIn> StandInServers::Inventory() const {
  std::lock_guard lock(lobby_mutex_);
  return inventory_;
}

// Only the pointer is fetched under the lock; counting and pushing happen outside it. The push
// goes out only when AddGame returns true, so most calls may change nothing the client sees.
void StandInServers::CountDailyChestGame(const std::string& user_id) {
  std::shared_ptr<DailyChests> chests;
  {
    std::lock_guard lock(lobby_mutex_);
    chests = daily_chests_;
  }
  if (chests && chests->AddGame(user_id)) {
    realtime_.PushNow(SessionSelector::User(user_id, Role::kMaster), kDailyChestPush, {});
  }
}

std::shared_ptr<ShellGame> StandInServers::ShellMiniGame() const {
  std::lock_guard lock(lobby_mutex_);
  return shell_game_;
}

std::shared_ptr<CollectionBoxStandIn> StandInServers::CollectionBox() const {
  std::lock_guard lock(lobby_mutex_);
  return collection_box_;
}

std::shared_ptr<Wheel> StandInServers::WheelOfFortune() const {
  std::lock_guard lock(lobby_mutex_);
  return wheel_;
}

bool StandInServers::Start(StandInServersOptions options, std::string* error) {
  // The game rooms first, so that realtime.json may still replace the chat set-up.
  GameRoomData game_data;
  const auto game_file = SetupFile(options, "game_rooms.json");
  // A missing file is accepted and leaves the default data, while a file that is present but does
  // not load stops the start. The tournament, inventory and collection box files follow the same
  // rule.
  if (std::filesystem::exists(game_file) && !LoadGameRoomData(game_file, &game_data, error)) {
    return false;
  }
  // The web service before the real-time server: the settings reply names its asset location.
  WebServiceOptions& web = options.web;
  // The web service takes its host names from the real-time options, so values the caller put in
  // options.web are overwritten.
  web.host = options.realtime.host;
  web.advertised_host = options.realtime.advertised_host;
  if (!LoadAssetCatalogue(SetupFile(options, "assets.json"), &web.assets, error)) return false;
  if (!options.tls_dir.empty()) {
    std::string host =
        web.advertised_host.empty() ? options.realtime.host : options.realtime.advertised_host;
    // The wildcard address is only for binding and no client connects to it, so the certificate
    // names the loopback address instead.
    if (host == "0.0.0.0") host = "127.0.0.1";
    CertificateFiles files;
    if (!WriteSelfSignedCertificate(options.tls_dir, host, &files, error, 30)) return false;
    web.cert_file = files.cert.string();
    web.key_file = files.key.string();
  }
  // Advert-reward signatures are checked against the lobby's players.
  web.player_id_of = [this](const std::string& uid) -> std::optional<int> {
    // Looked up on each call because the web service starts before the lobby is published; until
    // then every uid is unknown here.
    const std::shared_ptr<LobbySetup> setup = Lobby();
    const auto player = setup ? setup->Player(uid) : std::nullopt;
    if (!player) return std::nullopt;
    return player->player_id;
  };
  web.on_advert_reward = [this, chained = web.on_advert_reward](const std::string& uid,
                                                                const std::string& placement) {
    GrantAdvertReward(uid, placement);
    // The free-rewards rung and a mission's change are the game server's lobby rewards'.
    std::shared_ptr<LobbyRewards> rewards;
    {
      std::lock_guard lock(lobby_mutex_);
      rewards = rewards_;
    }
    if (rewards) rewards->AdvertGranted(uid, placement);
    if (chained) chained(uid, placement);
  };
  // A bought product: the wheel's spin reaches the wheel, every other product the player.
  web.on_grant = [this, chained = web.on_grant](const WebGrant& grant) {
    if (const std::shared_ptr<Wheel> wheel = WheelOfFortune()) {
      if (grant.kind == "receipt" && grant.item == wheel->Config().product_id) {
        wheel->GrantPurchase(grant.uid);
      }
    }
    if (grant.kind == "receipt" || grant.kind == "vip" || grant.kind == "payment") {
      GrantStorePurchase(grant.uid, grant.item);
    }
    if (chained) chained(grant);
  };
  // The web service is running from here on, so each later failure has to stop it before returning
  // false.
  if (!web_.Start(web, error)) return false;

  // The games' stakes and rewards move the lobby's balances, which the next sign-in or lobby
  // join pushes to the client.
  options.game.on_balance_change = [this, chained = options.game.on_balance_change](
                                       const std::string& user_id, int currency, int amount) {
    if (const std::shared_ptr<LobbySetup> setup = Lobby()) {
      setup->AddToBalance(user_id, currency, amount);
    }
    if (chained) chained(user_id, currency, amount);
  };
  // The rooms name a person as the lobby does.
  options.game.profile_of = [this, chained = options.game.profile_of](
                                const std::string& user_id) -> std::optional<PlayerProfile> {
    // The caller's profile wins here, and the lobby is asked only when the caller has no callback
    // or it returns nothing.
    if (chained) {
      if (auto profile = chained(user_id)) return profile;
    }
    const std::shared_ptr<LobbySetup> setup = Lobby();
    const auto player = setup ? setup->Player(user_id) : std::nullopt;
    if (!player) return std::nullopt;
    PlayerProfile profile;
    profile.name = player->name;
    profile.id = player->player_id;
    profile.level = player->level;
    profile.avatar = player->avatar;
    profile.frame = player->avatar_frame;
    return profile;
  };
  TournamentsData tournament_data;
  const auto tournament_file = SetupFile(options, "tournaments.json");
  if (std::filesystem::exists(tournament_file) &&
      !LoadTournamentsData(tournament_file, &tournament_data, error)) {
    web_.Stop();
    return false;
  }
  TournamentBook::Hooks hooks;
  hooks.clock = options.tournaments_clock;
  // This has to follow the wrapping of on_balance_change above. Taken earlier, it would be the
  // caller's bare callback, and tournament payments would miss the lobby's balances.
  hooks.balance = options.game.on_balance_change;
  hooks.name_of = [this](const std::string& user_id) {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    const auto player = setup ? setup->Player(user_id) : std::nullopt;
    // A user the lobby does not know gets an empty name.
    return player ? player->name : std::string();
  };
  tournaments_ = std::make_shared<TournamentBook>(std::move(tournament_data), std::move(hooks));
  options.game.on_tournament_score =
      [book = tournaments_, chained = options.game.on_tournament_score](
          const std::string& user_id, const std::string& key, int points) {
        book->AddScore(user_id, key, points);
        if (chained) chained(user_id, key, points);
      };
  // Friends between the lobby's players, kept in the data folder when there is one.
  friends_ = std::make_shared<FriendsBook>(
      options.data_dir.empty() ? std::filesystem::path() : options.data_dir / "friends.json");
  options.game.on_friend_request = [this, chained = options.game.on_friend_request](
                                       const std::string& from, const std::string& to) {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    const auto a = setup ? setup->Player(from) : std::nullopt;
    const auto b = setup ? setup->Player(to) : std::nullopt;
    // Friendships are kept by the lobby's numeric player ids, so both user ids are translated
    // first. If either is unknown no request is stored, but the caller's callback still runs.
    if (a && b) friends_->Request(a->player_id, b->player_id);
    if (chained) chained(from, to);
  };
  // Invitations to private rooms: the friend's profile and his push box.
  options.game.profile_by_id = [this](int player_id) -> std::optional<PlayerProfile> {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    if (!setup) return std::nullopt;
    for (const auto& [user_id, player] : setup->Players()) {
      if (player.player_id != player_id) continue;
      PlayerProfile profile;
      profile.name = player.name;
      profile.id = player.player_id;
      profile.level = player.level;
      profile.avatar = player.avatar;
      return profile;
    }
    return std::nullopt;
  };
  options.game.on_invite = [this](int player_id, const std::string& push_json) {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    if (!setup) return;
    for (const auto& [user_id, player] : setup->Players()) {
      // A player without a push box is passed over, and the invitation is then dropped without an
      // error.
      if (player.player_id == player_id && !player.push_id.empty()) {
        web_.QueuePush(player.push_id, push_json);
      }
    }
  };
  // Every finished game fills the daily chests' bar (a chest it unlocks is pushed, 74) and
  // earns a star of the shell game.
  options.game.on_game_finished =
      [this, chained = options.game.on_game_finished](const std::string& user_id) {
        CountDailyChestGame(user_id);
        // Fetched when the game ends, since the shell game is created further down in Start.
        if (const auto shells = ShellMiniGame()) shells->GamePlayed(user_id);
        if (chained) chained(user_id);
      };
  // The chat set-up lists each person's collection emojis.
  options.game.stickers_of =
      [this](const std::string& user_id,
             const std::vector<ChatItem>& listed) -> std::optional<std::vector<ChatItem>> {
    const std::shared_ptr<CollectionStandIn> collection = Collection();
    // An empty optional says that there is no collection at all, which differs from a person who
    // owns no emojis and gets a list.
    if (!collection) return std::nullopt;
    return collection->Stickers(user_id, listed);
  };
  // The rooms receive their hooks here, so the ones above must be set by now. options.game is
  // passed without a move because its seed is read again below.
  rooms_ = std::make_unique<GameRooms>(options.game, std::move(game_data));
  rooms_->Install(realtime_);
  auto installed =
      InstallLobbySetup(realtime_, options.built_in_folder, options.data_dir, web_.AssetLocation());
  if (!installed) {
    if (error != nullptr) *error = "the lobby set-up could not be read";
    web_.Stop();
    return false;
  }
  // Needs both the lobby and the rooms' missions, so it cannot be built before either of them.
  auto rewards = std::make_shared<LobbyRewards>(installed, rooms_->Missions());
  rewards->Install(realtime_);
  std::shared_ptr<Wheel> wheel;
  // The wheel is configured by text under key 0 of setup reply 139. If the reply is absent or does
  // not parse, no wheel is made and WheelOfFortune returns null; the start still succeeds.
  if (const auto reply = installed->SetupReply(139)) {
    const Value* text = reply->Find(0);
    if (auto config = text != nullptr && text->IsString() ? ReadWheelConfig(*text->AsString())
                                                          : std::nullopt) {
      wheel = std::make_shared<Wheel>(std::move(*config), options.game.seed.value_or(0));
      wheel->Install(realtime_, installed);
    }
  }
  std::shared_ptr<DailyChests> daily_chests;
  // Daily chests are optional too: a file that cannot be opened or read as a configuration just
  // leaves them out, without failing the start.
  if (std::ifstream in(SetupFile(options, "daily_chest.json")); in) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto config = ReadDailyChestConfig(text)) {
      daily_chests = std::make_shared<DailyChests>(std::move(*config));
      daily_chests->Install(realtime_, installed);
    }
  }
  auto shell_game = std::make_shared<ShellGame>(ShellGameConfig{}, options.game.seed.value_or(0));
  shell_game->Install(realtime_, installed);
  {
    // The features are built and installed first and published together, so a web callback running
    // meanwhile sees either none of them or the whole set. The local pointers are moved from here,
    // which is why the code below asks Lobby() again.
    std::lock_guard lock(lobby_mutex_);
    lobby_ = std::move(installed);
    wheel_ = std::move(wheel);
    daily_chests_ = std::move(daily_chests);
    shell_game_ = std::move(shell_game);
    rewards_ = std::move(rewards);
  }
  FriendsDirectory directory;
  directory.by_user = [this](const std::string& user_id) -> std::optional<LobbyPlayer> {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    return setup ? setup->Player(user_id) : std::nullopt;
  };
  directory.all = [this] {
    const std::shared_ptr<LobbySetup> setup = Lobby();
    return setup ? setup->Players() : std::vector<std::pair<std::string, LobbyPlayer>>();
  };
  InstallFriends(realtime_, friends_, std::move(directory));
  play_for_ad_.Install(realtime_);
  InventoryData inventory_data;
  const auto inventory_file = SetupFile(options, "inventory.json");
  if (std::filesystem::exists(inventory_file) &&
      !LoadInventoryData(inventory_file, &inventory_data, error)) {
    web_.Stop();
    return false;
  }
  // Built before the collection, which takes a pointer to it.
  auto inventory = std::make_shared<InventoryStandIn>(std::move(inventory_data), Lobby());
  inventory->Install(realtime_);
  std::shared_ptr<CollectionStandIn> collection;
  if (const auto reply = Lobby() ? Lobby()->SetupReply(148) : std::nullopt) {
    const Value* text = reply->Find(0);
    std::vector<CollectionCatalogueItem> catalogue;
    std::string catalogue_error;
    if (text != nullptr && text->IsString() &&
        ReadCollectionCatalogue(*text->AsString(), &catalogue, &catalogue_error)) {
      collection = std::make_shared<CollectionStandIn>(std::move(catalogue), Lobby(), inventory);
      collection->Install(realtime_);
    } else {
      // An unreadable catalogue is logged and the start goes on without a collection; Collection()
      // then returns null and its callers skip their work.
      LogInfo("collection", "the collection catalogue does not read: " + catalogue_error);
    }
  }
  {
    std::lock_guard lock(lobby_mutex_);
    inventory_ = std::move(inventory);
    collection_ = std::move(collection);
  }
  CollectionBoxData box_data;
  const auto box_file = SetupFile(options, "collection_box.json");
  if (std::filesystem::exists(box_file) && !LoadCollectionBoxData(box_file, &box_data, error)) {
    web_.Stop();
    return false;
  }
  auto box = std::make_shared<CollectionBoxStandIn>(std::move(box_data), Lobby());
  if (const auto shells = ShellMiniGame()) {
    // The closure shares ownership of the shell game, so the box can ask for progress without
    // going through the getter.
    box->SetShellProgress(
        [shells](const std::string& user_id) { return shells->Progress(user_id); });
  }
  box->Install(realtime_);
  {
    std::lock_guard lock(lobby_mutex_);
    collection_box_ = std::move(box);
  }
  InstallTournaments(realtime_, tournaments_);
  InstallExternalAuth();
  InstallInvitationDecline();
  // Read after all the installs above, so that what the file sets is applied on top of the
  // built-in handlers. Loading it earlier would let those installs overwrite it.
  if (!options.data_dir.empty()) {
    const auto file = options.data_dir / "realtime.json";
    if (std::filesystem::exists(file) && !LoadRealtimeData(realtime_, file, error)) {
      web_.Stop();
      return false;
    }
  }
  // Opened last, so no client can connect before the handlers and data are in place.
  if (!realtime_.Start(options.realtime, error)) {
    web_.Stop();
    return false;
  }
  realtime_options_ = options.realtime;
  // The bound ports replace the requested ones, so that RestartRealtime comes back where clients
  // expect it. If port 0 was asked for and 40123 was bound, a restart asks for 40123.
  realtime_options_->master_port = realtime_.MasterPort();
  realtime_options_->game_port = realtime_.GamePort();
  return true;
}

void StandInServers::InstallInvitationDecline() {
  // Operation 138 {0: room name} from the invited player's lobby session: no answer.
  realtime_.SetOperation(
      kDeclineInvitation,
      [this](const OperationContext& context,
             const Value& params) -> std::optional<OperationAnswer> {
        const std::shared_ptr<LobbySetup> setup = Lobby();
        const auto player = setup ? setup->Player(context.user_id) : std::nullopt;
        const Map* map = params.AsMap();
        const Value* room = map ? map->Find(Value::U8(0)) : nullptr;
        // Every link is tested, so an unknown player, parameters that are not a map or a name that
        // is not a string leave the rooms untouched.
        if (player && room && room->IsString() && rooms_) {
          rooms_->DeclineInvitation(std::string(*room->AsString()), player->player_id);
        }
        return OperationAnswer{};
      });
}

void StandInServers::InstallExternalAuth() {
  // The code goes to the push box of the device that asked, as the real service's push does;
  // the operation itself is answered at once with nothing in it.
  realtime_.SetOperation(
      kRequestExternalAuth,
      [this](const OperationContext& context, const Value&) -> std::optional<OperationAnswer> {
        const std::shared_ptr<LobbySetup> setup = Lobby();
        const auto player = setup ? setup->Player(context.user_id) : std::nullopt;
        // Without a push box there is nowhere to send the code, so none is generated; the reply is
        // the same either way.
        if (player && !player->push_id.empty()) {
          std::uint32_t seed;
          {
            std::lock_guard lock(lobby_mutex_);
            // The generator's state is advanced and copied under the lock, so two requests cannot
            // draw from the same state. The unsigned arithmetic wraps at 32 bits by definition.
            seed = next_auth_code_ = next_auth_code_ * 1103515245u + 12345u;
          }
          char code[8];
          // The lowest eight bits are dropped because they repeat quickly in this kind of
          // generator. The remainder is padded to six digits: 1234567 gives 234567 and 5000042
          // gives 000042. Six digits and the terminator fit the buffer.
          std::snprintf(code, sizeof code, "%06u", (seed >> 8) % 1000000u);
          // The code consists of digits only, so it can be joined into the JSON text without
          // escaping.
          web_.QueuePush(player->push_id, std::string(R"({"md":"auth","code":")") + code + "\"}");
        }
        return OperationAnswer{};
      });
}

// Translates the placement into a kind of grant and passes it to the part that keeps that state.
// Parts that were not set up are null and are skipped. Afterwards the player info is pushed, so
// the client sees a changed balance or flag without signing in again.
void StandInServers::GrantAdvertReward(const std::string& user_id, const std::string& placement) {
  const std::shared_ptr<LobbySetup> setup = Lobby();
  const AdvertGrant grant = AdvertGrantOf(placement);
  using Kind = AdvertGrant::Kind;
  switch (grant.kind) {
    case Kind::kCoins:
      // Currency 0 is coins, here and in the bundle offers below.
      if (setup) setup->AddToBalance(user_id, 0, grant.coins);
      break;
    case Kind::kTrainingGame:
      play_for_ad_.GrantGame(user_id);
      break;
    case Kind::kFourPlayers:
      if (setup) setup->Change(user_id, [](LobbyPlayer& player) { player.four_players = true; });
      break;
    case Kind::kBoost:
      if (setup) setup->Change(user_id, [](LobbyPlayer& player) { player.boost = true; });
      break;
    case Kind::kPackCard:
      if (const auto inventory = Inventory()) inventory->GrantExtraCard(user_id);
      break;
    case Kind::kWheelRespin:
      if (const auto wheel = WheelOfFortune()) wheel->GrantAdvert(user_id, placement);
      break;
    case Kind::kCollectionItem:
      if (const auto collection = Collection()) collection->GrantAdvert(user_id, grant.item_id);
      break;
    case Kind::kShellGame:
      if (const auto shells = ShellMiniGame()) shells->GrantAdvert(user_id);
      break;
    case Kind::kNone:
      LogInfo(kChannel, "advert reward for '" + placement + "': nothing to grant for it yet");
      // Returns before the push, since nothing about the player has changed.
      return;
  }
  LogInfo(kChannel, "advert reward for '" + placement + "' granted");
  PushPlayerInfo(user_id);
}

void StandInServers::PushPlayerInfo(const std::string& user_id) {
  const std::shared_ptr<LobbySetup> setup = Lobby();
  const auto info = setup ? setup->PlayerInfoOf(user_id) : std::nullopt;
  // Covers both a missing lobby and a user it has no info for; nothing is pushed in either case.
  if (!info) return;
  OperationAnswer answer;
  answer.payload = *info;
  realtime_.PushNow(SessionSelector::User(user_id, Role::kMaster), kPlayerInfoCode,
                    std::move(answer));
}

// Looks for the product in the shop settings first and in the bundle offers only if that granted
// nothing. A product found in neither place is just logged.
void StandInServers::GrantStorePurchase(const std::string& user_id, const std::string& product_id) {
  const std::shared_ptr<LobbySetup> setup = Lobby();
  if (!setup) return;
  bool granted = false;
  // The shop settings (147): a pack's amount in its currency, a VIP product's duration.
  if (const auto shop = setup->SetupReply(147)) {
    const Value* text = shop->Find(0);
    // Parsing with exceptions off turns bad text into a discarded value, and missing text into a
    // null one. Neither is an object, so the check below skips both.
    const auto settings = text != nullptr && text->AsString()
                              ? nlohmann::json::parse(*text->AsString(), nullptr, false)
                              : nlohmann::json();
    if (settings.is_object()) {
      for (const auto& product : settings.value("store_products", nlohmann::json::array())) {
        if (!product.is_object() || product.value("product_id", "") != product_id) continue;
        const int type = product.value("product_type", 0);
        // Only types 0 and 1 are balances that can be credited. A product without a type counts as
        // 0, and one without an amount adds 0 but still counts as granted.
        if (type == 0 || type == 1) {
          setup->AddToBalance(user_id, type, product.value("current_amount", 0));
          granted = true;
        }
      }
      for (const auto& product : settings.value("vip_products", nlohmann::json::array())) {
        if (!product.is_object() || product.value("product_id", "") != product_id) continue;
        // Clamping keeps the index inside the table: 0 or less gives 7 days, 1 gives 30, and 2 or
        // more gives 365.
        const int days =
            std::array<int, 3>{7, 30, 365}[std::clamp(product.value("duration_type", 0), 0, 2)];
        setup->Change(user_id, [days](LobbyPlayer& player) {
          const auto now = std::chrono::steady_clock::now();
          // The new time is added to whichever is later, the current expiry or now. With 10 days
          // left a 30-day product gives 40 days; after expiry it gives 30 from now.
          player.vip_until = std::max(player.vip_until, now) + std::chrono::hours(24 * days);
        });
        granted = true;
      }
    }
  }
  // An offer of the bundles reply (146) gives the coins its parameters name.
  if (!granted) {
    if (const auto bundles = setup->SetupReply(146)) {
      const Value* list = bundles->Find(0);
      // The conditional yields an array by value, which the loop keeps alive while it runs, so a
      // missing or wrongly typed list is simply an empty loop.
      for (const Value& banner : list && list->AsArray() ? *list->AsArray() : Array{}) {
        const Map* table = banner.AsMap();
        const Value* params = table ? table->Find(std::string("params")) : nullptr;
        const Map* config = params ? params->AsMap() : nullptr;
        const Value* id = config ? config->Find(std::string("product_id")) : nullptr;
        // Each lookup above passes null on, so a banner lacking a table, parameters or a text
        // product id ends here and is skipped.
        if (!id || !id->AsString() || *id->AsString() != product_id) continue;
        const Value* coins = config->Find(std::string("coins"));
        if (coins && coins->AsInt()) {
          setup->AddToBalance(user_id, 0, static_cast<int>(*coins->AsInt()));
          granted = true;
        }
      }
    }
  }
  LogInfo("store",
          "purchase of '" + product_id + "' " + (granted ? "granted" : "has nothing to grant"));
  if (granted) PushPlayerInfo(user_id);
}

bool StandInServers::RestartRealtime(std::string* error) {
  // The options are stored only at the end of a successful Start, so a failed first start is also
  // refused here.
  if (!realtime_options_) {
    if (error != nullptr) *error = "the stand-in was never started";
    return false;
  }
  // Stopped first because the new start binds the same ports. The web service, lobby and rooms are
  // not touched, so balances and other progress survive the restart.
  realtime_.Stop();
  return realtime_.Start(*realtime_options_, error);
}

void StandInServers::Stop() {
  // The real-time side goes first, since its handlers queue pushes on the web service. The
  // destructor also calls this, even if Start failed or never ran, so both stops must accept a
  // server that is not running.
  realtime_.Stop();
  web_.Stop();
}

}  // namespace stand_in
