// The stand-in's friends: the book's rules (no request to oneself or twice, no stale answer,
// removal on both sides, the file across runs) and operations 41, 42 and 43 as two signed-in
// players see them, with statuses from the sessions and friends imported by social id.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "server_fixture.h"
#include "stand_in/friends_book.h"

namespace stand_in::testing {
namespace {

// Checks friendship at three levels: the book by itself, the status worked out from a list of
// sessions, and the operations that join the two for connected players. The book works on player
// ids, while sessions carry user ids; the directory that the fixture passes to InstallFriends
// bridges them through the lobby. A player therefore has to enter the lobby before an id exists to
// befriend. List reads every outcome back through operation 41, as a client would see it.
TEST(FriendsBook, KeepsRequestsAndFriendshipsByItsRules) {
  FriendsBook book;
  EXPECT_FALSE(book.Request(1, 1)) << "oneself";
  EXPECT_TRUE(book.Request(1, 2));
  EXPECT_FALSE(book.Request(1, 2)) << "already pending";
  EXPECT_EQ(book.RequestsTo(2), std::vector<int>{1});
  EXPECT_FALSE(book.Answer(1, 2, true)) << "only the one asked answers";
  EXPECT_TRUE(book.Answer(2, 1, true));
  EXPECT_FALSE(book.Answer(2, 1, true)) << "a stale answer";
  EXPECT_EQ(book.FriendsOf(1), std::vector<int>{2});
  EXPECT_EQ(book.FriendsOf(2), std::vector<int>{1});
  EXPECT_FALSE(book.Request(2, 1)) << "already friends";
  EXPECT_TRUE(book.Remove(2, 1));
  EXPECT_TRUE(book.FriendsOf(1).empty()) << "removed on both sides";
  EXPECT_FALSE(book.Remove(1, 2));
  EXPECT_TRUE(book.Request(3, 4));
  EXPECT_TRUE(book.Request(4, 3)) << "asking back agrees";
  EXPECT_EQ(book.FriendsOf(3), std::vector<int>{4});
  EXPECT_TRUE(book.RequestsTo(3).empty());
}

TEST(FriendsBook, ADeclineLeavesNoFriendshipAndTheFileOutlivesTheBook) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("stand_in_friends_" + std::to_string(::getpid()) + ".json");
  // A file left under the same name would be read by the first book and add its entries to the
  // result.
  std::filesystem::remove(file);
  {
    // The inner block ends this book's life before the second one opens the file, so what is read
    // below can only have come from disk.
    FriendsBook book(file);
    // Three requests to player 2 with three fates: 1 stays pending, 5 is declined and 3 is
    // accepted. After the reload 5 must appear in neither list.
    book.Request(1, 2);
    book.Request(5, 2);
    book.Answer(2, 5, false);
    book.Request(3, 2);
    book.Answer(2, 3, true);
  }
  FriendsBook again(file);
  EXPECT_EQ(again.RequestsTo(2), std::vector<int>{1});
  EXPECT_EQ(again.FriendsOf(2), std::vector<int>{3});
  std::filesystem::remove(file);
}

TEST(FriendsStatus, FollowsTheSessionsOfThePerson) {
  SessionInfo master{.id = 1, .role = Role::kMaster, .authenticated = true, .user_id = "a"};
  SessionInfo seated{.id = 2, .role = Role::kGame, .authenticated = true, .user_id = "a"};
  seated.actor_nr = 1;
  SessionInfo closed = master;
  closed.open = false;
  // 0 means no open session of this person, 1 a master session alone. 2 means a seat in a game,
  // which wins over the master session listed before it.
  EXPECT_EQ(FriendStatus({}, "a"), 0);
  EXPECT_EQ(FriendStatus({closed}, "a"), 0);
  EXPECT_EQ(FriendStatus({master}, "b"), 0);
  EXPECT_EQ(FriendStatus({master}, "a"), 1);
  EXPECT_EQ(FriendStatus({master, seated}, "a"), 2);
}

class FriendsOperations : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    lobby_->Install(server_);
    FriendsDirectory directory;
    // Both functions ask the lobby at the time of the request, so players who enter after the
    // set-up are found too.
    directory.by_user = [this](const std::string& user) { return lobby_->Player(user); };
    directory.all = [this] { return lobby_->Players(); };
    InstallFriends(server_, book_, directory);
  }
  // Signs in with a social account type and id, and joins the lobby (which makes the player).
  void Enter(RawClient& client, const std::string& uid, int acc_type, const std::string& acc_id) {
    // The account type travels as text, like the other values of the sign-in. Together with the
    // account id it decides who can be imported later. A failed ASSERT in here leaves only this
    // helper, not the test that called it.
    client.Request(op::kAuthenticate, Map{{"game", "tessoria"},
                                          {"uid", uid},
                                          {"version", "1.0"},
                                          {"acc_type", std::to_string(acc_type)},
                                          {"acc_id", acc_id}});
    ASSERT_TRUE(client.NextOf(op::kAuthenticate));
    client.Request(op::kJoinLobby, ClientParams({{0, "tessoria"}}));
    ASSERT_TRUE(client.NextOf(op::kJoinLobby));
    // The player is made when the lobby's player-info push goes out.
    ASSERT_TRUE(client.NextOf(130));
  }
  // Needs an earlier Enter for this user; without a player the result is -1.
  int Id(const std::string& uid) {
    const std::optional<LobbyPlayer> player = lobby_->Player(uid);
    return player ? player->player_id : -1;
  }
  // The (id, status, relation) of each entry of list `key` of the player's operation-41 reply.
  std::vector<std::tuple<int, int, int>> List(RawClient& client, int key, Array imported = {}) {
    // Key 1 carries the social ids to import and is empty unless a test passes some. In the reply,
    // list 1 holds friends and imported people, and list 2 the requests waiting for this player.
    client.Request(41, ClientParams({{0, Value::I32(0)}, {1, std::move(imported)}}));
    std::optional<Value> reply = client.NextOf(41);
    std::vector<std::tuple<int, int, int>> entries;
    // No reply and a reply without the list both come back as an empty result.
    if (!reply) return entries;
    const Map params = ParamsOf(*reply);
    const Value* list = params.Find(key);
    if (list == nullptr || list->AsArray() == nullptr) return entries;
    for (const Value& entry : *list->AsArray()) {
      const Map& e = *entry.AsMap();
      entries.emplace_back(*IntegerAt(e, 0), *IntegerAt(e, 5), *IntegerAt(e, 6));
    }
    return entries;
  }

  std::shared_ptr<LobbySetup> lobby_ = std::make_shared<LobbySetup>(LobbySetupData{});
  std::shared_ptr<FriendsBook> book_ = std::make_shared<FriendsBook>();
};

