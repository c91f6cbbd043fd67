// Routing of room events and operation responses to response keys, the cache's replacement and
// DidProcess, listener order and removal, forged game events, and the sender.

#include "wire/messaging/response_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "engine/container.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace core {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using testing_support::FakeRealtimeMessaging;

// Wraps a table as a value, so that it can be an event's content or be nested inside another
// table.
Value Table(OstrinHashtable table) {
  return Value(std::move(table));
}

// Tests push messages into the fake client, which passes them to the cache; what the listeners
// heard and what the cache then holds are the two results to check.
class ResponseCacheTest : public testing::Test {
 protected:
  FakeRealtimeMessaging client;
  // Declared after the client it is built on, so it is destroyed first and can still unsubscribe
  // from a living client.
  ServerResponseCache cache{client};
  std::vector<std::string> heard;

  // Listens on a key and records its name for every message.
  engine::Disposable Listen(const ResponseKey& key, std::string name) {
    // The name is copied into the handler, and the handle goes back to the test, which decides how
    // long the listening lasts.
    return cache.Subscribe(key, [this, name] { heard.push_back(name); });
  }
  std::shared_ptr<OstrinHashtable> Payload(const ResponseKey& key) {
    // Null stands both for no message and for a message without data. Tests that must tell these
    // apart ask the cache for the wrapper itself.
    auto wrapper = cache.GetEventResponse(key);
    return wrapper ? wrapper->Value() : nullptr;
  }
};

// Event 10 is an envelope: key 0 names the action and key 1 holds its data. Action 30 goes to
// GameStart and 16 to TurnStart.
TEST_F(ResponseCacheTest, GameActionIsCachedUnderItsActionWithItsData) {
  auto start = Listen(ResponseKey::GameStart(), "start");
  // The server writes small numbers in their shortest form; any integer width is accepted.
  client.DeliverEvent(10,
                      Table({{HashtableKeys::Byte0, Value::Short(30)},
                             {HashtableKeys::Byte1, Table({{HashtableKeys::Byte0, 7}})}}),
                      0);
  // The action is a Byte here and a Short above, and both are routed alike.
  client.DeliverEvent(
      10, Table({{HashtableKeys::Byte0, Value::Byte(16)}, {HashtableKeys::Byte1, Value::Null()}}),
      0);
  // Two messages arrived but only one listener was registered, so the turn message is cached
  // without being heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
  auto payload = Payload(ResponseKey::GameStart());
  ASSERT_TRUE(payload);
  // The payload is the inner table: key 0 gives 7, where the envelope's own key 0 would give 30.
  EXPECT_EQ(payload->Get(HashtableKeys::Byte0), Value::Int(7));
  auto turn = cache.GetEventResponse(ResponseKey::TurnStart());
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->Value(), nullptr);  // a nil payload is a message without data
  EXPECT_TRUE(turn->IsSuccessful());
}

// Unlike event 10, these codes have no envelope to unwrap, and the event code alone decides the
// key.
TEST_F(ResponseCacheTest, EveryEventCodeRoutesToItsKey) {
  struct Case {
    std::uint8_t code;
    ResponseKey key;
  };
  const Case cases[] = {
      {12, ResponseKey::Sync()},
      {138, ResponseKey::InvitationCancelled()},
      {139, ResponseKey::KickReason()},
      {15, ResponseKey::ChatMessage()},
  };
  for (const Case& c : cases) {
    // Kept as a shared pointer because the check below compares pointers: the cache must hold this
    // very table, not an equal copy.
    auto content = std::make_shared<OstrinHashtable>(
        OstrinHashtable{{HashtableKeys::Byte0, Value::String("x")}});
    client.DeliverEvent(c.code, Value(content), 0);
    EXPECT_EQ(Payload(c.key), content) << int(c.code) << ": the whole content is the payload";
  }
}

// The sender number is not part of the content; it arrives beside it as 3 and is added to the
// payload as an Int, next to the message's own key 0.
TEST_F(ResponseCacheTest, ChatCarriesItsSenderUnderKeyTwo) {
  auto chat = Listen(ResponseKey::ChatMessage(), "chat");
  client.DeliverEvent(15, Table({{HashtableKeys::Byte0, Value::Byte(0)}}), 3);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(Payload(ResponseKey::ChatMessage())->Get(HashtableKeys::Byte2), Value::Int(3));
}

