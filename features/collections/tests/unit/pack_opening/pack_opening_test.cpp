// The pack opening: reading the cached answer and its cards, the run from the fall through
// every card and the extra card to the close with the counter at each step, the extra card
// after a finished advert only, and the slots of small and large packs.

#include "collections/pack_opening/pack_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/protocol/pack_opening/open_pack_reply.h"
#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/advert_signals.h"
#include "core/signals/scene_signals.h"
#include "kit/testing/fake_box_opening.h"
#include "ostrin/value.h"
#include "wire/testing/fake_response_cache.h"

namespace collections {
namespace {

using ostrin::OstrinHashtable;
using ostrin::Value;
using State = PackOpeningState;
using Fields = std::vector<std::pair<std::uint8_t, Value>>;

// Takes key and value pairs so that a test can erase or replace one entry before the table is
// built.
Value Table(const Fields& fields) {
  OstrinHashtable table;
  for (const auto& [key, value] : fields) table.Set(Value::Byte(key), value);
  return Value::Table(table);
}

// The number under key 2 comes back as the reward's Value(), so it tells which card a reward
// belongs to.
Value Reward(int value) {
  return Table({{0, Value::Byte(5)}, {1, Value::String("Tiles/marble")}, {2, Value::Int(value)}});
}

// Entry i holds key i, and the reading test relies on that when it erases by position. In order
// they are the main reward, the amount before, the amount required, the rarity and the reward for
// a duplicate, in several number kinds on purpose of the any-kind reading.
Fields CardFields(int value) {
  return {{0, Reward(value)},
          {1, Value::Short(2)},
          {2, Value::Byte(5)},
          {3, Value::Byte(1)},
          {4, Reward(50)}};
}

Value Card(int value) {
  return Table(CardFields(value));
}

// Key 0 says whether the pack was opened, key 1 is its id, key 2 the cards and key 3 the extra
// card. nullopt leaves key 3 out. The default extra card has value 9, which keeps it apart from
// the few numbered cards the tests deal.
std::shared_ptr<OstrinHashtable> Answer(bool opened, ostrin::ObjectArray cards,
                                        std::optional<Value> extra = Card(9)) {
  Fields fields{{0, Value::Bool(opened)}, {1, Value::Int(7)}, {2, Value::Array(std::move(cards))}};
  if (extra) fields.push_back({3, *extra});
  auto table = std::make_shared<OstrinHashtable>();
  for (const auto& [key, value] : fields) table->Set(Value::Byte(key), value);
  return table;
}

ostrin::ObjectArray Cards(int n) {
  ostrin::ObjectArray list;
  for (int i = 0; i < n; ++i) list.push_back(Card(i + 1));
  return list;
}

TEST(PackCardReading, EveryKeyMustBeThereAndNumbersReadFromAnyKind) {
  auto card = protocol::ReadPackCard(Card(3));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->MainReward()->Value(), 3);
  EXPECT_EQ(card->AmountBefore(), 2);
  EXPECT_EQ(card->AmountRequired(), 5);
  EXPECT_EQ(card->Rarity(), core::cards::CollectionRarity::Rare);
  EXPECT_EQ(card->RewardForDuplicate()->Value(), 50);
  // Drops each of the five keys from a fresh set of fields, so no key can turn out to be optional.
  for (std::uint8_t missing = 0; missing < 5; ++missing) {
    Fields fields = CardFields(1);
    fields.erase(fields.begin() + missing);
    EXPECT_EQ(protocol::ReadPackCard(Table(fields)), nullptr) << "without key " << int(missing);
  }
  // A float, a null and a reward that does not read: still a card.
  Fields odd = CardFields(1);
  // An Int in place of the reward table gives a null reward, a null amount reads as 0, and 6.0
  // reads as 6. Code that uses a card must therefore be ready for a null MainReward().
  odd[0].second = Value::Int(4);
  odd[1].second = Value::Null();
  odd[2].second = Value::Double(6.0);
  auto read = protocol::ReadPackCard(Table(odd));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->MainReward(), nullptr);
  EXPECT_EQ(read->AmountBefore(), 0);
  EXPECT_EQ(read->AmountRequired(), 6);
  Fields text = CardFields(1);
  // A bad rarity costs the whole card, whereas the bad main reward above cost only the reward.
  text[3].second = Value::Table(OstrinHashtable{});
  EXPECT_EQ(protocol::ReadPackCard(Table(text)), nullptr) << "a rarity that is no number";
}

