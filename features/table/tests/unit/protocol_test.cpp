// The game-room protocol: the client's messages byte for byte (decoded by msgpack-cxx, not by
// our coder), the refusal of a send outside a room, the readers of every server message, the
// plugin errors, the road of a server event through the event hub to a typed handler, and the
// one popup of a kick.
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <msgpack.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/log/debug.h"
#include "engine/signal_bus.h"
#include "kit/system_message/system_message_presets.h"
#include "ostrin/packer.h"
#include "table/handlers/room_notice_handlers.h"
#include "table/handlers/round_handlers.h"
#include "table/protocol/game_message_command.h"
#include "table/protocol/game_room_protocol.h"
#include "table/protocol/server_messages.h"
#include "table/testing/fake_game_room.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/testing/fake_connection_tasks.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace game::protocol {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

std::string Hex(const ostrin::ByteArray& bytes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The byte is widened to int because a stream would print it as a character. The width applies
    // to just the next output and is set again for each byte, while hex and the fill character
    // stay.
    out << (i ? " " : "") << std::hex << std::setw(2) << std::setfill('0') << int{bytes[i]};
  }
  return out.str();
}

// A function that returns a value cannot use ASSERT, so a failed pack is recorded and an empty
// array returned, which lets the caller's comparison fail as well.
ostrin::ByteArray Pack(const OstrinHashtable& table) {
  ostrin::MessagePacker packer;
  auto bytes = packer.Serialize(table);
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : ostrin::ByteArray{};
}

// {key: value} of a msgpack map whose keys and values are integers, or nested maps.
std::map<std::int64_t, msgpack::object> MapOf(const msgpack::object& o) {
  // The objects in the result still point into the memory of the unpacked handle, so the handle
  // must outlive the map.
  EXPECT_EQ(o.type, msgpack::type::MAP);
  std::map<std::int64_t, msgpack::object> entries;
  // The type is tested again because the check above does not stop the function, and via is a
  // union whose map member may be read just when the object is a map.
  for (std::uint32_t i = 0; o.type == msgpack::type::MAP && i < o.via.map.size; ++i) {
    entries[o.via.map.ptr[i].key.as<std::int64_t>()] = o.via.map.ptr[i].val;
  }
  return entries;
}