// There are two ways to drop an event: content that does not look like a known message is ignored
// silently, while a game action with a bad code or bad data is logged as an exception. Neither
// kind reaches a listener.
TEST_F(ResponseCacheTest, MalformedAndUnknownEventsAreDropped) {
  DebugCapture log;
  // Holds the handles until the end of the test, so that the listeners stay registered through all
  // deliveries.
  std::vector<engine::Disposable> listeners;
  // The last two keys are ones that event 11 could end up under if it were routed by mistake, so
  // such a slip would be heard.
  for (auto key : {ResponseKey::GameStart(), ResponseKey::Sync(), ResponseKey::ChatMessage(),
                   ResponseKey::ForEvent(10, 11), ResponseKey::ForEvent(0, 11)}) {
    listeners.push_back(Listen(key, "any"));
  }
  client.DeliverEvent(11, Table({{HashtableKeys::Byte0, Value::Byte(30)}}), 0);  // not routed
  client.DeliverEvent(10, Table({{HashtableKeys::Byte1, Table({})}}), 0);        // no key 0
  // Keys match by kind as well as by number, so Int 0 does not count as the byte key 0 and the
  // action is missing.
  client.DeliverEvent(10, Table({{Value::Int(0), Value::Byte(30)}}), 0);         // int key 0
  client.DeliverEvent(12, Value::String("not a table"), 0);
  client.DeliverEvent(12, Value::Null(), 0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);  // silently
  // A game action whose data is neither a table nor nil, or is missing, is an error.
  client.DeliverEvent(
      10, Table({{HashtableKeys::Byte0, Value::Byte(30)}, {HashtableKeys::Byte1, Value::Int(5)}}),
      0);
  // Compare the turn message in the first test: data present as null is accepted, data left out is
  // not.
  client.DeliverEvent(10, Table({{HashtableKeys::Byte0, Value::Byte(30)}}), 0);
  // The text "30" is not read as the number 30. A code of the wrong kind is logged, while a code
  // that is absent was dropped silently above.
  client.DeliverEvent(
      10, Table({{HashtableKeys::Byte0, Value::String("30")}, {HashtableKeys::Byte1, Table({})}}),
      0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.Count(LogLevel::Exception), 3u);
  // A failed message leaves nothing behind in the cache for action 30 either.
  EXPECT_EQ(cache.GetEventResponse(ResponseKey::GameStart()), nullptr);
}

// The third argument of DeliverEvent is the sender, where 0 stands for the server. Events 10, 12,
// 138 and 139 are accepted from 0 only, so that one player cannot forge a move or a kick for
// another.
TEST_F(ResponseCacheTest, GameEventsFromPlayersAreDroppedAndLogged) {
  DebugCapture log;
  auto sync = Listen(ResponseKey::Sync(), "sync");
  auto move = Listen(ResponseKey::Move(), "move");
  auto kick = Listen(ResponseKey::KickReason(), "kick");
  auto cancelled = Listen(ResponseKey::InvitationCancelled(), "cancelled");
  auto chat = Listen(ResponseKey::ChatMessage(), "chat");
  // The same content is delivered first from player 2 and later from the server, so the sender
  // alone makes the difference.
  const Value move_content =
      Table({{HashtableKeys::Byte0, Value::Short(11)}, {HashtableKeys::Byte1, Table({})}});
  const Value plain = Table({{HashtableKeys::Byte0, Value::Byte(1)}});
  client.DeliverEvent(10, move_content, 2);
  client.DeliverEvent(12, plain, 4);
  client.DeliverEvent(138, plain, 1);
  client.DeliverEvent(139, plain, 3);
  client.DeliverEvent(15, plain, 2);  // chat is a player's event
  EXPECT_EQ(heard, (std::vector<std::string>{"chat"}));
  // One warning for each of the codes 10, 12, 138 and 139.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Dropped game event"), 4u);
  // A dropped event must not be cached either, or a feature that reads the cache later would still
  // act on it.
  EXPECT_EQ(cache.GetEventResponse(ResponseKey::Move()), nullptr);
  client.DeliverEvent(10, move_content, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"chat", "move"}));
}

