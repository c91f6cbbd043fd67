// The in-game chat over its real model, commands and presenter: the set-up reply's items and
// faults, the send lock, the sender's own echo taking a use off (and nobody else's), the chat
// switch, a refused sticker (5007) emptied, the panel's one reload per burst, grouped
// stickers, counters and dimming, and the installers' presenter living as long as its container.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "ostrin/operation_response.h"
#include "table/chat/chat_commands.h"
#include "table/chat/chat_installers.h"
#include "table/chat/chat_presenter.h"
#include "table/protocol/chat_protocol.h"
#include "table/protocol/game_room_protocol.h"
#include "table/testing/fake_game_room.h"
#include "table/testing/fake_response_cache.h"
#include "table/testing/fake_sender.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/testing/fake_response_cache.h"

namespace game {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;

// Builds a message body the way the chat protocol lays it out, with byte keys. Keys are narrowed
// to a byte, so keep them in 0 to 255.
OstrinHashtable Keyed(std::initializer_list<std::pair<int, Value>> fields) {
  OstrinHashtable table;
  for (const auto& [key, value] : fields)
    table.Set(Value::Byte(static_cast<std::uint8_t>(key)), value);
  return table;
}

Value Items(std::initializer_list<Value> items) {
  return Value::Array(ostrin::ObjectArray(items));
}

// Keeps raised events in order so a test can look at their code and body; custom commands are
// dropped.
class Sender final : public core::ISender {
 public:
  using core::ISender::RaiseEvent;
  // The using line above keeps the base's other RaiseEvent overloads visible, which this override
  // would otherwise hide.
  void RaiseEvent(std::uint8_t code, OstrinHashtable content) override {
    events.push_back({code, std::move(content)});
  }
  void OpCustomCommand(std::uint8_t, OstrinHashtable) override {}
  std::vector<std::pair<std::uint8_t, OstrinHashtable>> events;
};

// A room with two seats where the local player is actor 2. The tests lean on that number: a
// message from actor 2 is our own echo and one from actor 1 is an opponent's.
class Room final : public IGameRoom {
 public:
  bool InRoom() const override { return true; }
  int MaxPlayers() const override { return 2; }
  int PlayerCount() const override { return 2; }
  std::optional<RoomActor> LocalActor() const override { return RoomActor{2, true, true, {}}; }
  std::vector<RoomActor> OtherActors() const override { return {}; }
  std::optional<RoomProperties> CurrentRoomProperties() const override { return {}; }
  bool SetLocalPlayerReady() override { return true; }
  bool RequestSync() override { return true; }
  engine::Disposable OnActorJoined(std::function<void(const RoomActor&)>) override { return {}; }
  engine::Disposable OnActorLeft(std::function<void(int)>) override { return {}; }
  engine::Disposable OnActorSuspended(std::function<void(int)>) override { return {}; }
  engine::Disposable OnPlayerPropertiesChanged(
      std::function<void(int, const PlayerProperties&)>) override {
    return {};
  }
  engine::Disposable OnRoomPropertiesChanged(std::function<void(const RoomProperties&)>) override {
    return {};
  }
  // Holds one handler, the latest, and drops it when the subscription ends. Tests call
  // plugin_error directly to play the server's refusal, so something must have subscribed first.
  engine::Disposable OnPluginError(std::function<void(const PluginError&)> h) override {
    plugin_error = std::move(h);
    return engine::Disposable([this] { plugin_error = nullptr; });
  }
  std::function<void(const PluginError&)> plugin_error;
};

// Key 0 is the kind, 0 for a phrase, and key 1 is the phrase's own key.
Value Phrase(const char* key) {
  return Keyed({{0, Value(0)}, {1, Value(key)}});
}
// Kind 1, then the sticker's key, its category, the uses under key 3 and the id 7 under key 4.
// Passing nullopt leaves key 3 out altogether, which the reader takes as unlimited.
Value Sticker(const char* key, const char* category, std::optional<int> uses) {
  OstrinHashtable item =
      Keyed({{0, Value(1)}, {1, Value(key)}, {2, Value(category)}, {4, Value(7)}});
  if (uses) item.Set(Value::Byte(3), Value(*uses));
  return item;
}

// Joins the real model and commands by hand, with fakes only at the edges: cached responses come
// in, raised events go out, and the frame loop's time is moved by a virtual clock.
class InGameChatTest : public ::testing::Test {
 protected:
  // The executors are set before a command can run, and the watcher is initialized so that the
  // room has an error handler. The last subscription closes the path from a tap to the sender: the
  // model accepts a message, then the send command runs with it.
  InGameChatTest() : clock_(loop_) {
    guard_->ActivateContext(core::ExecutionContext::Game);
    setup_.SetExecutor(executor_);
    receive_.SetExecutor(executor_);
    send_.SetExecutor(executor_);
    watcher_.Initialize();
    sent_ =
        chat_->SentMessages().Subscribe([this](const ChatMessage& m) { send_.RunFromSignal(m); });
  }
  ~InGameChatTest() override { watcher_.Dispose(); }

