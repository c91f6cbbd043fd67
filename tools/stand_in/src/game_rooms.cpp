/*
 * Reads a catalogue of chat items, bots, players and missions from JSON and puts it to work in a
 * realtime server, as room plug-ins and one chat operation. LoadGameRoomData comes first, the
 * constructor moves its result into a Shared block, and Install hands that block to the server.
 * The handlers hold it by shared pointer, so it outlives the GameRooms object for as long as the
 * server keeps them.
 */
#include "stand_in/game_rooms.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game_rooms_shared.h"
#include "stand_in/game_room_plugin.h"

namespace stand_in {
namespace {

constexpr std::uint8_t kChatSetup = 58;

// The false result lets a loader report and leave in one return statement; a null error just drops
// the message.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// Missing fields take the defaults given here, while missing coins or tickets leave whatever
// PlayerProfile starts with. A field of the wrong JSON type throws, and LoadGameRoomData turns
// that into its error text.
PlayerProfile ReadProfile(const nlohmann::json& item) {
  PlayerProfile profile;
  profile.name = item.value("name", std::string());
  profile.id = item.value("id", 0);
  profile.level = item.value("level", 1);
  profile.avatar = item.value("avatar", std::string());
  profile.frame = item.value("frame", std::string());
  if (item.contains("coins")) profile.coins = item["coins"].get<int>();
  if (item.contains("tickets")) profile.tickets = item["tickets"].get<int>();
  return profile;
}

}  // namespace

// Everything is read into a local object and moved to the caller at the very end, so a failure
// halfway leaves *data as it was.
bool LoadGameRoomData(const std::filesystem::path& file, GameRoomData* data, std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read " + file.string());
  try {
    const nlohmann::json json = nlohmann::json::parse(in);
    GameRoomData loaded;
    for (const auto& item : json.value("chat", nlohmann::json::array())) {
      ChatItem chat;
      const std::string type = item.at("type").get<std::string>();
      if (type != "phrase" && type != "sticker") {
        return Fail(error,
                    file.string() + ": chat type '" + type + "' is neither phrase nor sticker");
      }
      chat.type = type == "sticker" ? 1 : 0;
      chat.key = item.at("key").get<std::string>();
      chat.category = item.value("category", std::string());
      // A negative count means unlimited, as UsesLeft reads it.
      chat.uses = item.value("uses", -1);
      chat.id = item.value("id", 0);
      loaded.chat.push_back(std::move(chat));
    }
    for (const auto& item : json.value("bots", nlohmann::json::array())) {
      loaded.bots.push_back(ReadProfile(item));
    }
    // A named object: items() of a temporary would outlive it.
    const nlohmann::json players = json.value("players", nlohmann::json::object());
    for (const auto& [uid, item] : players.items()) {
      loaded.players[uid] = ReadProfile(item);
    }
    for (const auto& item : json.value("missions", nlohmann::json::array())) {
      Mission mission;
      mission.key = item.at("key").get<std::string>();
      mission.target = item.at("target").get<int>();
      mission.icon = item.value("icon", std::string());
      // The fallback id is the mission's place in the list counted from 1: with two missions
      // already loaded, the next one gets 3.
      mission.id = item.value("id", static_cast<int>(loaded.missions.size()) + 1);
      mission.reward_type = item.value("reward_type", mission.reward_type);
      mission.reward_value = item.value("reward", mission.reward_value);
      mission.vip = item.value("vip", false);
      mission.spare = item.value("spare", false);
      if (mission.target < 1) {
        return Fail(error, file.string() + ": mission '" + mission.key + "' has no target");
      }
      if (item.contains("mode")) {
        const std::string mode = item["mode"].get<std::string>();
        // Without a "mode" the variant stays unset; an unknown mode rejects the whole file.
        mission.variant = ParseVariant(mode);
        if (!mission.variant) {
          return Fail(error, file.string() + ": mission '" + mission.key + "' has mode '" + mode +
                                 "', which is no variant");
        }
      }
      loaded.missions.push_back(std::move(mission));
    }
    *data = std::move(loaded);
    return true;
  } catch (const std::exception& e) {
    return Fail(error, file.string() + ": " + e.what());
  }
}

GameRooms::GameRooms(GameRoomOptions options, GameRoomData data)
    : shared_(std::make_shared<Shared>()) {
  shared_->options = std::move(options);
  shared_->data = std::move(data);
  // Must follow the move above, since the book is built from the stored missions and the data
  // parameter has been emptied.
  shared_->missions = MissionBook(shared_->data.missions);
}

GameRooms::~GameRooms() = default;

MissionBook& GameRooms::Missions() {
  return shared_->missions;
}

void GameRooms::Install(RealtimeServer& server) {
  std::shared_ptr<Shared> shared = shared_;
  for (const char* name : {"tessoria", "tessoria_friends", "tessoria_tournament"}) {
    server.RegisterPlugin(name, [shared](const RoomSetup& setup) {
      return std::make_unique<GameRoomPlugin>(shared, setup);
    });
  }
  // The chat catalogue, with the uses the asking user has left of each sticker.
  server.SetOperation(kChatSetup, [shared](const OperationContext& context, const Value&) {
    Array items;
    // A copy, because the per-user changes below must not reach the catalogue other users see.
    std::vector<ChatItem> listed = shared->data.chat;
    if (shared->options.stickers_of) {
      // An empty result keeps the catalogue's stickers. Otherwise the chosen ones replace them and
      // the phrases stay: 3 phrases and 5 stickers with 2 chosen give 5 entries.
      if (auto chosen = shared->options.stickers_of(context.user_id, shared->data.chat)) {
        std::erase_if(listed, [](const ChatItem& item) { return item.type == 1; });
        listed.insert(listed.end(), chosen->begin(), chosen->end());
      }
    }
    for (const ChatItem& item : listed) {
      Map entry{{0, item.type}, {1, item.key}};
      if (item.type == 1) {
        entry.Set(2, item.category);
        // With 5 uses and 2 spent this sends 3; it stops at 0, and -1 stands for unlimited.
        entry.Set(3, shared->UsesLeft(context.user_id, item));
        entry.Set(4, item.id);
      }
      items.emplace_back(std::move(entry));
    }
    OperationAnswer answer;
    answer.payload = Map{{0, std::move(items)}};
    return std::optional<OperationAnswer>(std::move(answer));
  });
}

}  // namespace stand_in

namespace stand_in {

void GameRooms::DeclineInvitation(const std::string& room_name, int player_id) {
  // Declines have their own mutex, held while the id is appended; the first decline for a room
  // creates its list.
  std::lock_guard lock(shared_->declines_mutex);
  shared_->declines[room_name].push_back(player_id);
}

}  // namespace stand_in
