// The reply of operation 41: what the strict reader takes and refuses, and what a refused reply
// leaves behind (the fetch ends, the caches and lists stay as they were, nothing is merged).

#include "friends/protocol/friends_reply.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "friends/api/friends_data.h"
#include "friends/protocol/handle_import_friends_command.h"
#include "friends_fixture.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace friends {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using testing::Entry;
using testing::Reply;

// The reply with one friend whose entry key `key` is replaced by `value` (erased when null).
OstrinHashtable WithEntryKey(std::uint8_t key, std::optional<Value> value) {
  // The table is copied out before the temporary value dies at the end of this statement, and the
  // edits below work on that copy.
  OstrinHashtable entry = *testing::EntryValue({.id = 7}).AsTable();
  // An empty optional erases the key, while one holding Value::Null() stores a null under it. The
  // two differ for the reader: a null avatar is read, a missing key 4 is refused.
  if (value) {
    entry.Set(Value::Byte(key), *value);
  } else {
    entry.Remove(Value::Byte(key));
  }
  // Starting from two empty arrays keeps the requests valid, so only the altered entry can get the
  // reply refused.
  OstrinHashtable reply = Reply({}, {});
  reply.Set(Value::Byte(1), Value::Array({Value::Table(std::move(entry))}));
  return reply;
}

TEST(FriendsReplyReader, ReadsBothListsInOrderWithEveryField) {
  // Ids 3 and 1 are out of numeric order on purpose of the check: a reader that sorted would fail
  // it. Fields not named here take the defaults of Entry.
  auto read = protocol::ReadFriendsReply(
      Reply({{.id = 3, .status = 1, .relation = 0}, {.id = 1, .name = std::nullopt, .status = 2}},
            {{.id = 9, .relation = 1, .level = 40}}));
  ASSERT_TRUE(std::holds_alternative<protocol::FriendsReply>(read));
  const auto& reply = std::get<protocol::FriendsReply>(read);
  ASSERT_EQ(reply.friends.size(), 2u);
  EXPECT_EQ(reply.friends[0].id, 3);
  EXPECT_EQ(reply.friends[0].status, FriendStatusType::Online);
  EXPECT_EQ(reply.friends[0].relation, FriendRelationType::ImportedFriends);
  EXPECT_EQ(reply.friends[0].avatar, "https://example.org/3");
  EXPECT_EQ(reply.friends[1].username, std::nullopt) << "a null name stays null";
  EXPECT_EQ(reply.friends[1].status, FriendStatusType::Busy);
  ASSERT_EQ(reply.requests.size(), 1u);
  EXPECT_EQ(reply.requests[0].relation, FriendRelationType::FriendRequest);
  EXPECT_EQ(reply.requests[0].level, 40);
}

// Each case changes one key of an entry that is otherwise well formed, so the outcome depends on
// that key alone.
TEST(FriendsReplyReader, TakesAnyIntegerWidthThatFitsAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::uint8_t key;
    std::optional<Value> value;  // nullopt: the key is missing
    bool read;
  };
  // The limits are those of a signed 32-bit int: 0x80000000 is 2147483648, one more than the
  // largest value, and 1 << 40 is far beyond it. A double is refused even when it is whole, as 7.0
  // is, and an integer does not pass for a bool.
  const Case cases[] = {
      {"id as a byte", 0, Value::Byte(7), true},
      {"level as a short", 3, Value::Short(300), true},
      {"status as a long that fits", 5, Value::Long(1), true},
      {"id as a long past 32 bits", 0, Value::Long(1LL << 40), false},
      {"level as an unsigned int past 32 bits", 3, Value::UInt(0x80000000u), false},
      {"id as a double", 0, Value::Double(7.0), false},
      {"new as an integer", 4, Value::Int(1), false},
      {"name as an integer", 1, Value::Int(1), false},
      {"avatar as null", 2, Value::Null(), true},
      {"relation missing", 6, std::nullopt, false},
      {"new missing", 4, std::nullopt, false},
  };
  for (const Case& c : cases) {
    auto read = protocol::ReadFriendsReply(WithEntryKey(c.key, c.value));
    EXPECT_EQ(std::holds_alternative<protocol::FriendsReply>(read), c.read) << c.what;
  }
}