  // The command reads its reply from the cache, so the reply is stored first. The result is read
  // right after Run, which relies on the callback having been called by then.
  core::ExecutionResult Setup(std::initializer_list<Value> items) {
    responses_->Cache(core::ResponseKey::ChatSetup(), Keyed({{0, Items(items)}}));
    core::ExecutionResult result;
    setup_.Run([&](core::ExecutionResult r) { result = r; });
    return result;
  }
  // Stores the message under kind, key and sender's actor number, then runs the command that reads
  // it back from the cache.
  void Receive(int actor, int kind, const std::string& key) {
    responses_->Cache(core::ResponseKey::ChatMessage(),
                      Keyed({{0, Value(kind)}, {1, Value(key)}, {2, Value(actor)}}));
    receive_.Run();
  }
  // The index is the sticker's place in the catalogue as it was sent, not in the grouped order
  // that the panel shows.
  int Uses(std::size_t i) { return chat_->Emoji()[i]->uses_left.Get(); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::CommandExecutor> executor_ =
      std::make_shared<core::CommandExecutor>(guard_);
  std::shared_ptr<core::testing_support::FakeResponseCache> responses_ =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<Sender> sender_ = std::make_shared<Sender>();
  std::shared_ptr<Room> room_ = std::make_shared<Room>();
  // The model takes the frame loop, so its send lock runs on loop time and opens only when a test
  // moves the clock.
  std::shared_ptr<LocalChatSetup> chat_ =
      std::make_shared<LocalChatSetup>(engine::NonOwning(loop_), std::make_shared<ChatSettings>());
  // The switch calls a lambda that reads this flag on each query, so changing it in the middle of
  // a test takes effect at once.
  bool chat_on_ = true;
  std::shared_ptr<ChatSwitch> switch_ =
      std::make_shared<ChatSwitch>(ChatSwitch{[this] { return chat_on_; }, std::nullopt});
  // These hold the shared pointers declared above them, so they must stay below those members to
  // be built from filled ones.
  HandleChatSetupCommand setup_{responses_, chat_};
  ReceiveMessageCommand receive_{responses_, chat_, switch_, room_};
  SendMessageCommand send_{std::make_shared<protocol::ChatRoomSender>(sender_, room_), switch_};
  ChatErrorWatcher watcher_{room_, chat_};
  // Declared last and so destroyed first, before the send command and the model that its handler
  // connects.
  engine::Disposable sent_;
};

TEST_F(InGameChatTest, SetupReadsItemsWithTheirDefaultsAndAnUnknownKindEndsTheReply) {
  Setup({Phrase("old")});
  // Six entries: the phrase is kept, the bare 5 is skipped, both stickers are kept, the second
  // with its odd fields defaulted, and kind 2 stops the reading before "lost".
  const auto result = Setup({Phrase("hello"), Value(5), Sticker("smile", "basic", std::nullopt),
                             Keyed({{0, Value(1)}, {1, Value(42)}, {2, Value(3)}, {3, Value("x")}}),
                             Keyed({{0, Value(2)}, {1, Value("mystery")}}), Phrase("lost")});
  // A failed reply is not rolled back: what was read before the fault is in the catalogue.
  EXPECT_TRUE(result.IsFailure());
  ASSERT_EQ(chat_->Phrases().Count(), 1u);  // the old catalogue replaced, "lost" never read
  EXPECT_EQ(chat_->Phrases()[0]->LocalizationKey(), "chat/hello");
  ASSERT_EQ(chat_->Emoji().Count(), 2u);
  EXPECT_EQ(Uses(0), -1);  // no key 3: unlimited
  EXPECT_EQ(chat_->Emoji()[0]->id, 7);
  EXPECT_EQ(chat_->Emoji()[0]->CategoryLocalizationKey(), "chat/category_basic");
  EXPECT_EQ(chat_->Emoji()[1]->serializable_address, "42");  // any key as its text
  EXPECT_EQ(chat_->Emoji()[1]->category, "");                // not a string
  EXPECT_EQ(Uses(1), -1);                                    // not an integer
  // The same faulty item is read straight through the protocol, because the command's result is
  // only checked for failure and the fault's text is wanted here.
  const OstrinHashtable unknown =
      Keyed({{0, Items({Keyed({{0, Value(2)}, {1, Value("mystery")}})})}});
  auto fault = protocol::ChatSetupMessage::Read(&unknown);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->fault, "Unknown chat message type: mystery");
  // An empty reply is a success and clears what the broken one left.
  EXPECT_TRUE(Setup({}).IsSuccess());
  EXPECT_TRUE(chat_->Emoji().Empty());
  EXPECT_TRUE(chat_->Phrases().Empty());
}

// An opponent's phrase or sticker key over the limit is refused when read: nothing reaches the
// bubbles, and one log line quotes it clipped.
TEST_F(InGameChatTest, KeysOverTheLimitAreRefusedWithOneClippedLine) {
  std::vector<ReceivedMessage> shown;
  auto watch =
      chat_->ReceivedMessages().Subscribe([&](const ReceivedMessage& m) { shown.push_back(m); });
  // Exactly the limit, one byte more, and 10 MiB, so an off-by-one in the comparison would show.
  const struct {
    std::size_t bytes;
    bool shown;
  } cases[] = {{protocol::kMaxChatTextBytes, true},
               {protocol::kMaxChatTextBytes + 1, false},
               {10 * 1024 * 1024, false}};
  // Kind 0 is a phrase and kind 1 a sticker; both keys obey the same limit.
  for (const int kind : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(kind) + " with a key of " + std::to_string(c.bytes));
      shown.clear();
      engine::LogCapture capture;
      Receive(1, kind, std::string(c.bytes, 'k'));
      EXPECT_EQ(shown.size(), c.shown ? 1u : 0u);
      const auto lines = capture.Records("", engine::LogLevel::kWarning);
      if (c.shown) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].text.find(std::to_string(c.bytes) + " bytes"), std::string::npos);
      // The line gives the full size, yet stays short even for the 10 MiB key, so the key cannot
      // have been logged whole.
      EXPECT_LT(lines[0].text.size(), 1000u);
    }
  }
}

