// The chest opening: reading the cached answer, the taps each state takes or refuses, the run
// from the drop to the last card and the close, the default chest tried once, and the close
// command refused outside the opening's own context.

#include "rewards/chest_opening/chest_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/signals/scene_signals.h"
#include "kit/testing/fake_box_opening.h"
#include "ostrin/value.h"
#include "wire/testing/fake_response_cache.h"

namespace rewards::chest_opening {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using State = ChestOpeningState;

// Wraps each numeric key as a byte Value and leaves the values in the kind the caller gave them.
// That freedom is what lets the malformed-answer test put an Int where the flag should be a Bool.
std::shared_ptr<OstrinHashtable> Payload(std::initializer_list<std::pair<std::uint8_t, Value>> f) {
  auto table = std::make_shared<OstrinHashtable>();
  for (const auto& [key, value] : f) table->Set(Value::Byte(key), value);
  return table;
}

// One entry of the card list, with its value inside the nested table at key 0. The value is
// narrowed to 16 bits, so a number above 32767 would not survive; Answer passes 1, 2 and so on.
Value Card(int value) {
  return Value::Table(
      *Payload({{0, Value::Table(*Payload({{0, Value::Byte(4)},
                                           {1, Value::String("pack_wooden")},
                                           {2, Value::Short(static_cast<std::int16_t>(value))}}))},
                {1, Value::Int(0)},
                {2, Value::Byte(3)},
                {3, Value::Byte(1)}}));
}

// The 7 at key 1 comes back in the view's journal as "chest 7_p". With cards at 0, key 3 still
// holds an array, only an empty one, so "no cards" stays different from a missing list.
std::shared_ptr<OstrinHashtable> Answer(bool opened, int cards) {
  ostrin::ObjectArray list;
  for (int i = 0; i < cards; ++i) list.push_back(Card(i + 1));
  return Payload(
      {{0, Value::Bool(opened)}, {1, Value::Int(7)}, {3, Value::Array(std::move(list))}});
}

// Adds the glow step to the shared journal, so its place among the other view calls can be
// checked. The word in box matches the "chest" that starts journal lines such as "chest 7_p".
struct JournalView final : kit::testing::JournalBoxView<views::IOpenChestView> {
  JournalView() { box = "chest"; }
  void HideGlow() override { Log("no glow"); }
};

using FakeCards = kit::testing::FakeBoxCards<>;

// Runs the real installer and command executor over fakes. The fakes are bound by shared pointer,
// so what the opening does to them can be read from the test's own copies.
struct Scene {
  explicit Scene(bool opening_context = false) {
    // Off by default, which makes the close command refuse to run in the long run test; the close
    // test passes true to let it through.
    if (opening_context) guard->ActivateContext(core::ExecutionContext::ChestOpening);
    container.BindInstance<core::IResponseCache>(cache);
    container.BindInstance<core::ICommandExecutor>(std::make_shared<core::CommandExecutor>(guard));
    container.BindInstance<views::IOpenChestView>(view);
    container.BindInstance<IPrizeCards>(cards);
    // The signals are declared before the installer runs and before a test subscribes or fires, so
    // no one meets an undeclared signal.
    container.DeclareSignal<core::SceneActivatedSignal>();
    container.DeclareSignal<core::CloseChestOpeningSignal>();
    container.DeclareSignal<core::SceneDeactivatedSignal>();
    ChestOpeningInstaller::InstallBindings(container);
  }
  // The model pointer is null until this has run, so a test must call Start before it reads the
  // model.
  void Start() {
    container.Start();
    model = container.Resolve<ChestOpening>();
  }
  // Goes through the view's delegate, as a press on the screen would, instead of running the press
  // command directly. The tests call it after Start and Activate.
  void Tap() { view->delegate->OnPressed(); }
  // The answer has to be in the cache before this call: the cards are read and the drop is started
  // before it returns.
  void Activate() {
    core::SceneActivatedSignal activated("Chest_Opening");
    container.Signals().Fire(activated);
  }