TEST_F(ResponseCacheTest, OperationResponsesAreCachedWhateverTheirReturnCode) {
  auto settings = Listen(ResponseKey::Settings(), "settings");
  auto params = std::make_shared<OstrinHashtable>(
      OstrinHashtable{{HashtableKeys::Byte0, Value::String("location")}});
  // The return code does not reach the wrapper: with -2 IsSuccessful is still true, so a reader
  // cannot learn of a negative code from it.
  client.DeliverResponse(145, params, /*return_code=*/-2);
  // Nobody listens for 59, and there are no parameters, yet the response gets an entry of its own
  // with a null value.
  client.DeliverResponse(59, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"settings"}));
  auto wrapper = cache.GetEventResponse(ResponseKey::Settings());
  ASSERT_TRUE(wrapper);
  EXPECT_TRUE(wrapper->IsSuccessful());
  EXPECT_EQ(wrapper->Value(), params);
  ASSERT_TRUE(cache.GetEventResponse(ResponseKey::ForOpCustom(59)));
  EXPECT_EQ(cache.GetEventResponse(ResponseKey::ForOpCustom(59))->Value(), nullptr);
}

TEST_F(ResponseCacheTest, SecondMessageReplacesTheFirstAndClearsDidProcess) {
  cache.MarkProcessed(ResponseKey::Shop());  // nothing cached: nothing happens
  // Both tables are empty and so equal in content; only their pointers tell which one the cache
  // holds.
  auto first = std::make_shared<OstrinHashtable>();
  auto second = std::make_shared<OstrinHashtable>();
  client.DeliverResponse(147, first);
  cache.MarkProcessed(ResponseKey::Shop());
  EXPECT_TRUE(cache.GetEventResponse(ResponseKey::Shop())->DidProcess());
  client.DeliverResponse(147, second);
  // Fetched again after the delivery. The processed mark belongs to one message, so a new one
  // starts unprocessed even under the same key.
  auto wrapper = cache.GetEventResponse(ResponseKey::Shop());
  EXPECT_EQ(wrapper->Value(), second);
  EXPECT_FALSE(wrapper->DidProcess());
}

// Subscribing does not replay the stored message, so a feature that starts late has to read the
// cache itself.
TEST_F(ResponseCacheTest, LateListenerIsNotCalledButCanReadTheCache) {
  client.DeliverResponse(145, std::make_shared<OstrinHashtable>());
  auto late = Listen(ResponseKey::Settings(), "late");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(cache.GetEventResponse(ResponseKey::Settings()));
}

// Two objects of one type, both writing to the same list, let the test vary the owner and the
// operation separately.
struct Owner {
  std::vector<std::string>* heard;
  void OnA() { heard->push_back("a"); }
  void OnB() { heard->push_back("b"); }
};

// Handlers are compared by owner and member function together. The same handler may be registered
// more than once, and each removal takes away one registration.
TEST_F(ResponseCacheTest, HandlersRunInOrderAndAreRemovedByIdentity) {
  Owner one{&heard};
  Owner two{&heard};
  const ResponseKey key = ResponseKey::Info();
  cache.SetEventListener(key, EventHandler::Bind(&one, &Owner::OnA));
  cache.SetEventListener(key, EventHandler::Bind(&two, &Owner::OnB));
  cache.SetEventListener(key, EventHandler::Bind(&one, &Owner::OnA));  // twice: called twice
  client.DeliverResponse(130, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));
  heard.clear();
  // A handler made anew for the same owner and operation removes the last equal one.
  cache.RemoveEventListener(key, EventHandler::Bind(&one, &Owner::OnA));
  cache.RemoveEventListener(key, EventHandler::Bind(&one, &Owner::OnB));  // other operation
  cache.RemoveEventListener(key, EventHandler::Bind(&two, &Owner::OnA));  // other owner
  // The last three removals match nothing, by operation, by owner and by key in turn, and must
  // leave the list as it is.
  cache.RemoveEventListener(ResponseKey::Shop(), EventHandler::Bind(&two, &Owner::OnB));
  client.DeliverResponse(130, nullptr);
  // From a, b, a the last a is gone. Removing the first equal one would have left b, a.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cache.ListenerCount(key), 2u);
}