TEST_F(InGameChatTest, TheSendLockDropsASecondTapAndTheEchoTakesTheUse) {
  Setup({Sticker("crown", "vip", 3)});
  std::vector<bool> allowed;
  auto watch = chat_->SendingAllowed().Subscribe([&](const bool& a) { allowed.push_back(a); });
  // The first call sends and closes the lock. The second finds it closed and is dropped without
  // another change of SendingAllowed, so the list below holds one false.
  chat_->SendMessage(chat_->Emoji()[0]->Message());
  chat_->SendMessage(chat_->Emoji()[0]->Message());
  ASSERT_EQ(sender_->events.size(), 1u);
  EXPECT_EQ(sender_->events[0].first, 15);
  // The body mirrors the set-up items: kind 1 for a sticker under key 0, then the sticker's key.
  EXPECT_EQ(sender_->events[0].second.Get(core::HashtableKeys::Byte0), Value(1));
  EXPECT_EQ(sender_->events[0].second.Get(core::HashtableKeys::Byte1), Value("crown"));
  EXPECT_EQ(Uses(0), 3);  // only the echo counts
  Receive(2, 1, "crown");
  EXPECT_EQ(Uses(0), 2);
  // Still locked after 3.4 seconds and open after 3.6, which places the end of the lock between
  // the two without relying on an exact frame.
  clock_.Advance(engine::Seconds(3.4));
  EXPECT_EQ(allowed, (std::vector<bool>{true, false}));
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_EQ(allowed, (std::vector<bool>{true, false, true}));
  chat_->SendMessage(chat_->Emoji()[0]->Message());
  EXPECT_EQ(sender_->events.size(), 2u);
}