TEST(FriendsReplyReader, RefusesAReplyWithoutBothArrays) {
  const std::pair<const char*, std::function<void(OstrinHashtable&)>> cases[] = {
      {"no friends", [](OstrinHashtable& r) { r.Remove(Value::Byte(1)); }},
      {"no requests", [](OstrinHashtable& r) { r.Remove(Value::Byte(2)); }},
      {"requests as a table", [](OstrinHashtable& r) { r.Set(Value::Byte(2), Value::Table({})); }},
      {"an entry that is not a table",
       [](OstrinHashtable& r) { r.Set(Value::Byte(1), Value::Array({Value::Int(3)})); }},
  };
  for (const auto& [what, spoil] : cases) {
    // Built anew for each case, so the damage done by one does not carry over to the next.
    OstrinHashtable reply = Reply({{.id = 1}}, {});
    spoil(reply);
    auto read = protocol::ReadFriendsReply(reply);
    // Has to be an ASSERT: std::get on the next line throws if the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<protocol::FriendsReplyError>(read)) << what;
    EXPECT_FALSE(std::get<protocol::FriendsReplyError>(read).message.empty()) << what;
  }
}

// Runs the chain of both commands on a real executor over a fake response cache, so the tests see
// the reading and the merge together.
class FriendsReplyHandling : public ::testing::Test {
 protected:
  FriendsReplyHandling() {
    // The member initializers have already run here, so both commands exist and can be given the
    // one executor they share.
    executor_ = std::make_shared<core::CommandExecutor>(std::make_shared<core::ExecutionGuard>());
    handle_->SetExecutor(executor_);
    update_->SetExecutor(executor_);
  }
  // The flag is raised first, so finding it false afterwards proves that the chain cleared it. The
  // reply must be in the cache before Run, since the chain takes it from there.
  void Arrive(const OstrinHashtable& reply) {
    data_->SetIsRequestingFriendList(true);
    responses_->Cache(core::ResponseKey::ImportFriends(), reply);
    chain_->Run();
  }

  // Declaration order matters: the commands take the model and the cache, and the chain takes the
  // commands.
  std::shared_ptr<FriendsData> data_ = std::make_shared<FriendsData>();
  std::shared_ptr<core::testing_support::FakeResponseCache> responses_ =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<core::CommandExecutor> executor_;
  std::shared_ptr<HandleImportFriendsCommand> handle_ =
      std::make_shared<HandleImportFriendsCommand>(data_, responses_);
  std::shared_ptr<UpdateFriendsCommand> update_ = std::make_shared<UpdateFriendsCommand>(data_);
  std::shared_ptr<UpdateFriendsChain> chain_ =
      std::make_shared<UpdateFriendsChain>(handle_, update_);
};

TEST_F(FriendsReplyHandling, AGoodReplyEndsTheFetchAndIsMerged) {
  EXPECT_EQ(chain_->GetResponseKey(), core::ResponseKey::ImportFriends());
  Arrive(Reply({{.id = 1}, {.id = 2}}, {{.id = 9, .relation = 1}}));
  EXPECT_FALSE(data_->GetIsRequestingFriendList());
  EXPECT_EQ(testing::Ids(data_->Friends()), (std::vector<int>{1, 2}));
  EXPECT_EQ(testing::Ids(data_->Requests()), (std::vector<int>{9}));
  EXPECT_TRUE(data_->IsFriendsActive().Get());
  EXPECT_TRUE(data_->IsRequestsActive().Get());
  EXPECT_EQ(data_->FriendsCache()[0], data_->Friends()[0]) << "the cache and list share items";
}

TEST_F(FriendsReplyHandling, ABadReplyEndsTheFetchButKeepsWhatWasShown) {
  Arrive(Reply({{.id = 1}, {.id = 2}}, {{.id = 9, .relation = 1}}));
  // A second fetch: the caches were emptied, and its reply breaks at its second friend.
  data_->FriendsCache().clear();
  data_->RequestsCache().clear();
  OstrinHashtable bad = Reply({{.id = 3}, {.id = 4}}, {});
  // The array is copied out, and the copy is put back under key 1 once its second entry is
  // spoiled.
  ostrin::ObjectArray friends = *bad.Find(Value::Byte(1))->AsArray();
  // Key 5 carries the status. The first entry stays readable, so a reader that filled the cache as
  // it went would leave person 3 behind.
  friends[1].AsTable()->Remove(Value::Byte(5));
  bad.Set(Value::Byte(1), Value::Array(std::move(friends)));
  Arrive(bad);
  EXPECT_FALSE(data_->GetIsRequestingFriendList()) << "nobody waits on a reply that was read";
  EXPECT_TRUE(data_->FriendsCache().empty()) << "no half-read cache";
  // Merging the emptied caches would have emptied this list, so finding 1 and 2 shows that the
  // merge did not run.
  EXPECT_EQ(testing::Ids(data_->Friends()), (std::vector<int>{1, 2}));
  EXPECT_EQ(testing::Ids(data_->Requests()), (std::vector<int>{9}));
  EXPECT_TRUE(data_->IsRequestsActive().Get());
}

}  // namespace
}  // namespace friends
