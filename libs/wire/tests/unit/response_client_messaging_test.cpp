// The messaging adapter over the real client: refusals without a room or connection, and
// subscriptions that end with their handles.

#include <gtest/gtest.h>

#include <vector>

#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/ostrin_client_messaging.h"
#include "wire/messaging/response_cache.h"

namespace core {
namespace {

// The client was never connected, and both calls answer false instead of throwing, so a caller has
// to look at the result.
TEST(OstrinClientMessagingTest, RefusesWithoutRoomOrConnection) {
  ostrin::OstrinClient client;
  OstrinClientMessaging messaging(client);
  EXPECT_FALSE(messaging.RaiseEvent(10, ostrin::OstrinHashtable{}));
  EXPECT_FALSE(messaging.OpCustomCommand(145, ostrin::OstrinHashtable{}));
}

// Raising the client's own events drives the whole path: through the adapter into the cache, and
// from there to the listener.
TEST(OstrinClientMessagingTest, ClientCallbacksReachTheCacheUntilItGoes) {
  ostrin::OstrinClient client;
  OstrinClientMessaging messaging(client);
  std::vector<int> senders;
  {
    ServerResponseCache cache(messaging);
    auto chat = cache.Subscribe(ResponseKey::ChatMessage(), [&] {
      // A handler gets no argument. The message is cached before the listeners run, so the handler
      // can read it back here.
      auto payload = cache.GetEventResponse(ResponseKey::ChatMessage())->Value();
      senders.push_back(*payload->Get(HashtableKeys::Byte2).TryGetInt());
    });
    ostrin::Value content(ostrin::OstrinHashtable{{HashtableKeys::Byte0, ostrin::Value::Byte(1)}});
    client.OnEventCall().Raise(std::uint8_t{15}, content, 2);
    ostrin::OperationResponse response;
    response.operation_code = 145;
    client.OnResponse().Raise(response);
    EXPECT_TRUE(cache.GetEventResponse(ResponseKey::Settings()));
  }
  EXPECT_EQ(senders, (std::vector<int>{2}));
  // The adapter is still alive at this point, so it was the end of the cache that removed both
  // subscriptions.
  EXPECT_TRUE(client.OnEventCall().Empty());
  EXPECT_TRUE(client.OnResponse().Empty());
}

}  // namespace
}  // namespace core