// Key 0 of each message holds the action and key 1 a map of its fields. The widths matter as well
// as the values, so the bytes are compared exactly.
TEST(ClientMessagesTest, BuildersWriteTheProtocolWidths) {
  struct Case {
    const char* name;
    OstrinHashtable payload;
    std::string hex;  // action as int16 (d1), every field as int32 (d2), keys as bytes (cc)
    int action;
    std::map<std::int64_t, std::int64_t> data;
  };
  // The ready message reads: 82 a map of two, cc 00 key 0, d1 00 09 the int16 9, cc 01 key 1, 80
  // an empty map. In the moves, 1b is 27, 19 is 25 and ff ff ff ff is -1.
  const Case cases[] = {
      {"ready",
       core::NetworkRequestFactory::GetReadyRequest(),
       "82 cc 00 d1 00 09 cc 01 80",
       9,
       {}},
      {"move onto the empty desk",
       core::NetworkRequestFactory::GetMoveRequest(5, -1),
       "82 cc 00 d1 00 0b cc 01 82 cc 00 d2 00 00 00 05 cc 01 d2 ff ff ff ff",
       11,
       {{0, 5}, {1, -1}}},
      {"move",
       core::NetworkRequestFactory::GetMoveRequest(27, 25),
       "82 cc 00 d1 00 0b cc 01 82 cc 00 d2 00 00 00 1b cc 01 d2 00 00 00 19",
       11,
       {{0, 27}, {1, 25}}},
      {"take",
       core::NetworkRequestFactory::GetTakeRequest(3),
       "82 cc 00 d1 00 0e cc 01 81 cc 00 d2 00 00 00 03",
       14,
       {{0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ostrin::ByteArray bytes = Pack(c.payload);
    EXPECT_EQ(Hex(bytes), c.hex);
    // The handle owns the decoded tree and stays in scope for the whole pass, because top and the
    // nested map refer to it.
    msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto top = MapOf(handle.get());
    // This has to be fatal: operator[] on the map would insert a nil object for a missing key, and
    // converting that to int throws.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].as<int>(), c.action);
    std::map<std::int64_t, std::int64_t> data;
    for (const auto& [key, value] : MapOf(top[1])) data[key] = value.as<std::int64_t>();
    EXPECT_EQ(data, c.data);
  }
}

// The overrides would hide the other overloads of the same names in ISender, so the using lines
// bring them back. Raised events are kept with their code, while custom commands are accepted and
// dropped.
class RecordingSender final : public core::ISender {
 public:
  using core::ISender::OpCustomCommand;
  using core::ISender::RaiseEvent;
  void RaiseEvent(std::uint8_t code, OstrinHashtable content) override {
    events.emplace_back(code, std::move(content));
  }
  void OpCustomCommand(std::uint8_t, OstrinHashtable) override {}
  std::vector<std::pair<std::uint8_t, OstrinHashtable>> events;
};

TEST(GameRoomSenderTest, ASendOutsideARoomIsReportedAsDropped) {
  auto sender = std::make_shared<RecordingSender>();
  auto room = std::make_shared<testing::FakeGameRoom>();
  GameRoomSender game_sender(sender, room);
  // Sent means that the message was handed to the sender; no answer from a server is involved.
  EXPECT_EQ(game_sender.SendMove(Move(5, -1)), SendResult::Sent);
  EXPECT_EQ(game_sender.SendTake(4), SendResult::Sent);
  EXPECT_EQ(game_sender.SendReady(), SendResult::Sent);
  ASSERT_EQ(sender->events.size(), 3u);
  // The event code is 10, and the payload equals what the factory builds, so the byte checks of
  // the builders hold for these messages too.
  EXPECT_EQ(sender->events[0].first, 10);
  EXPECT_EQ(sender->events[0].second, core::NetworkRequestFactory::GetMoveRequest(5, -1));
  EXPECT_EQ(sender->events[1].second, core::NetworkRequestFactory::GetTakeRequest(4));

  // The room is asked at each send, so the change takes effect on the sender already built.
  room->in_room = false;
  EXPECT_EQ(game_sender.SendMove(Move(5, -1)), SendResult::NotInRoom);
  EXPECT_EQ(game_sender.SendTake(4), SendResult::NotInRoom);
  EXPECT_EQ(game_sender.SendReady(), SendResult::NotInRoom);
  EXPECT_EQ(game_sender.RequestSync(), SendResult::NotInRoom);
  // The count stays at three: the refused move, take and ready raised no event and were not kept
  // for later.
  EXPECT_EQ(sender->events.size(), 3u);
}

// Key 0 is the bone and key 1 its parent. Passing Value() writes the parent key with nil, which is
// not the same as leaving the key out.
OstrinHashtable MoveTable(Value bone, Value parent) {
  return {{Value::Byte(0), bone}, {Value::Byte(1), parent}};
}

TEST(ServerMessagesTest, ReadersTakeAnyWidthAndNilParents) {
  OstrinHashtable moves;
  // Three moves cover five integer widths. A nil parent and an explicit -1 both read as -1, the
  // parent of a bone laid on the empty desk.
  moves.Set(Value::Byte(0), Value::Array({Value(MoveTable(Value::Byte(5), Value())),
                                          Value(MoveTable(Value::Short(9), Value::Long(5))),
                                          Value(MoveTable(Value::Int(7), Value::SByte(-1)))}));
  auto available = AvailableMovesMessage::Read(&moves);
  ASSERT_TRUE(available) << available.ErrorText();
  EXPECT_EQ(available->moves, (std::vector<Move>{Move(5, -1), Move(9, 5), Move(7, -1)}));

  OstrinHashtable turn{{Value::Byte(0), Value::Byte(2)}, {Value::Byte(1), Value::Byte(15)}};
  // The first pass has no key 2 and the second has it with nil. Both mean that there are no
  // branches.
  for (bool with_nil : {false, true}) {
    if (with_nil) turn.Set(Value::Byte(2), Value());
    auto read = StartTurnMessage::Read(&turn);
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read->actor, 2);
    EXPECT_EQ(read->seconds, 15);
    EXPECT_TRUE(read->branches.empty());
  }
  turn.Set(Value::Byte(2),
           Value::Array({Value(OstrinHashtable{{Value::Byte(0), 25}, {Value::Byte(1), 10}}),
                         Value(OstrinHashtable{{Value::Byte(0), 14}, {Value::Byte(1), 3}})}));
  // An entry carries two numbers, such as 25 and 10, but the result has three: the reader works
  // out the middle one, here 5 and 3, itself.
  EXPECT_EQ(StartTurnMessage::Read(&turn)->branches,
            (std::vector<BranchMugginsScore>{{25, 5, 10}, {14, 3, 3}}));

  OstrinHashtable kick{{Value::Byte(0), Value()}};
  // A nil reason is not an error and falls back to kRoomClosed.
  EXPECT_EQ(KickReasonMessage::Read(&kick)->reason, KickReasonMessage::kRoomClosed);
  // A pass has nothing to read, so a missing payload is accepted, unlike for a move.
  EXPECT_TRUE(PassMessage::Read(nullptr));
}

// Everything but the state is fixed and valid. Tests start from this table and change one key, so
// a refusal can be traced to that key.
OstrinHashtable SyncWithState(Value state) {
  OstrinHashtable sync;
  sync.Set(Value::Byte(0), Value::Byte(1));
  sync.Set(Value::Byte(1), Value::Array({Value::Byte(3), Value::Byte(27)}));
  sync.Set(Value::Byte(2), Value::Array({Value::Byte(2), Value::Byte(5)}));
  sync.Set(Value::Byte(3), Value::Array({Value(MoveTable(Value::Byte(25), Value())),
                                         Value(MoveTable(Value::Byte(26), Value::Byte(25)))}));
  sync.Set(Value::Byte(4), Value::Array({Value::Byte(0), Value::Byte(9)}));
  sync.Set(Value::Byte(10), state);
  return sync;
}

TEST(ServerMessagesTest, SyncStateMarksTheGameRunning) {
  // States 1, 2 and 3 count as running, while 0, 4 and nil do not. Nil still reads successfully; a
  // table without key 10 is refused in the next test.
  const std::pair<Value, bool> cases[] = {{Value::Byte(0), false}, {Value::Byte(1), true},
                                          {Value::Byte(2), true},  {Value::Byte(3), true},
                                          {Value::Byte(4), false}, {Value(), false}};
  for (const auto& [state, running] : cases) {
    SCOPED_TRACE(state.ToString());
    const OstrinHashtable payload = SyncWithState(state);
    auto sync = SyncMessage::Read(&payload);
    ASSERT_TRUE(sync) << sync.ErrorText();
    EXPECT_EQ(IsGameRunning(sync->state), running);
    // The other fields are checked for each state as well, since they must be read in full even
    // when the game is not running.
    EXPECT_EQ(sync->hand, (std::vector<BoneOnHand>{BoneOnHand(3), BoneOnHand(27)}));
    EXPECT_EQ(sync->hand_sizes, (std::vector<int>{2, 5}));
    EXPECT_EQ(sync->desk, (std::vector<Move>{Move(25, -1), Move(26, 25)}));
    EXPECT_EQ(sync->filled_slots, (std::vector<int>{0, 9}));
  }
}

TEST(ServerMessagesTest, MalformedPayloadsAreRefusedWithTheirFault) {
  // The parent key is absent here. That is refused, although a nil parent is accepted.
  const OstrinHashtable no_parent{{Value::Byte(0), Value::Byte(5)}};
  // Bones run from 0 to 27, so 28 is the first value out of range, for the bone as well as for its
  // parent.
  const OstrinHashtable bone_28 = MoveTable(Value::Byte(28), Value());
  const OstrinHashtable parent_28 = MoveTable(Value::Byte(3), Value::Byte(28));
  const OstrinHashtable far_slot{{Value::Byte(0), Value::Byte(40)}};
  // The hands are read from key 4, so a table with just key 0 lacks them.
  const OstrinHashtable end_round_without_hands{{Value::Byte(0), Value::Array({})}};
  const OstrinHashtable turn_without_actor{{Value::Byte(1), Value::Byte(15)}};
  const OstrinHashtable list_in_hand{{Value::Byte(0), Value::Array({Value::Array({})})}};
  // A valid sync gets one hand size of a million. It fits an int, so the refusal comes from a
  // range check and not from the conversion.
  OstrinHashtable huge_hand = SyncWithState(Value::Byte(1));
  huge_hand.Set(Value::Byte(2), Value::Array({Value(1000000)}));
  OstrinHashtable sync_without_state = SyncWithState(Value::Byte(1));
  sync_without_state.Remove(Value::Byte(10));

  EXPECT_FALSE(MoveMessage::Read(&no_parent));
  EXPECT_FALSE(MoveMessage::Read(&bone_28));
  EXPECT_FALSE(MoveMessage::Read(&parent_28));
  EXPECT_FALSE(MoveMessage::Read(nullptr));
  EXPECT_FALSE(TakeMessage::Read(&far_slot));
  EXPECT_FALSE(EndRoundMessage::Read(&end_round_without_hands));
  EXPECT_FALSE(StartTurnMessage::Read(&turn_without_actor));
  EXPECT_FALSE(StartGameMessage::Read(&bone_28));
  EXPECT_FALSE(OpenBoneyardMessage::Read(&list_in_hand));
  EXPECT_FALSE(SyncMessage::Read(&huge_hand));
  // The actor, seconds and bone are all valid; the largest int as the second number of the branch
  // is what gets the turn refused.
  OstrinHashtable huge_branch{{Value::Byte(0), Value::Byte(2)}, {Value::Byte(1), 15}};
  huge_branch.Set(
      Value::Byte(2),
      Value::Array({Value(OstrinHashtable{{Value::Byte(0), 25}, {Value::Byte(1), 2147483647}})}));
  EXPECT_FALSE(StartTurnMessage::Read(&huge_branch));
  EXPECT_FALSE(SyncMessage::Read(&sync_without_state));
  // The error text includes the offending value, which helps to find the fault in a log.
  EXPECT_NE(MoveMessage::Read(&bone_28).ErrorText().find("28"), std::string::npos);
}

TEST(ServerMessagesTest, ShortestFormsWrittenByAnotherCoderRead) {
  // StartTurn and EndRound as a server writes them: positive fixints, nil for no branches.
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  // The msgpack library picks the shortest form, so 0, 3, 1 and 20 take one byte each, unlike the
  // fixed widths our client writes. The readers must accept both.
  packer.pack_map(2);
  packer.pack(0);
  packer.pack(3);
  packer.pack(1);
  packer.pack(20);
  ostrin::MessagePacker coder;
  // The coder gets just a pointer and a length, so the buffer must stay alive during the call.
  auto table =
      coder.Deserialize({reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size()});
  ASSERT_TRUE(table);
  auto turn = StartTurnMessage::Read(&*table);
  ASSERT_TRUE(turn) << turn.ErrorText();
  EXPECT_EQ(turn->actor, 3);
  EXPECT_EQ(turn->seconds, 20);

  msgpack::sbuffer end_round;
  msgpack::packer<msgpack::sbuffer> end_packer(end_round);
  end_packer.pack_map(1);
  end_packer.pack(4);
  // The empty hand in the middle keeps its place. Dropping it would move the third player's bones
  // to the second. Just key 4 is sent, and the reader manages without any other.
  end_packer.pack(std::vector<std::vector<int>>{{0, 27}, {}, {13}});
  table = coder.Deserialize(
      {reinterpret_cast<const std::uint8_t*>(end_round.data()), end_round.size()});
  ASSERT_TRUE(table);
  auto hands = EndRoundMessage::Read(&*table);
  ASSERT_TRUE(hands) << hands.ErrorText();
  ASSERT_EQ(hands->hands.size(), 3u);
  EXPECT_EQ(hands->hands[0], (std::vector<BoneOnHand>{BoneOnHand(0), BoneOnHand(27)}));
  EXPECT_TRUE(hands->hands[1].empty());
}

TEST(PluginErrorTest, EachCodeHasItsReaction) {
  using R = PluginErrorReaction;
  // A null argument leaves key 0 out altogether, so one helper builds both a response without an
  // error entry and one with a chosen entry.
  auto error_with = [](Value key0) {
    ostrin::OperationResponse response;
    response.parameters = std::make_shared<OstrinHashtable>();
    if (!key0.IsNull()) response.parameters->Set(Value::Byte(0), key0);
    return ReadPluginError(response);
  };
  // The code lies two levels down: key 0 holds a table, and that table has the string key "code".
  auto code = [&](Value c) { return error_with(Value(OstrinHashtable{{"code", c}})).reaction; };
  // 5000 and 5011 lie just outside the listed codes and check that an unknown code causes no
  // reaction.
  const std::pair<int, R> cases[] = {
      {5001, R::RequestSync},      {5002, R::RequestSync},    {5003, R::None},
      {5004, R::RequestSync},      {5005, R::RequestSync},    {5006, R::RequestSync},
      {5007, R::ChatRefused},      {5008, R::NotEnoughCoins}, {5009, R::None},
      {5010, R::NotEnoughTickets}, {5000, R::None},           {5011, R::None}};
  for (const auto& [value, reaction] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(code(Value::Short(static_cast<std::int16_t>(value))), reaction);
  }
  // Without key 0, or without parameters, the reaction is a sync. Once key 0 exists but cannot be
  // understood, the reaction is none; the lines below cover its three forms.
  EXPECT_EQ(error_with(Value()).reaction, R::RequestSync);  // no key 0
  EXPECT_EQ(ReadPluginError(ostrin::OperationResponse{}).reaction, R::RequestSync);
  EXPECT_EQ(error_with(Value(7)).reaction, R::None);                  // key 0 not a table
  EXPECT_EQ(error_with(Value(OstrinHashtable{})).reaction, R::None);  // no "code"
  EXPECT_EQ(code(Value("5001")), R::None);                            // "code" not integer
}

// The inherited constructor takes the cache. HandleMessage gets messages already read into their
// type, so the list holds successful reads and a malformed payload leaves no trace in it.
template <class Message>
class RecordingHandler final : public HandleGameMessageCommand<Message> {
 public:
  using HandleGameMessageCommand<Message>::HandleGameMessageCommand;
  std::vector<Message> handled;

 protected:
  void HandleMessage(const Message& message) override { handled.push_back(message); }
};

TEST(EventRoutingTest, ServerEventsReachTheirTypedHandlerAndOthersDoNot) {
  core::DebugCapture log;
  core::testing_support::FakeRealtimeMessaging messaging;
  auto cache = std::make_shared<core::ServerResponseCache>(messaging);
  auto guard = std::make_shared<core::ExecutionGuard>();
  // The Game context is activated before the executor is used, so commands of the table scene are
  // allowed to run.
  guard->ActivateContext(core::ExecutionContext::Game);
  auto executor = std::make_shared<core::CommandExecutor>(guard);
  RecordingHandler<StartTurnMessage> turn(cache);
  RecordingHandler<SyncMessage> sync(cache);
  RecordingHandler<KickReasonMessage> kick(cache);
  std::vector<core::ExecutionResult> results;
  // The handlers are different template instances, so the loop goes through their common base.
  // Each gets its executor before its listener is registered, because a delivered event runs it at
  // once.
  for (core::HandleResponseCommand* handler :
       std::initializer_list<core::HandleResponseCommand*>{&turn, &sync, &kick}) {
    handler->SetExecutor(executor);
    // The key comes from the handler itself and decides which events reach it. The callback keeps
    // the pointer and a reference to results, both of which live until the test ends.
    cache->SetEventListener(
        handler->GetResponseKey(), core::EventHandler(handler, 0, [handler, &results] {
          handler->Run([&results](core::ExecutionResult r) { results.push_back(r); });
        }));
  }

  const OstrinHashtable turn_data{{Value::Byte(0), Value::Byte(2)}, {Value::Byte(1), 15}};
  // Event 10 is an envelope: key 0 holds the action, 16 for a turn start, and key 1 the message
  // itself.
  const Value start_turn(
      OstrinHashtable{{Value::Byte(0), Value::Short(16)}, {Value::Byte(1), Value(turn_data)}});
  // The last argument is the sending actor. Here it is 2, and the same content is accepted below
  // with 0, the server.
  messaging.DeliverEvent(10, start_turn, 2);  // raised by a player: dropped
  EXPECT_TRUE(turn.handled.empty());
  messaging.DeliverEvent(10, Value(OstrinHashtable{{Value::Byte(1), Value(turn_data)}}),
                         0);  // no key 0
  EXPECT_TRUE(turn.handled.empty());
  messaging.DeliverEvent(10, start_turn, 0);
  ASSERT_EQ(turn.handled.size(), 1u);
  EXPECT_EQ(turn.handled[0].actor, 2);

  messaging.DeliverEvent(12, Value(OstrinHashtable{{Value::Byte(1), Value::Array({})}}),
                         0);  // no key 0
  EXPECT_TRUE(sync.handled.empty());
  // Event 12 has no envelope: the sync table is the content itself, and its own key 0 must be
  // present for the event to pass.
  messaging.DeliverEvent(12, Value(SyncWithState(Value::Byte(2))), 0);
  ASSERT_EQ(sync.handled.size(), 1u);
  EXPECT_EQ(sync.handled[0].state, GameState::OnBoneyard);

  // Key 0 is present but nil, which is enough for the event to pass, and the reader turns it into
  // reason 0.
  messaging.DeliverEvent(139, Value(OstrinHashtable{{Value::Byte(0), Value()}}), 0);
  ASSERT_EQ(kick.handled.size(), 1u);
  EXPECT_EQ(kick.handled[0].reason, 0);

  // A malformed turn start: logged with its key, a failure, nothing handled.
  results.clear();
  // The action is a byte here and was a short before, yet both lead to the same handler. The inner
  // table is empty, so the reader finds no actor.
  messaging.DeliverEvent(10,
                         Value(OstrinHashtable{{Value::Byte(0), Value::Byte(16)},
                                               {Value::Byte(1), Value(OstrinHashtable{})}}),
                         0);
  EXPECT_EQ(turn.handled.size(), 1u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], core::ExecutionResult::Failure(core::FailureReason::Unspecified));
  bool logged = false;
  for (const auto& entry : log.Entries()) {
    logged =
        logged || entry.text.find("Error handling Kind = Event, GroupCode = 10, ActionCode = 16") !=
                      std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// It reports success at once, so whatever waits for the road goes on within the same call. The
// callback may be empty and is tested first.
class CountingRoad final : public core::IRunnable {
 public:
  int runs = 0;

 protected:
  void DoRun(core::RunCallback on_run) override {
    ++runs;
    if (on_run) on_run(core::ExecutionResult::Success());
  }
};

// The kick reason (event 139) and the leave reply of one kick, in either order, over the real
// handlers sharing the scene's notice: one popup, and the table still leaves for the lobby.
TEST(KickNoticeTest, OneKickShowsOnePopupWhicheverNoticeComesFirst) {
  using core::system_message::SystemMessagePresets;
  // Everything is built anew for each order, because the notice works just once and would stay
  // silent on the second pass.
  for (const bool reason_first : {true, false}) {
    SCOPED_TRACE(reason_first ? "kick reason first" : "leave reply first");
    core::testing_support::FakeRealtimeMessaging messaging;
    auto cache = std::make_shared<core::ServerResponseCache>(messaging);
    auto guard = std::make_shared<core::ExecutionGuard>();
    guard->ActivateContext(core::ExecutionContext::Game);
    auto bus = std::make_shared<engine::SignalBus>();
    bus->DeclareSignal<core::SystemMessageConfigurationSignal>();
    std::vector<std::string> popups;  // their titles
    auto subscription = bus->Subscribe<core::SystemMessageConfigurationSignal>(
        [&popups](core::SystemMessageConfigurationSignal& s) { popups.push_back(s.title_text); });
    // One notice is shared by both handlers. With one each, both would show their popup and the
    // count below would be two.
    auto notice = std::make_shared<KickNotice>();
    HandleKickReasonCommand reason(cache, bus, notice);
    reason.SetExecutor(std::make_shared<core::CommandExecutor>(guard));
    cache->SetEventListener(reason.GetResponseKey(),
                            core::EventHandler(&reason, 0, [&reason] { reason.Run(); }));
    testing::FakeGameRoom room;
    auto state = std::make_shared<core::ApplicationState>();
    state->SetIsGameRunning(true);
    auto connection = std::make_shared<core::testing_support::RecordingConnectionTasks>();
    auto leave = std::make_shared<CountingRoad>();
    auto kick_move = std::make_shared<CountingRoad>();
    // The room lives on the stack and is passed without ownership. It is declared before the
    // handler, so it is still there when the handler is destroyed.
    KickHandler kick(engine::NonOwning<IGameRoom>(room), state, connection, bus, notice,
                     {leave, kick_move});
    kick.Initialize();

    const Value room_closed(OstrinHashtable{{Value::Byte(0), Value::Byte(0)}});
    // Exactly one of the two conditions holds on each pass, so the reason is delivered once,
    // either before or after the leave reply.
    if (reason_first) messaging.DeliverEvent(139, room_closed, 0);
    room.LeaveLocal();
    if (!reason_first) messaging.DeliverEvent(139, room_closed, 0);

    ASSERT_EQ(popups.size(), 1u);
    // Whichever notice comes first sets the text: the reason says that the room closed, while the
    // leave reply alone can just say that it was disconnected.
    EXPECT_EQ(popups[0], reason_first ? SystemMessagePresets::RoomClosed().title_text
                                      : SystemMessagePresets::RoomDisconnected().title_text);
    // The way to the lobby does not depend on who showed the popup: in both orders there is one
    // join and one run of the leave road, and the other road stays unused.
    EXPECT_EQ(connection->LobbyJoins(), 1);
    EXPECT_EQ(leave->runs, 1);
    EXPECT_EQ(kick_move->runs, 0);
    kick.Dispose();
  }
}

// A room the server no longer has (311, as after a restart) ends a running game with the
// room-disconnected notice, once, and the kick notice's once counts for both; any other
// failure, or one outside a game, shows nothing here.
TEST(KickNoticeTest, ARoomGoneDuringAGameShowsTheNoticeOnce) {
  using core::system_message::SystemMessagePresets;
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::SystemMessageConfigurationSignal>();
  std::vector<std::string> popups;
  auto subscription = bus->Subscribe<core::SystemMessageConfigurationSignal>(
      [&popups](core::SystemMessageConfigurationSignal& s) { popups.push_back(s.title_text); });
  auto state = std::make_shared<core::ApplicationState>();
  auto notice = std::make_shared<KickNotice>();
  RoomGoneNotice gone(state, bus, notice);
  core::FailedNetworkTaskSignal failed;
  failed.return_code = 311;

  // The code is the right one, but no game is running. This and the next failure also must not use
  // up the one showing, or the popup expected below would be missing.
  gone.OnFailedNetworkTask(failed);  // no game running
  state->SetIsGameRunning(true);
  failed.return_code = 307;
  gone.OnFailedNetworkTask(failed);
  EXPECT_TRUE(popups.empty());

  failed.return_code = 311;
  gone.OnFailedNetworkTask(failed);
  gone.OnFailedNetworkTask(failed);
  EXPECT_EQ(popups, std::vector<std::string>{SystemMessagePresets::RoomDisconnected().title_text});
  // Show returns false once the notice has been used, even for a different text, so a kick reason
  // arriving later adds no second popup.
  EXPECT_FALSE(notice->Show(*bus, SystemMessagePresets::RoomClosed()));
}

}  // namespace
}  // namespace game::protocol