  std::shared_ptr<core::ExecutionGuard> guard = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<JournalView> view = std::make_shared<JournalView>();
  std::shared_ptr<FakeCards> cards = std::make_shared<FakeCards>();
  // Declared after the guard and the fakes, so on destruction the container goes first, while
  // those objects are still held here.
  engine::Container container;
  std::shared_ptr<ChestOpening> model;
};

TEST(ChestOpeningTaps, EachStateTakesOrRefusesTheTap) {
  // taken is whether the press command succeeds and after is the state it leaves. Two states move
  // on, Dropping to WaitingForTap and WaitingForTap to Opening; a refused tap leaves the state as
  // it was.
  struct Case {
    State state;
    bool taken;
    State after;
  };
  const Case cases[] = {{State::Start, false, State::Start},
                        {State::Dropping, true, State::WaitingForTap},
                        {State::WaitingForTap, true, State::Opening},
                        {State::Opening, false, State::Opening},
                        {State::ShowingCards, false, State::ShowingCards},
                        {State::End, false, State::End}};
  for (const Case& c : cases) {
    auto model = std::make_shared<ChestOpening>();
    // The state is set by hand on a fresh model, so late states are reached without playing the
    // run and no case inherits from the one before.
    model->OpeningState().Set(c.state);
    PressWhenChestIsOpeningCommand press(model);
    EXPECT_EQ(press.Execute().IsSuccess(), c.taken) << static_cast<int>(c.state);
    EXPECT_EQ(model->OpeningState().Get(), c.after);
  }
}

TEST(ChestOpeningAnswer, AMissingRefusedOrMalformedAnswerShowsNothing) {
  // In order: nothing cached, a refusal that still carries three cards, a flag of the wrong kind,
  // and an accepted answer with a number in place of a card table.
  const std::shared_ptr<OstrinHashtable> answers[] = {
      nullptr, Answer(false, 3), Payload({{0, Value::Int(1)}}),
      Payload({{0, Value::Bool(true)}, {3, Value::Array({Value::Int(1)})}})};
  for (const auto& answer : answers) {
    auto cache = std::make_shared<core::testing_support::FakeResponseCache>();
    if (answer) cache->Cache(core::ResponseKey::OpenChest(), answer);
    auto model = std::make_shared<ChestOpening>();
    HandleOpenChestCommand handle(cache, model);
    EXPECT_TRUE(handle.Execute().IsFailure());
    // A failure must leave no half-read chest behind, neither an address nor some of the cards.
    EXPECT_TRUE(model->AssetAddress().Get().empty());
    EXPECT_TRUE(model->Cards().empty());
  }
}

TEST(ChestOpeningRun, DropsWaitsForATapOpensDealsEveryCardAndClosesOnTheLastTap) {
  Scene s;
  s.cache->Cache(core::ResponseKey::OpenChest(), Answer(true, 2));
  s.Start();
  int closes = 0;
  auto closed = s.container.Signals().Subscribe<core::CloseChestOpeningSignal>([&] { ++closes; });
  s.Activate();
  EXPECT_EQ(s.model->Cards().size(), 2u);
  EXPECT_EQ(s.cards->held, 2);
  // The loader goes up before the chest is asked for and comes down before the drop, so the box
  // never falls behind it.
  EXPECT_EQ(s.view->journal,
            (std::vector<std::string>{"loader", "chest 7_p", "no loader", "drop"}));
  EXPECT_EQ(s.view->counter, "2");
  s.Tap();  // during the drop: refused
  // The model stays in Start while the box falls, and Start refuses taps. WaitingForTap comes from
  // the view's report that the box has landed.
  EXPECT_EQ(s.model->OpeningState().Get(), State::Start);
  s.view->delegate->OnBoxDropped();
  EXPECT_EQ(s.model->OpeningState().Get(), State::WaitingForTap);
  s.Tap();
  EXPECT_EQ(s.model->OpeningState().Get(), State::Opening);
  // Both slots are laid out as soon as the opening begins, before a card flies.
  EXPECT_EQ(s.cards->slots, 2);
  s.Tap();  // while it opens: refused
  EXPECT_EQ(s.model->OpeningState().Get(), State::Opening);
  s.view->delegate->OnBoxOpened();
  EXPECT_EQ(s.model->OpeningState().Get(), State::ShowingCards);
  EXPECT_EQ(s.cards->animated, std::vector<int>{0});
  // The counter includes the card in flight: 2 while card 0 flies, 1 while card 1 does.
  EXPECT_EQ(s.view->counter, "2");
  s.Tap();  // lands the flying card
  EXPECT_EQ(s.cards->completed, 1);
  // The tap only completed the flight. The next card starts when the cards report that this one is
  // shown.
  s.cards->shown.OnNext({});
  EXPECT_EQ(s.cards->animated, (std::vector<int>{0, 1}));
  EXPECT_EQ(s.view->counter, "1");
  // With no third card to deal, the same report ends the run and puts out the glow.
  s.cards->shown.OnNext({});
  EXPECT_EQ(s.model->OpeningState().Get(), State::End);
  EXPECT_EQ(s.view->journal.back(), "no glow");
  s.Tap();
  // The close signal is sent and the view is reset even though the close command is refused here.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(s.view->journal.back(), "reset");
  // Outside the opening's context the close command is refused: the model stays.
  EXPECT_EQ(s.model->Cards().size(), 2u);
}

TEST(ChestOpeningClose, OnTheInventorysRoadTheCloseClearsTheModel) {
  Scene s(true);
  s.cache->Cache(core::ResponseKey::OpenChest(), Answer(true, 0));
  s.Start();
  s.Activate();
  s.view->delegate->OnBoxDropped();
  s.Tap();
  s.view->delegate->OnBoxOpened();
  // An assertion, because in another state the next tap would not be a close and the last check
  // would mean nothing.
  ASSERT_EQ(s.model->OpeningState().Get(), State::End);
  s.Tap();
  // With no cards in this answer, the emptied address is the evidence that the model was cleared.
  EXPECT_TRUE(s.model->AssetAddress().Get().empty());
}

TEST(ChestOpeningRun, WithoutCardsTheGlowLeadsStraightToTheEnd) {
  Scene s;
  s.cache->Cache(core::ResponseKey::OpenChest(), Answer(true, 0));
  s.Start();
  s.Activate();
  s.view->delegate->OnBoxDropped();
  s.Tap();
  // No card report follows this call, so an empty list must not leave the run waiting for one.
  s.view->delegate->OnBoxOpened();
  EXPECT_EQ(s.model->OpeningState().Get(), State::End);
  EXPECT_TRUE(s.cards->animated.empty());
}

TEST(ChestOpeningLook, AMissingChestFallsBackToTheDefaultOnce) {
  // Both outcomes of the fallback are tried: the default chest loads, or it is unknown as well.
  for (const bool default_known : {true, false}) {
    Scene s;
    s.view->known = false;
    s.view->default_known = default_known;
    s.cache->Cache(core::ResponseKey::OpenChest(), Answer(true, 1));
    s.Start();
    s.Activate();
    // The answer's own chest is asked for once, then the default once. If that fails too, the
    // journal stops there: the loader stays up, nothing drops and there is no third try.
    std::vector<std::string> expected{"loader", "chest 7_p", "chest ChestPrefab/free"};
    if (default_known) {
      expected.push_back("no loader");
      expected.push_back("drop");
    }
    EXPECT_EQ(s.view->journal, expected);
  }
}

}  // namespace
}  // namespace rewards::chest_opening