TEST_F(InGameChatTest, UsesChangeOnlyForTheFirstOwnLimitedStickerAndRefusalsEmptyIt) {
  // Two stickers share a key on purpose, to show which of them an echo counts against.
  Setup({Sticker("crown", "vip", 1), Sticker("crown", "vip", 5),
         Sticker("smile", "basic", std::nullopt)});
  std::vector<ReceivedMessage> shown;
  auto watch =
      chat_->ReceivedMessages().Subscribe([&](const ReceivedMessage& m) { shown.push_back(m); });
  Receive(1, 1, "crown");  // an opponent's sticker with our key
  EXPECT_EQ(Uses(0), 1);
  Receive(2, 1, "crown");
  // The first crown is already at 0, and the extra echo neither takes it below that nor passes on
  // to the second crown, which keeps its 5.
  Receive(2, 1, "crown");  // a further echo leaves 0
  EXPECT_EQ(Uses(0), 0);
  EXPECT_EQ(Uses(1), 5);
  Receive(2, 1, "smile");
  Receive(2, 0, "crown");  // a phrase with the same key
  // Neither its own echo nor the phrase changes the unlimited sticker: -1 is a marker and is not
  // counted down.
  EXPECT_EQ(Uses(2), -1);
  // All five messages made a bubble, including the opponent's and the echo that had no use left to
  // take.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].actor_id, 1);

  // The error travels as a table under key 0, with the code and data under text keys; inside data,
  // key 1 names the refused sticker.
  ostrin::OperationResponse refused;
  refused.parameters = std::make_shared<OstrinHashtable>(Keyed(
      {{0,
        Value(OstrinHashtable{{"code", Value(5007)}, {"data", Keyed({{1, Value("smile")}})}})}}));
  room_->plugin_error(protocol::ReadPluginError(refused));
  // The refusal goes straight to 0, even from unlimited, so the sticker can no longer be sent.
  EXPECT_EQ(Uses(2), 0);

  chat_on_ = false;  // switched off: no bubble, no count
  Receive(2, 1, "crown");
  EXPECT_EQ(shown.size(), 5u);
}

TEST_F(InGameChatTest, WithTheChatOffATapStillLocksAndTheCommandRefuses) {
  Setup({Phrase("hello")});
  chat_on_ = false;
  chat_->SendMessage(chat_->Phrases()[0]->Message());
  EXPECT_TRUE(sender_->events.empty());
  bool allowed = true;
  // Subscribed after the tap, this gets the current value at once: the model locked itself before
  // the command refused to send.
  auto watch = chat_->SendingAllowed().Subscribe([&](const bool& a) { allowed = a; });
  EXPECT_FALSE(allowed);
  EXPECT_EQ(send_.RunFromSignal({ChatItemType::Phrase, "hello"}).FailureReason(),
            core::FailureReason::ActionIsNotPossible);
  // The chat is switched back on along with this, so the second refusal can come only from the
  // missing context and not from the switch.
  guard_->DeactivateContext(core::ExecutionContext::Game);
  chat_on_ = true;
  EXPECT_EQ(send_.RunFromSignal({ChatItemType::Phrase, "hello"}).FailureReason(),
            core::FailureReason::ContextRestriction);
}

