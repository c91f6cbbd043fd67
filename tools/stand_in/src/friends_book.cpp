/*
 * Keeps friendships and open friend requests between player ids, and serves the operations that
 * list friends, answer a request and remove a friend. A request turns into a friendship when the
 * other side agrees or sends one of its own. FriendsBook guards its two lists with mutex_ and
 * writes both to a JSON file after each change, reading them back on construction. InstallFriends
 * joins the book with the player directory and the open sessions to build the lists a client
 * receives.
 */
#include "stand_in/friends_book.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "friends";
constexpr std::uint8_t kImportFriends = 41;
constexpr std::uint8_t kResponseFriendRequest = 42;
constexpr std::uint8_t kRemoveFriend = 43;
constexpr int kVk = 2;
constexpr int kFacebook = 3;

// Puts the smaller id first so a friendship has a single stored form: Pair(7, 3) and Pair(3, 7)
// are both (3, 7), and one search finds it from either side.
std::pair<int, int> Pair(int a, int b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

template <class T>
bool Contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// One entry of a list: {0: id, 1: name, 2: avatar, 3: level, 4: new, 5: status, 6: relation}.
Value Entry(const LobbyPlayer& player, int status, int relation) {
  return Map{{0, player.player_id}, {1, player.name}, {2, player.avatar},
             {3, player.level},     {4, false},       {5, status},
             {6, relation}};
}

}  // namespace

// An empty path means a book kept in memory only, and a file that does not exist yet means an
// empty start.
FriendsBook::FriendsBook(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  try {
    std::ifstream in(file_);
    const nlohmann::json json = nlohmann::json::parse(in);
    for (const auto& f : json.value("friends", nlohmann::json::array())) {
      friendships_.push_back(Pair(f.at(0).get<int>(), f.at(1).get<int>()));
    }
    for (const auto& r : json.value("requests", nlohmann::json::array())) {
      // Not passed through Pair, because the order carries meaning here: sender first, receiver
      // second.
      requests_.emplace_back(r.at(0).get<int>(), r.at(1).get<int>());
    }
  } catch (const std::exception& e) {
    LogWarning(kChannel, file_.string() + " is unreadable, starting empty: " + e.what());
    // An error halfway through may leave some entries loaded, so both lists are emptied to avoid
    // running on half a file.
    friendships_.clear();
    requests_.clear();
  }
}

// Called with mutex_ held by the methods that change the lists. The text goes to a temporary file
// that then replaces the real one, so the real file is not truncated while it is being written.
void FriendsBook::Save() const {
  if (file_.empty()) return;
  nlohmann::json json;
  json["friends"] = nlohmann::json::array();
  json["requests"] = nlohmann::json::array();
  for (const auto& [a, b] : friendships_) json["friends"].push_back({a, b});
  for (const auto& [from, to] : requests_) json["requests"].push_back({from, to});
  const auto temporary = file_.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so buffered text has been handed over
    // by then.
    std::ofstream out(temporary, std::ios::trunc);
    out << json.dump(2);
    if (!out) {
      LogWarning(kChannel, "could not write " + temporary);
      return;
    }
  }
  // Passing an error code keeps a failed rename from throwing into the caller. The lists in memory
  // stay in force, and the next Save writes them in full again.
  std::error_code ignored;
  std::filesystem::rename(temporary, file_, ignored);
}

// Refuses a request to oneself, to a friend, or one already pending in the same direction. If 3
// has asked 7 and 7 then asks 3, the pending request is removed and (3, 7) becomes a friendship.
bool FriendsBook::Request(int from, int to) {
  std::lock_guard lock(mutex_);
  if (from == to || Contains(friendships_, Pair(from, to)) ||
      Contains(requests_, std::make_pair(from, to))) {
    return false;
  }
  // A request both ways is an agreement.
  auto back = std::find(requests_.begin(), requests_.end(), std::make_pair(to, from));
  if (back != requests_.end()) {
    requests_.erase(back);
    friendships_.push_back(Pair(from, to));
  } else {
    requests_.emplace_back(from, to);
  }
  Save();
  return true;
}

bool FriendsBook::Answer(int player, int requester, bool agree) {
  std::lock_guard lock(mutex_);
  auto pending = std::find(requests_.begin(), requests_.end(), std::make_pair(requester, player));
  if (pending == requests_.end()) return false;
  // Either answer uses up the request, so a second answer to it finds nothing and returns false.
  requests_.erase(pending);
  if (agree) friendships_.push_back(Pair(player, requester));
  Save();
  return true;
}

bool FriendsBook::Remove(int player, int other) {
  std::lock_guard lock(mutex_);
  auto found = std::find(friendships_.begin(), friendships_.end(), Pair(player, other));
  if (found == friendships_.end()) return false;
  friendships_.erase(found);
  Save();
  return true;
}

// Each friendship is stored once, so the player may be on either side and both are checked. The
// result is a copy that stays valid after the lock is released.
std::vector<int> FriendsBook::FriendsOf(int player) const {
  std::lock_guard lock(mutex_);
  std::vector<int> ids;
  for (const auto& [a, b] : friendships_) {
    if (a == player) ids.push_back(b);
    if (b == player) ids.push_back(a);
  }
  return ids;
}

