// The friends commands: the fetch per account type, the answers to requests, the removal after
// confirmation, the invitation, and the payloads of operations 41, 42 and 43. Wrong relations
// and unknown ids change and send nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/friends_signals.h"
#include "core/models/player_global_data.h"
#include "engine/signal_bus.h"
#include "friends/commands/friends_commands.h"
#include "friends/protocol/friends_requests.h"
#include "friends/signals/friends_signals.h"
#include "friends_fixture.h"

namespace friends {
namespace {

using ostrin::Value;
using testing::Ids;
using testing::RunOf;

// Only counts the requests and never answers them, so a test has to fire GotUserFriendsSignal
// itself to play the network's reply.
class CountingSocial final : public IUserFriendsSource {
 public:
  void GetUserFriends() override { ++asked; }
  int asked = 0;
};

// The defaults matter to the expected texts: an item not named otherwise is "Bob" at level 12,
// hence "confirm Bob" and "invite 1 Bob 12".
FriendPtr Item(int id, FriendRelationType relation, std::string name = "Bob") {
  auto item = std::make_shared<FriendItem>();
  item->SetId(id);
  item->SetRelationType(relation);
  item->SetUsername(std::move(name));
  item->SetLevel(12);
  item->SetAvatar("https://example.org/a.png");
  return item;
}

// Runs the real commands on a real bus and model; only the sender and the social source are
// replaced. Signals that leave the commands are written to fired_ in order, so tests can check
// their sequence as well as their content.
class FriendsActions : public ::testing::Test {
 protected:
  FriendsActions() {
    bus_->DeclareSignal<core::GotUserFriendsSignal>();
    bus_->DeclareSignal<core::RemoveFriendConfigurationSignal>();
    bus_->DeclareSignal<core::InviteFriendSignal>();
    bus_->DeclareSignal<CloseInviteFriendPopupSignal>();
    // Repeats the installer's binding, so a fired signal runs the import just as it does in the
    // app.
    journal_.Add(bus_->Subscribe<core::GotUserFriendsSignal>([this](core::GotUserFriendsSignal& s) {
      import_.SetImportedFriends(s.friends);
      import_.Run();
    }));
    journal_.Add(bus_->Subscribe<core::RemoveFriendConfigurationSignal>(
        [this](core::RemoveFriendConfigurationSignal& s) {
          fired_.push_back("confirm " + s.username);
        }));
    journal_.Add(bus_->Subscribe<core::InviteFriendSignal>([this](core::InviteFriendSignal& s) {
      fired_.push_back("invite " + std::to_string(s.player_id) + " " + s.username + " " +
                       std::to_string(s.level));
    }));
    journal_.Add(bus_->Subscribe<CloseInviteFriendPopupSignal>(
        [this](CloseInviteFriendPopupSignal&) { fired_.push_back("close"); }));
    // The commands are built by hand here, so each one is given the executor before a test runs
    // it.
    for (core::RunnableCommand* c : std::initializer_list<core::RunnableCommand*>{
             &get_, &import_, &accept_, &prepare_remove_, &remove_, &invite_}) {
      c->SetExecutor(executor_);
    }
    // Shown: 1 friend, 2 imported, 3 recent opponent; requests 17 and 18, and 4 a friend
    // wrongly listed among them.
    for (auto item :
         {Item(1, FriendRelationType::Friendship), Item(2, FriendRelationType::ImportedFriends),
          Item(3, FriendRelationType::RecentOpponent)}) {
      // The same object goes into the shown list and the cache, as a command is expected to change
      // both; tests compare the two separately.
      data_->FriendsList().Add(item);
      data_->FriendsCache().push_back(item);
    }
    for (auto item :
         {Item(17, FriendRelationType::FriendRequest, "Ann"),
          Item(18, FriendRelationType::FriendRequest), Item(4, FriendRelationType::Friendship)}) {
      data_->RequestsList().Add(item);
      data_->RequestsCache().push_back(item);
    }
    // The flags start raised, so a test can see them lowered when a list runs empty.
    data_->SetIsFriendsActive(true);
    data_->SetIsRequestsActive(true);
  }

  core::ExecutionResult Answer(int id, bool agree) {
    accept_.SetArguments(id, agree);
    return RunOf(accept_);
  }
  core::ExecutionResult PrepareRemove(int id) {
    prepare_remove_.SetPlayerId(id);
    return RunOf(prepare_remove_);
  }
  // The sent operation's key `key` as an int, and the imported ids of an operation 41.
  static std::optional<int> IntAt(const testing::RecordingSender::Sent& sent, std::uint8_t key) {
    // A missing key and a value of the wrong type both give nullopt, so either fails a comparison
    // with an expected number.
    const Value* v = sent.content.Find(Value::Byte(key));
    return v ? v->TryGetInt() : std::nullopt;
  }
  static std::optional<bool> BoolAt(const testing::RecordingSender::Sent& sent, std::uint8_t key) {
    const Value* v = sent.content.Find(Value::Byte(key));
    return v ? v->AsBool() : std::nullopt;
  }
  static std::vector<std::string> ImportedIds(const testing::RecordingSender::Sent& sent) {
    std::vector<std::string> ids;
    const Value* v = sent.content.Find(Value::Byte(1));
    // The marker texts keep a malformed payload from passing as an empty list: a missing array
    // gives "<no array>", and an id that is no text gives "?".
    if (v == nullptr || v->AsArray() == nullptr) return {"<no array>"};
    for (const Value& id : *v->AsArray())
      ids.push_back(id.AsString() ? std::string(*id.AsString()) : "?");
    return ids;
  }