TEST(PackOpeningAnswer, RefusedAnswersShowNothingAndAFaultyCardEndsTheList) {
  // First nothing is cached; then the answer says "not opened" although it carries three cards.
  // Both must fail and leave the address empty.
  for (const auto& answer : {std::shared_ptr<OstrinHashtable>(), Answer(false, Cards(3))}) {
    auto cache = std::make_shared<core::testing_support::FakeResponseCache>();
    if (answer) cache->Cache(core::ResponseKey::OpenPack(), answer);
    auto model = std::make_shared<PackOpening>();
    EXPECT_TRUE(HandleOpenPackCommand(cache, model).Execute().IsFailure());
    EXPECT_TRUE(model->AssetAddress().Get().empty());
  }
  auto cache = std::make_shared<core::testing_support::FakeResponseCache>();
  auto model = std::make_shared<PackOpening>();
  // The third entry is an Int, not a card. The list ends there, so cards 1 and 2 are kept and card
  // 4 is lost even though it is readable.
  cache->Cache(core::ResponseKey::OpenPack(),
               Answer(true, {Card(1), Card(2), Value::Int(3), Card(4)}));
  ASSERT_TRUE(HandleOpenPackCommand(cache, model).Execute().IsSuccess());
  // The address is the id under key 1 with "_p" behind it.
  EXPECT_EQ(model->AssetAddress().Get(), "7_p");
  EXPECT_EQ(model->Cards().size(), 2u);
  auto no_id = std::make_shared<OstrinHashtable>();
  no_id->Set(Value::Byte(0), Value::Bool(true));
  // Handled with the same model, so the empty card list also shows that the two earlier cards do
  // not stay.
  cache->Cache(core::ResponseKey::OpenPack(), no_id);
  ASSERT_TRUE(HandleOpenPackCommand(cache, model).Execute().IsSuccess());
  EXPECT_EQ(model->AssetAddress().Get(), kDefaultPackAddress) << "no id, no key 2";
  EXPECT_TRUE(model->Cards().empty());
}

struct FakeCards final : kit::testing::FakeBoxCards<IPackCards> {
  // One slot more than the cards held, for the extra card: five held cards are expected to give
  // six slots.
  FakeCards() { trailing = 1; }
  void SetExtraCard(const core::cards::ICardFromPack* card) override { extra = card; }
  void RevealExtraCard() override { ++revealed; }
  // Keeps each call, not just the last value, so a test can see waiting go on and then off.
  void SetExtraWaiting(bool w) override { waiting.push_back(w); }
  engine::Observable<engine::Unit> OnWatchExtraCard() const override {
    return watch.AsObservable();
  }
  int revealed = 0;
  const core::cards::ICardFromPack* extra = nullptr;
  std::vector<bool> waiting;
  // A test calls OnNext on this to play the player's request to watch an advert for the extra
  // card.
  engine::Subject<engine::Unit> watch;
};

// Runs the real installer over a fake cache, view and card grid. The installer comes last in the
// constructor, after the instances and signals it works with are in the container.
struct Scene {
  explicit Scene(bool opening_context = true) {
    // Passing false leaves the guard without this context, which is how a test shows that commands
    // then do not set the extra card.
    if (opening_context) guard->ActivateContext(core::ExecutionContext::PackOpening);
    container.BindInstance<core::IResponseCache>(cache);
    container.BindInstance<core::ICommandExecutor>(std::make_shared<core::CommandExecutor>(guard));
    container.BindInstance<views::IOpenPackView>(view);
    container.BindInstance<IPackCards>(cards);
    container.DeclareSignal<core::SceneActivatedSignal>();
    container.DeclareSignal<core::SceneDeactivatedSignal>();
    container.DeclareSignal<core::ShowRewardedAdType2Signal>();
    container.DeclareSignal<core::RewardedAdType2SkippedSignal>();
    container.DeclareSignal<core::RewardedAdType2FinishedSignal>();
    PackOpeningInstaller::InstallBindings(container);
  }
  // The answer has to be cached first. Starting and activating run straight through the loading,
  // so when this returns the view's journal already reaches "drop".
  void Start(std::shared_ptr<OstrinHashtable> answer) {
    cache->Cache(core::ResponseKey::OpenPack(), std::move(answer));
    container.Start();
    model = container.Resolve<PackOpening>();
    core::SceneActivatedSignal activated("Pack_Opening");
    container.Signals().Fire(activated);
  }
  // Goes through the delegate that the started scene sets on the view, so Start has to come first.
  void Tap() { view->delegate->OnPressed(); }
  State Now() const { return model->OpeningState().Get(); }