// Remembers the last values the presenter pushed and counts the reloads, so a test can tell one
// full reload from many.
struct FakePanel final : views::IChatPanelView {
  void SetDelegate(views::IChatPanelDelegate* d) override { delegate = d; }
  void ShowTab(views::ChatTab t) override { tab = t; }
  void SetTexts(const views::ChatPanelTexts& t) override { texts = t; }
  void ShowPhrases(const std::vector<std::string>& t) override {
    phrases = t;
    ++phrase_reloads;
  }
  void ShowStickers(const std::vector<views::ChatStickerCell>& c) override {
    stickers.clear();
    for (const auto& cell : c) stickers.push_back(cell.key);
    // -2 is neither a count nor the -1 of an unlimited sticker, so a cell that the presenter never
    // filled in stands out. Each reload resets the cells, so the uses have to be set after it.
    uses.assign(c.size(), -2);
    ++sticker_reloads;
  }
  void SetStickerUses(std::size_t i, int u) override { uses.at(i) = u; }
  void SetInteractivity(bool a, float alpha) override {
    allowed = a;
    faded = alpha;
  }
  void ToggleVisibility() override { visible = !visible; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  void SetChatButtonActive(bool a) override { button_active = a; }
  views::IChatPanelDelegate* delegate = nullptr;
  views::ChatTab tab = views::ChatTab::Phrases;
  views::ChatPanelTexts texts;
  std::vector<std::string> phrases, stickers;
  std::vector<int> uses;
  int phrase_reloads = 0, sticker_reloads = 0;
  bool allowed = false, visible = false, button_active = false;
  float faded = 0;
};

TEST_F(InGameChatTest, ThePanelReloadsOnceAFrameAfterABurstGroupedByCategory) {
  FakePanel panel;
  ChatPresenter presenter({*chat_, panel, loop_, ChatSettings{}, *switch_,
                           [this](const ChatMessage& m) { chat_->SendMessage(m); },
                           nullptr,  // the fixture already sends what the model accepts
                           [](const std::string& term) { return "<" + term + ">"; }});
  presenter.Initialize();
  // The fake starts on Phrases, so this value can only have come from the presenter.
  EXPECT_EQ(panel.tab, views::ChatTab::Stickers);
  EXPECT_EQ(panel.texts.stickers_tab, "<chat/tab_stickers>");
  EXPECT_EQ(panel.texts.phrases_tab, "<chat/tab_phrases>");
  EXPECT_EQ(panel.texts.no_stickers, "<chat/no_stickers>");
  EXPECT_TRUE(panel.allowed);
  EXPECT_TRUE(panel.button_active);
  clock_.Frame();
  EXPECT_TRUE(panel.stickers.empty());  // the empty catalogue: the placeholder
  const int before = panel.sticker_reloads;
  // Five items arrive in one reply, with the two vip stickers apart, so both the grouping and the
  // single reload are put to the test.
  Setup({Sticker("crown", "vip", 150), Sticker("smile", "basic", std::nullopt), Phrase("hello"),
         Sticker("fireworks", "vip", 0), Phrase("thanks")});
  EXPECT_EQ(panel.sticker_reloads, before);
  clock_.Frames(2);
  EXPECT_EQ(panel.sticker_reloads, before + 1);
  // Fireworks moves up beside crown, and vip stays ahead of basic because its first sticker came
  // first.
  EXPECT_EQ(panel.stickers, (std::vector<std::string>{"crown", "fireworks", "smile"}));
  EXPECT_EQ(panel.uses, (std::vector<int>{150, 0, -1}));
  EXPECT_EQ(panel.phrases, (std::vector<std::string>{"<chat/hello>", "<chat/thanks>"}));

  // The index follows the panel's order, where 1 is fireworks with no uses. In the catalogue's
  // order it would be the unlimited smile, and an event would go out.
  panel.delegate->OnStickerTapped(1);  // no uses left: nothing is sent
  EXPECT_TRUE(sender_->events.empty());
  panel.delegate->OnPhraseTapped(1);
  ASSERT_EQ(sender_->events.size(), 1u);
  // The sent phrase closed the lock for the panel as a whole, stickers included.
  EXPECT_FALSE(panel.allowed);
  EXPECT_FLOAT_EQ(panel.faded, 0.7f);
  Receive(2, 1, "crown");
  // The echo changes the shown count from 150 to 149.
  EXPECT_EQ(panel.uses[0], 149);
  panel.delegate->OnCloseClicked();
  // The panel was hidden, and the close click toggles it, so here it ends up visible.
  EXPECT_TRUE(panel.visible);
  presenter.Dispose();
}

// The installers' host starts the panel's presenter with the container and ends it with it.
TEST(ChatInstallersTest, ThePanelsPresenterStartsAndEndsWithTheContainer) {
  engine::FrameLoop loop;
  // Shared with the container and declared outside its block, so the panel is still there to be
  // inspected after the container is gone.
  auto panel = std::make_shared<FakePanel>();
  {
    engine::Container container(&loop);
    auto events = std::make_shared<testing::FakeResponseCache>();
    // One object is bound to both interfaces, so what is cached is also what the events hub
    // reports.
    container.Bind<core::IResponseCache, testing::FakeResponseCache>().FromInstance(events);
    container.Bind<core::INetworkEventsHub, testing::FakeResponseCache>().FromInstance(events);
    container.Bind<core::ISender, testing::FakeSender>().FromInstance(
        std::make_shared<testing::FakeSender>());
    container.Bind<IGameRoom, testing::FakeGameRoom>().FromInstance(
        std::make_shared<testing::FakeGameRoom>());
    container.DeclareSignal<core::DeactivateSceneSignal>();
    ChatSharedModelInstaller().InstallBindings(container);
    ChatInstaller(panel).InstallBindings(container);
    // Installing the bindings does not touch the panel; the presenter attaches itself when the
    // container starts.
    EXPECT_EQ(panel->delegate, nullptr);
    container.Start();
    EXPECT_NE(panel->delegate, nullptr);
    EXPECT_FALSE(panel->texts.stickers_tab.empty());
    EXPECT_TRUE(panel->button_active);  // no settings: the chat is on
  }
  EXPECT_EQ(panel->delegate, nullptr);  // the presenter let go of the panel
}

// A count of 100 or more reads "99+", while 99 is still shown as it is. Both 0 and -1 hide the
// badge, and the disabled flag is what tells a used-up sticker from an unlimited one.
TEST(StickerBadgeTest, CountsUpToNinetyNineAndDisablesOnlyAtZero) {
  struct Case {
    int uses;
    bool visible;
    const char* text;
    bool disabled;
  };
  for (const Case& c : {Case{150, true, "99+", false},
                        {100, true, "99+", false},
                        {99, true, "99", false},
                        {1, true, "1", false},
                        {0, false, "", true},
                        {-1, false, "", false}}) {
    SCOPED_TRACE(c.uses);
    const views::StickerBadge badge = views::StickerBadgeFor(c.uses);
    EXPECT_EQ(badge.visible, c.visible);
    EXPECT_EQ(badge.text, c.text);
    EXPECT_EQ(badge.disabled, c.disabled);
  }
}

}  // namespace
}  // namespace game