  // The order of the members matters: each initialiser uses objects declared above it, such as
  // requests_ with sender_. journal_ comes last and is destroyed first, ahead of the commands and
  // fired_ that its callbacks refer to.
  std::shared_ptr<engine::SignalBus> bus_ = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::CommandExecutor> executor_ =
      std::make_shared<core::CommandExecutor>(std::make_shared<core::ExecutionGuard>());
  std::shared_ptr<FriendsData> data_ = std::make_shared<FriendsData>();
  std::shared_ptr<core::PlayerGlobalData> player_ = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<testing::RecordingSender> sender_ = std::make_shared<testing::RecordingSender>();
  std::shared_ptr<protocol::FriendsRequests> requests_ =
      std::make_shared<protocol::FriendsRequests>(sender_);
  std::shared_ptr<CountingSocial> social_ = std::make_shared<CountingSocial>();
  GetUserFriendsCommand get_{data_, player_, social_, bus_};
  ImportFriendsCommand import_{data_, player_, requests_};
  AcceptRequestCommand accept_{data_, requests_};
  PrepareRemoveFriendCommand prepare_remove_{data_, bus_};
  RemoveFriendCommand remove_{data_, requests_};
  PrepareInviteFriendCommand invite_{data_, bus_};
  std::vector<std::string> fired_;
  engine::CompositeDisposable journal_;
};

// For accounts 2 and 3 the command asks the social source and sends nothing yet. For 0, 1 and 9 it
// must fire GotUserFriendsSignal with no ids: get_ holds no request sender, so the import can only
// go out through the fixture's subscription. Such a run is expected not to report success although
// operation 41 was sent.
TEST_F(FriendsActions, EveryAccountButVkAndFacebookSendsTheImportWithNoIds) {
  struct Case {
    int account;
    bool asks_the_network;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{9, false}}) {
    // All cases share one fixture, so the records are emptied each time, and the flag is lowered
    // so that finding it raised proves this run did it.
    sender_->operations.clear();
    social_->asked = 0;
    data_->SetIsRequestingFriendList(false);
    player_->SetAccType(c.account);
    EXPECT_EQ(RunOf(get_).IsSuccess(), c.asks_the_network) << c.account;
    EXPECT_TRUE(data_->GetIsRequestingFriendList()) << c.account;
    EXPECT_EQ(social_->asked, c.asks_the_network ? 1 : 0) << c.account;
    if (c.asks_the_network) {
      EXPECT_TRUE(sender_->operations.empty()) << "the import waits for the network's ids";
      continue;
    }
    ASSERT_EQ(sender_->Codes(), std::vector<int>{41}) << c.account;
    EXPECT_EQ(IntAt(sender_->operations[0], 0), c.account);
    // The payload must still carry an array at key 1, merely an empty one; without it the helper
    // would return its marker.
    EXPECT_EQ(ImportedIds(sender_->operations[0]), std::vector<std::string>{});
  }
}

TEST_F(FriendsActions, TheImportCarriesTheNetworksIdsAndEmptiesTheCaches) {
  player_->SetAccType(2);
  RunOf(get_);
  // Plays the network's answer. Account 2 sends nothing before this, so the single operation 41
  // checked next comes from the signal.
  bus_->Fire(core::GotUserFriendsSignal{{"vk1", "vk2"}});
  ASSERT_EQ(sender_->Codes(), std::vector<int>{41});
  EXPECT_EQ(IntAt(sender_->operations[0], 0), 2);
  EXPECT_EQ(ImportedIds(sender_->operations[0]), (std::vector<std::string>{"vk1", "vk2"}));
  // The caches are emptied on sending, because the reply's handler appends to them.
  EXPECT_TRUE(data_->FriendsCache().empty());
  EXPECT_TRUE(data_->RequestsCache().empty());
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{1, 2, 3})) << "shown until the reply";
}