TEST_F(FriendsOperations, ARequestIsAnsweredThenRemovedOnBothSides) {
  RawClient a(server_.MasterPort());
  RawClient b(server_.MasterPort());
  Enter(a, "user-a", 0, "");
  Enter(b, "user-b", 0, "");
  // The request goes straight into the book, as the operations under test only list, answer and
  // remove.
  ASSERT_TRUE(book_->Request(Id("user-a"), Id("user-b")));
  // Status 1 is online. Relation 1 is a request to answer; it turns into 2 for a friend, and an
  // imported stranger has 0.
  EXPECT_EQ(List(b, 2), (std::vector<std::tuple<int, int, int>>{{Id("user-a"), 1, 1}}));
  EXPECT_TRUE(List(a, 2).empty()) << "the asker has nothing to answer";

  // Key 0 names the asker and key 1 is the answer. B's list is asked for next on the same
  // connection, so by the time A's list is read the answer has been handled.
  b.Request(42, ClientParams({{0, Value::I32(Id("user-a"))}, {1, true}}));
  EXPECT_EQ(List(b, 1), (std::vector<std::tuple<int, int, int>>{{Id("user-a"), 1, 2}}));
  EXPECT_EQ(List(a, 1), (std::vector<std::tuple<int, int, int>>{{Id("user-b"), 1, 2}}));
  EXPECT_TRUE(List(b, 2).empty());

  a.Request(43, ClientParams({{0, Value::I32(Id("user-b"))}}));
  // 43 has no reply: A's next list, on the same connection, comes after it.
  EXPECT_TRUE(List(a, 1).empty());
  EXPECT_TRUE(List(b, 1).empty());
  b.Request(42, ClientParams({{0, Value::I32(Id("user-a"))}, {1, true}}));
  EXPECT_TRUE(List(b, 1).empty()) << "a stale answer makes no friend";
}

TEST_F(FriendsOperations, SocialIdsImportPlayersOfTheSameNetworkOnly) {
  RawClient b(server_.MasterPort());
  RawClient c(server_.MasterPort());
  RawClient d(server_.MasterPort());
  Enter(b, "user-b", 2, "vk-b");
  Enter(c, "user-c", 2, "vk-c");
  Enter(d, "user-d", 3, "vk-c");
  // "vk-c" belongs to two players, but only user-c shares B's account type 2; user-d has type 3.
  // "unknown" matches nobody, and "vk-b" is B itself, which is left out.
  EXPECT_EQ(List(b, 1, {Value("vk-c"), Value("unknown"), Value("vk-b")}),
            (std::vector<std::tuple<int, int, int>>{{Id("user-c"), 1, 0}}));
  SessionId c_session = 0;
  // The session id has to be looked up while C is still connected, because the wait below needs
  // it.
  for (const SessionInfo& session : server_.Sessions()) {
    if (session.user_id == "user-c") c_session = session.id;
  }
  c.Close();
  // Without this wait the server might not have noticed the closed socket yet, and C would still
  // be listed as online.
  ASSERT_TRUE(server_.WaitForClosed(c_session, std::chrono::seconds(5)));
  EXPECT_EQ(List(b, 1, {Value("vk-c")}),
            (std::vector<std::tuple<int, int, int>>{{Id("user-c"), 0, 0}}))
      << "offline once the session is gone";
}

}  // namespace
}  // namespace stand_in::testing