  std::shared_ptr<core::ExecutionGuard> guard = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  // The lambda runs at once, so the view has its word before the constructor body binds it. That
  // word opens the journal's loading entries, as in "pack 7_p".
  std::shared_ptr<kit::testing::JournalBoxView<>> view = [] {
    auto view = std::make_shared<kit::testing::JournalBoxView<>>();
    view->box = "pack";
    return view;
  }();
  std::shared_ptr<FakeCards> cards = std::make_shared<FakeCards>();
  engine::Container container;
  // Null until Start resolves it, so Now() must not be called before that.
  std::shared_ptr<PackOpening> model;
};

// Follows one opening through Start, WaitingForTap, Opening, ShowingCards and End. Taps are also
// tried during the fall and while the pack opens, where the state must not move.
TEST(PackOpeningRun, FiveCardsCountDownFromSixThroughTheExtraCardToTheClose) {
  Scene s;
  s.Start(Answer(true, Cards(5)));
  EXPECT_EQ(s.cards->held, 5);
  EXPECT_EQ(s.view->journal, (std::vector<std::string>{"loader", "pack 7_p", "no loader", "drop"}));
  // Six for five cards, since the counter includes the extra card.
  EXPECT_EQ(s.view->counter, "6");
  s.Tap();  // during the fall
  EXPECT_EQ(s.Now(), State::Start);
  s.view->delegate->OnBoxDropped();
  EXPECT_EQ(s.Now(), State::WaitingForTap);
  EXPECT_EQ(s.view->journal.back(), "counter");
  EXPECT_EQ(s.view->counter, "6");
  s.Tap();
  EXPECT_EQ(s.Now(), State::Opening);
  EXPECT_EQ(s.cards->slots, 6);
  s.Tap();  // while it opens
  EXPECT_EQ(s.Now(), State::Opening);
  s.view->delegate->OnBoxOpened();
  EXPECT_EQ(s.Now(), State::ShowingCards);
  // Each card's turn and the counter while it is dealt: cards 0..4, then the extra card (5).
  const std::vector<std::string> counters{"6", "5", "4", "3", "2", "1"};
  // Each pass checks the card being dealt and then reports it shown, which starts the next one.
  // Card 0 goes with counter 6, card 4 with 2 and the extra card with 1; the state leaves
  // ShowingCards only after the sixth report.
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(s.cards->animated.back(), i);
    EXPECT_EQ(s.view->counter, counters[static_cast<std::size_t>(i)]) << "card " << i;
    EXPECT_EQ(s.Now(), State::ShowingCards);
    s.cards->shown.OnNext({});
  }
  EXPECT_EQ(s.Now(), State::End);
  EXPECT_EQ(s.view->journal.back(), "no counter");
  // At the end a tap is no longer ignored: it resets the view and empties the model's address.
  s.Tap();
  EXPECT_EQ(s.view->journal.back(), "reset");
  EXPECT_TRUE(s.model->AssetAddress().Get().empty()) << "closed in its own context";
}

TEST(PackOpeningRun, ATapWhileDealingLandsTheCardAndAMissingPackFallsBackOnce) {
  Scene s;
  // The view now reports packs as unknown, and the test does not change that for the fallback.
  // After the second address the run goes on to the drop instead of asking again.
  s.view->known = false;
  s.Start(Answer(true, Cards(1)));
  EXPECT_EQ(s.view->journal,
            (std::vector<std::string>{"loader", "pack 7_p", "pack PacksPrefab/free", "no loader",
                                      "drop"}));
  s.view->delegate->OnBoxDropped();
  s.Tap();
  s.view->delegate->OnBoxOpened();
  // This tap comes while the first card is being dealt. It completes that card and the state stays
  // the same, unlike the taps during the fall and the opening, which do nothing.
  s.Tap();
  EXPECT_EQ(s.cards->completed, 1);
  EXPECT_EQ(s.Now(), State::ShowingCards);
}

