// The friends scene through its installers: a fetch on every showing, the merge of every reply,
// the routes of the rows' buttons, the removal through the edit popup's confirmation, and the
// challenge's hand-over to the pregame (refused for a recent opponent, given up when the
// private search never reports hidden).

#include <gtest/gtest.h>

#include "friends/signals/friends_signals.h"
#include "friends_scene_fixture.h"

namespace friends {
namespace {

using core::testing_support::TestActivity;
using testing::Ids;

// Joins gtest's test lifetime to the shared fixture, so the tests reach sender, bus, clock and
// scenes directly.
class FriendsScene : public ::testing::Test, public testing::FriendsSceneFixture {};

TEST_F(FriendsScene, EveryShowingSetsTheBarsAndFetchesAndEveryReplyIsMerged) {
  ShowFriends();
  EXPECT_TRUE(Has("top bar 1")) << "balances only";
  // Codes() keeps what was sent since the test began: the checks below grow from {41} to {41, 41}
  // and then {41, 41, 41}, so each step proves exactly one new request.
  EXPECT_EQ(sender->Codes(), std::vector<int>{41}) << "a guest imports with no ids";
  EXPECT_TRUE(Data()->IsRequestingFriendList().Get());
  // The first list lands in Friends() and the second in Requests(); the fetching flag drops with
  // the reply.
  Reply({{.id = 1, .status = 1}, {.id = 2}}, {{.id = 9, .relation = 1}});
  EXPECT_FALSE(Data()->IsRequestingFriendList().Get());
  EXPECT_EQ(Ids(Data()->Friends()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(Data()->Requests()), (std::vector<int>{9}));

  // The scene has to go away and get a few frames before it is shown again; only then does the
  // second showing count as a new one. The lists are already filled by then, and still a fetch
  // goes out.
  Controller().Deactivate(core::SceneNames::Friends, false);
  clock.Frames(3);
  ShowFriends();
  EXPECT_EQ(sender->Codes(), (std::vector<int>{41, 41}));
  bus->Fire(core::ImportFriendsSignal{});
  EXPECT_EQ(sender->Codes(), (std::vector<int>{41, 41, 41})) << "other features fetch too";
}

TEST_F(FriendsScene, AnswersAndRemovalsGoThroughTheirRoutes) {
  ShowFriends();
  Reply({{.id = 1, .name = "Bob"}}, {{.id = 9, .relation = 1}});
  // Row signals travel on the scene's own container, not on the shared bus. Accepting 9 sends 42
  // and moves that person behind friend 1 without a further reply.
  scenes->Find(std::string(core::SceneNames::Friends))
      ->GetContainer()
      .Signals()
      .Fire(AcceptRequestSignal{9, true});
  EXPECT_EQ(Ids(Data()->Friends()), (std::vector<int>{1, 9}));
  EXPECT_EQ(sender->Codes(), (std::vector<int>{41, 42}));

  Controller().LoadAndActivate(core::SceneNames::Popup_EditFriendsList);
  clock.Frames(5);
  std::vector<std::string> confirmations;
  // Stands in for the confirmation dialog: it only records the name it is asked about, so the test
  // decides when the answer comes.
  watches.Add(bus->Subscribe<core::RemoveFriendConfigurationSignal>(
      [&](core::RemoveFriendConfigurationSignal& s) { confirmations.push_back(s.username); }));
  auto& popup = scenes->Find(std::string(core::SceneNames::Popup_EditFriendsList))->GetContainer();
  popup.Signals().Fire(PrepareRemoveFriendSignal{1});
  EXPECT_EQ(confirmations, std::vector<std::string>{"Bob"});
  EXPECT_EQ(sender->Codes(), (std::vector<int>{41, 42})) << "nothing before the confirmation";
  // The confirming signal carries no id, so the person must be remembered from
  // PrepareRemoveFriendSignal{1}. Only now is 43 sent and friend 1 dropped, which leaves the
  // accepted 9.
  bus->Fire(core::RemoveFriendSignal{});
  EXPECT_EQ(sender->Codes(), (std::vector<int>{41, 42, 43}));
  EXPECT_EQ(Ids(Data()->Friends()), (std::vector<int>{9}));
}

TEST_F(FriendsScene, AChallengeLoadsTheTablesHiddenThenHandsOverToThePregame) {
  AddScene(std::string(core::SceneNames::PrivateFindOpponent));
  ShowFriends();
  // Person 5 arrives in the friends list with relation 5, which is what makes the first challenge
  // below a refused one.
  Reply({{.id = 1, .name = "Bob"}, {.id = 5, .relation = 5}}, {});
  auto& friends_bus =
      scenes->Find(std::string(core::SceneNames::Friends))->GetContainer().Signals();
  friends_bus.Fire(ChallengeSignal{5});
  clock.Frames(5);
  EXPECT_FALSE(Has("deactivated Game")) << "a recent opponent is not challenged";

  // The same signal for an ordinary friend goes through, which shows that the refusal depended on
  // the person and left nothing blocked behind it.
  friends_bus.Fire(ChallengeSignal{1});
  clock.Frames(10);
  EXPECT_TRUE(Has("challenge 1 Bob"));
  EXPECT_TRUE(pregame->vs_friends);
  EXPECT_EQ(pregame->players, 2);
  EXPECT_TRUE(Controller().IsActive(core::SceneNames::QuickGamePregame));
  EXPECT_FALSE(Controller().IsActive(core::SceneNames::Friends));
}

TEST_F(FriendsScene, AChallengeGivesUpWhenThePrivateSearchNeverReportsHidden) {
  // In the silent mode the search scene never reports hidden, so the hand-over waits for something
  // that does not come.
  AddScene(std::string(core::SceneNames::PrivateFindOpponent), {}, TestActivity::Mode::kSilent);
  ShowFriends();
  Reply({{.id = 1, .name = "Bob"}}, {});
  scenes->Find(std::string(core::SceneNames::Friends))
      ->GetContainer()
      .Signals()
      .Fire(ChallengeSignal{1});
  // Three seconds outlast the wait; afterwards the pregame is untouched and the friends scene is
  // still the active one.
  clock.Advance(engine::Seconds(3));
  EXPECT_FALSE(Has("challenge 1 Bob"));
  EXPECT_FALSE(pregame->vs_friends);
  EXPECT_TRUE(Controller().IsActive(core::SceneNames::Friends));
}

}  // namespace
}  // namespace friends