std::vector<int> FriendsBook::RequestsTo(int player) const {
  std::lock_guard lock(mutex_);
  std::vector<int> ids;
  for (const auto& [from, to] : requests_) {
    if (to == player) ids.push_back(from);
  }
  return ids;
}

// Gives 0 without an open, signed-in session, 1 with one, and 2 when a game session has an actor.
// The loop goes on after finding 1, because a later session may still raise it to 2.
int FriendStatus(const std::vector<SessionInfo>& sessions, const std::string& user_id) {
  int status = 0;
  for (const SessionInfo& session : sessions) {
    if (!session.open || !session.authenticated || session.user_id != user_id) continue;
    if (session.role == Role::kGame && session.actor_nr > 0) return 2;
    status = 1;
  }
  return status;
}

// The handlers hold their own copies of the book pointer and the directory, so the caller need not
// keep either alive.
void InstallFriends(RealtimeServer& server, std::shared_ptr<FriendsBook> book,
                    FriendsDirectory players) {
  // The asking player, or nothing for a session the lobby does not know.
  auto me = [players](const OperationContext& context) -> std::optional<LobbyPlayer> {
    return players.by_user ? players.by_user(context.user_id) : std::nullopt;
  };
  server.SetOperation(
      kImportFriends,
      [book, players, me](const OperationContext& context,
                          const Value& params) -> std::optional<OperationAnswer> {
        Array friends;
        Array requests;
        const std::optional<LobbyPlayer> self = me(context);
        if (self) {
          // One snapshot of players and one of sessions serve the whole answer. The pointers
          // returned by find point into this snapshot and stay valid until the handler ends.
          const auto everybody = players.all ? players.all() : decltype(players.all())();
          const std::vector<SessionInfo> sessions =
              context.sessions ? context.sessions() : std::vector<SessionInfo>();
          auto find = [&](int id) -> const std::pair<std::string, LobbyPlayer>* {
            for (const auto& entry : everybody) {
              if (entry.second.player_id == id) return &entry;
            }
            return nullptr;
          };
          // Collects the ids already shown, so a friend whose account is also imported appears
          // once, as a friend.
          std::vector<int> listed;
          for (int id : book->FriendsOf(self->player_id)) {
            // A friend missing from the directory is left out of the answer but stays in the book.
            if (const auto* other = find(id)) {
              friends.push_back(Entry(other->second, FriendStatus(sessions, other->first), 2));
              listed.push_back(id);
            }
          }
          // Imported: players signed in with the same social network whose account id was sent.
          const Map* request = params.AsMap();
          const Value* ids = request ? request->Find(1) : nullptr;
          if (ids != nullptr && ids->AsArray() != nullptr &&
              (self->acc_type == kVk || self->acc_type == kFacebook)) {
            for (const Value& id : *ids->AsArray()) {
              if (!id.IsString() || id.AsString()->empty()) continue;
              for (const auto& [user, player] : everybody) {
                // Account ids are compared only within the asker's own network, since the same id
                // may belong to somebody else on another one. The asker is left out as well.
                if (player.acc_type != self->acc_type || player.acc_id != *id.AsString() ||
                    player.player_id == self->player_id || Contains(listed, player.player_id)) {
                  continue;
                }
                friends.push_back(Entry(player, FriendStatus(sessions, user), 0));
                listed.push_back(player.player_id);
              }
            }
          }
          for (int id : book->RequestsTo(self->player_id)) {
            if (const auto* other = find(id)) {
              requests.push_back(Entry(other->second, FriendStatus(sessions, other->first), 1));
            }
          }
        }
        OperationAnswer answer;
        answer.payload = Map{{1, std::move(friends)}, {2, std::move(requests)}};
        return answer;
      });
  server.SetOperation(
      kResponseFriendRequest,
      [book, me](const OperationContext& context,
                 const Value& params) -> std::optional<OperationAnswer> {
        const Map* request = params.AsMap();
        const auto requester = request ? IntegerAt(*request, 0) : std::nullopt;
        const Value* agree = request ? request->Find(1) : nullptr;
        const std::optional<LobbyPlayer> self = me(context);
        // The test on AsBool asks whether a boolean was sent, not whether it is true, so a false
        // gets through and declines the request. Answer comes last and runs only when everything
        // before it is valid.
        if (!self || !requester || agree == nullptr || !agree->AsBool() ||
            !book->Answer(self->player_id, static_cast<int>(*requester), *agree->AsBool())) {
          LogInfo(kChannel, "an answer to no pending request is refused");
        }
        return std::nullopt;
      });
  server.SetOperation(
      kRemoveFriend,
      [book, me](const OperationContext& context,
                 const Value& params) -> std::optional<OperationAnswer> {
        const Map* request = params.AsMap();
        const auto other = request ? IntegerAt(*request, 0) : std::nullopt;
        const std::optional<LobbyPlayer> self = me(context);
        // Remove runs only for a known player and a readable id. Accepted or not, the handler
        // returns no answer of its own.
        if (!self || !other || !book->Remove(self->player_id, static_cast<int>(*other))) {
          LogInfo(kChannel, "a removal of somebody who is not a friend is refused");
        }
        return std::nullopt;
      });
}

}  // namespace stand_in