TEST(PackOpeningExtraCard, OnlyAFinishedAdvertRevealsItAndASkipOffersItAgain) {
  Scene s;
  std::vector<std::string> adverts;
  auto sub = s.container.Signals().Subscribe<core::ShowRewardedAdType2Signal>(
      [&](core::ShowRewardedAdType2Signal& a) { adverts.push_back(a.parameters); });
  s.Start(Answer(true, Cards(1)));
  s.view->delegate->OnBoxDropped();
  s.Tap();
  s.view->delegate->OnBoxOpened();
  // The pack has one card, so a single report brings the turn to the extra card.
  s.cards->shown.OnNext({});  // the extra card face down
  s.cards->watch.OnNext({});
  EXPECT_EQ(adverts, std::vector<std::string>{"_packs"});
  EXPECT_TRUE(s.model->IsRequestingExtraCard().Get());
  // A skip is not final: the flag and the waiting sign go off, nothing is revealed, and the next
  // request starts afresh.
  s.container.Signals().Fire<core::RewardedAdType2SkippedSignal>();
  EXPECT_FALSE(s.model->IsRequestingExtraCard().Get());
  EXPECT_EQ(s.model->ExtraCard().Get(), nullptr) << "a skip only clears the flag";
  EXPECT_EQ(s.cards->waiting, (std::vector<bool>{true, false}));
  EXPECT_EQ(s.cards->revealed, 0);
  s.cards->watch.OnNext({});
  core::RewardedAdType2FinishedSignal finished{"_packs"};
  s.container.Signals().Fire(finished);
  ASSERT_NE(s.model->ExtraCard().Get(), nullptr);
  // 9 is the value placed under key 3 of the answer, so the card comes from the reply and not from
  // the list of dealt cards.
  EXPECT_EQ(s.model->ExtraCard().Get()->MainReward()->Value(), 9);
  // The grid gets a pointer to the model's own card, not a copy, so the model has to keep that
  // card while the grid shows it.
  EXPECT_EQ(s.cards->extra, s.model->ExtraCard().Get().get());
  EXPECT_EQ(s.cards->revealed, 1);
}

TEST(PackOpeningExtraCard, AnUnreadableCardOrAnotherContextSetsNothing) {
  Scene faulty;
  // Key 3 holds an Int where a card belongs. The advert finishes, but there is no card to read and
  // the model's stays null.
  faulty.Start(Answer(true, Cards(1), Value::Int(1)));
  core::RewardedAdType2FinishedSignal finished{"_packs"};
  faulty.container.Signals().Fire(finished);
  EXPECT_EQ(faulty.model->ExtraCard().Get(), nullptr);
  // The answer is good this time and the same signal is fired; the inactive context alone keeps
  // the card from being set.
  Scene elsewhere(false);
  elsewhere.Start(Answer(true, Cards(1)));
  elsewhere.container.Signals().Fire(finished);
  EXPECT_EQ(elsewhere.model->ExtraCard().Get(), nullptr);
}

}  // namespace
}  // namespace collections

namespace core::cards {
namespace {

// Writes one token per slot, the kind and then the index within that kind: "r4 e0 r5" is an extra
// slot between two ordinary ones. Each token ends with a space, the last one included.
std::string Describe(const CardSlotPlan& plan) {
  std::string out;
  for (const CardSlot& slot : plan.slots)
    out += (slot.kind == CardSlot::Kind::Extra ? "e" : "r") + std::to_string(slot.index) + " ";
  return out;
}

// A pack's grid has one slot more than its cards, for the extra card.
TEST(PackSlots, FifteenCardsAndTheExtraOneMakeALargeGrid) {
  const auto rules = collections::PackCardOpeningSettings().slots;
  struct Case {
    int cards;
    bool large;
    int extra_used;
  };
  // The border lies between 14 and 15 cards, which is between 15 and 16 slots once the extra card
  // is added. Past it the grid is large, uses two extra slots and is scaled to 0.85 in width and
  // height.
  for (const Case& c :
       {Case{5, false, 0}, Case{14, false, 0}, Case{15, true, 2}, Case{16, true, 2}}) {
    const CardSlotPlan plan = PlanCardSlots(c.cards + 1, rules);
    SCOPED_TRACE(c.cards);
    // Extra slots count towards the total: 15 cards need 16 slots, of which 14 are ordinary and 2
    // are extra.
    EXPECT_EQ(plan.slots.size(), static_cast<std::size_t>(c.cards + 1));
    EXPECT_EQ(plan.large, c.large);
    EXPECT_EQ(plan.extra_used, c.extra_used);
    EXPECT_EQ(plan.area_scale, c.large ? (engine::Vec3{0.85f, 0.85f, 1}) : (engine::Vec3{1, 1, 1}));
  }
  // Twelve tokens of three characters make the 36 compared here, so this covers the first twelve
  // slots: five ordinary ones and an extra one, twice over.
  EXPECT_EQ(Describe(PlanCardSlots(16, rules)).substr(0, 36),
            "r0 r1 r2 r3 r4 e0 r5 r6 r7 r8 r9 e1 ");
}

}  // namespace
}  // namespace core::cards