TEST_F(ResponseCacheTest, RemovalDuringDeliveryAndThrowingHandlersDoNotStopOthers) {
  DebugCapture log;
  const ResponseKey key = ResponseKey::Inventory();
  engine::Disposable self;
  engine::Disposable victim;
  // The handlers capture the handles by reference, because each handle is assigned only when
  // Subscribe returns, and the later one does not exist yet at this point.
  self = cache.Subscribe(key, [&] {
    heard.push_back("self");
    self.Dispose();    // removes itself
    victim.Dispose();  // and a later one, which must not run any more
  });
  // The exception is caught and logged around this one handler, so the delivery goes on to those
  // after it.
  auto thrower = cache.Subscribe(key, [&]() {
    heard.push_back("thrower");
    throw std::runtime_error("handler failed");
  });
  victim = cache.Subscribe(key, [&] { heard.push_back("victim"); });
  auto last = cache.Subscribe(key, [&] { heard.push_back("last"); });
  client.DeliverResponse(52, nullptr);
  // The third handler was registered when the delivery began but was disposed before its turn, so
  // being live has to be checked just before each call.
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "thrower", "last"}));
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  heard.clear();
  client.DeliverResponse(52, nullptr);
  // Disposed handlers stay away, while one that threw keeps its registration and is called again.
  EXPECT_EQ(heard, (std::vector<std::string>{"thrower", "last"}));
}

// These calls skip the client and the sender check. The table is stored as given, with no envelope
// to unwrap: action 50 is GameOver, and the second call names its key outright.
TEST_F(ResponseCacheTest, DirectCallsStoreUnderTheGameGroup) {
  auto table = std::make_shared<OstrinHashtable>();
  cache.HandleGameCommand(50, table);
  EXPECT_EQ(Payload(ResponseKey::GameOver()), table);
  cache.HandleSingleResponse(table, ResponseKey::ForOpCustom(42));
  EXPECT_EQ(Payload(ResponseKey::ForOpCustom(42)), table);
}

TEST(ResponseCacheLifetimeTest, UnsubscribesFromTheClientAndOutlivedHandlesAreHarmless) {
  FakeRealtimeMessaging client;
  engine::Disposable handle;
  {
    // The inner scope destroys the cache while both the client and the handle live on.
    ServerResponseCache cache(client);
    EXPECT_EQ(client.Subscribers(), 2u);
    handle = cache.Subscribe(ResponseKey::Info(), [] {});
  }
  EXPECT_EQ(client.Subscribers(), 0u);
  handle.Dispose();  // the cache is gone: nothing to do, nothing to crash
  // Were a subscription left behind, this delivery would call into a destroyed cache.
  client.DeliverResponse(130, nullptr);
}

TEST(SenderTest, ForwardsEventsAndOperationsUnchanged) {
  auto client = std::make_shared<FakeRealtimeMessaging>();
  Sender sender(client);
  sender.RaiseEvent(GameEvent::EventCode, OstrinHashtable{{HashtableKeys::Byte0, Value::Short(9)}});
  sender.OpCustomCommand(MasterCode::Settings, OstrinHashtable{});
  // The fake now refuses to send, and the sender has to take that quietly.
  client->in_room = false;
  sender.RaiseEvent(13, OstrinHashtable{});  // outside a room: nothing sent, nothing reported
  // Three calls but two records; fatal, because both are indexed below.
  ASSERT_EQ(client->sent.size(), 2u);
  EXPECT_TRUE(client->sent[0].is_event);
  EXPECT_EQ(client->sent[0].code, 10);
  EXPECT_EQ(client->sent[0].content.Get(HashtableKeys::Byte0), Value::Short(9));
  EXPECT_FALSE(client->sent[1].is_event);
  EXPECT_EQ(client->sent[1].code, 145);
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// The project-wide bindings: a reply that arrives after start-up, before any feature has asked
// for the cache, is kept for the feature that asks later.
TEST(MessagingBindingsTest, TheCacheListensFromStartUpSoEarlyRepliesAreKept) {
  auto client = std::make_shared<FakeRealtimeMessaging>();
  engine::Container container;
  // Bound before the start, because the cache needs a messaging client to subscribe to.
  container.Bind<IRealtimeMessaging>().FromInstance(client);
  InstallMessagingBindings(container);
  // Starting the container creates the cache, before anything has resolved it; the subscriber
  // count on the next line proves it.
  container.Start();
  EXPECT_EQ(client->Subscribers(), 2u);  // events and responses
  auto info = std::make_shared<OstrinHashtable>(
      OstrinHashtable{{HashtableKeys::Byte0, Value::String("player")}});
  client->DeliverResponse(59, info);
  // This must be the same instance that was listening when the reply came. A cache made only now
  // would have nothing for 59.
  auto cache = container.Resolve<IResponseCache>();
  const auto kept = cache->GetEventResponse(ResponseKey::ForOpCustom(59));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Value(), info);
}

}  // namespace
}  // namespace core