TEST_F(FriendsActions, AcceptingMovesTheRequestToTheEndOfTheFriends) {
  // Kept before the answer so that the check below can show that the same object moves between the
  // lists, not a copy of it.
  FriendPtr ann = data_->Requests()[0];
  ASSERT_TRUE(Answer(17, true).IsSuccess());
  // Requests 17, 18 and 4 lose their first entry, and 17 goes behind friends 1, 2 and 3.
  EXPECT_EQ(Ids(data_->Requests()), (std::vector<int>{18, 4}));
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{1, 2, 3, 17}));
  EXPECT_EQ(data_->Friends()[3], ann);
  EXPECT_EQ(ann->RelationType(), FriendRelationType::Friendship);
  EXPECT_EQ(data_->FriendsCache().back(), ann);
  EXPECT_EQ(data_->RequestsCache().size(), 2u);
  ASSERT_EQ(sender_->Codes(), std::vector<int>{42});
  EXPECT_EQ(IntAt(sender_->operations[0], 0), 17);
  EXPECT_EQ(BoolAt(sender_->operations[0], 1), true);
}

TEST_F(FriendsActions, DecliningTheLastRequestClearsTheRequestsFlag) {
  // Takes the misplaced friend 4 out of the shown requests, leaving 17 and 18, so that two
  // declines are enough to empty the list.
  data_->RequestsList().RemoveAt(2);
  ASSERT_TRUE(Answer(18, false).IsSuccess());
  // Request 17 is still listed after the first decline, so the flag has to stay raised until the
  // second.
  EXPECT_TRUE(data_->IsRequestsActive().Get());
  ASSERT_TRUE(Answer(17, false).IsSuccess());
  EXPECT_FALSE(data_->IsRequestsActive().Get());
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{1, 2, 3})) << "a decline adds nothing";
  ASSERT_EQ(sender_->Codes(), (std::vector<int>{42, 42}));
  EXPECT_EQ(IntAt(sender_->operations[1], 0), 17);
  EXPECT_EQ(BoolAt(sender_->operations[1], 1), false);
}

TEST_F(FriendsActions, WrongRelationsAndUnknownIdsSendNothing) {
  EXPECT_TRUE(Answer(4, true).IsFailure()) << "a friend listed among the requests";
  EXPECT_TRUE(Answer(1, true).IsFailure()) << "a friend, not a request";
  EXPECT_TRUE(Answer(99, false).IsFailure());
  // Only a friend of the game can be removed: 2 is imported, 3 a recent opponent, 17 a pending
  // request and 99 unknown.
  for (int id : {2, 3, 17, 99}) EXPECT_TRUE(PrepareRemove(id).IsFailure()) << id;
  // Id 2 is left out on purpose, since an imported friend may be invited though not removed.
  for (int id : {3, 17, 99}) {
    invite_.SetPlayerId(id);
    EXPECT_TRUE(RunOf(invite_).IsFailure()) << id;
  }
  // The failed preparations above must not leave a choice behind that a confirmation could act on.
  EXPECT_TRUE(RunOf(remove_).IsFailure()) << "nothing was chosen";
  EXPECT_TRUE(sender_->operations.empty());
  EXPECT_TRUE(fired_.empty());
  EXPECT_EQ(Ids(data_->Requests()), (std::vector<int>{17, 18, 4}));
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{1, 2, 3}));
}

TEST_F(FriendsActions, RemovingAsksFirstAndOnlyTheConfirmationSends) {
  // Preparing only asks: it fires the confirmation signal with the friend's name, while the list
  // and the sender stay untouched until remove_ runs.
  ASSERT_TRUE(PrepareRemove(1).IsSuccess());
  EXPECT_EQ(fired_, std::vector<std::string>{"confirm Bob"});
  EXPECT_TRUE(sender_->operations.empty());
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{1, 2, 3}));

  ASSERT_TRUE(RunOf(remove_).IsSuccess());
  EXPECT_EQ(Ids(data_->Friends()), (std::vector<int>{2, 3}));
  EXPECT_EQ(data_->FriendsCache().size(), 2u);
  ASSERT_EQ(sender_->Codes(), std::vector<int>{43});
  EXPECT_EQ(IntAt(sender_->operations[0], 0), 1);
  // Two friends remain, so the flag must not drop with the first removal.
  EXPECT_TRUE(data_->IsFriendsActive().Get());
  EXPECT_TRUE(RunOf(remove_).IsFailure()) << "a second confirmation removes nothing more";
  // Still the one operation 43 from before, so a repeated confirmation sends no second removal.
  EXPECT_EQ(sender_->Codes(), std::vector<int>{43});
}

TEST_F(FriendsActions, InvitingClosesThePopupThenNamesTheFriend) {
  for (int id : {1, 2}) {
    invite_.SetPlayerId(id);
    EXPECT_TRUE(RunOf(invite_).IsSuccess()) << id;
  }
  // For each friend the close comes ahead of the invitation, and both a friend of the game and an
  // imported one are accepted.
  EXPECT_EQ(fired_,
            (std::vector<std::string>{"close", "invite 1 Bob 12", "close", "invite 2 Bob 12"}));
  // The command sends nothing to the server itself; it ends with InviteFriendSignal, and what
  // follows is up to its subscribers.
  EXPECT_TRUE(sender_->operations.empty());
}

}  // namespace
}  // namespace friends
