// The shared card opening on the virtual clock: the slot plan of normal, large and overfull
// openings, the flight's timeline and cues, and the card area's pause, skip and reset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/card_opening_area.h"

namespace core::cards {
namespace {

using Kind = CardSlot::Kind;

// Writes each slot as its kind, its index and a trailing space, such as "r0 e0 ". The substr
// lengths in the area tests count on that space.
std::string Describe(const CardSlotPlan& plan) {
  std::string out;
  for (const CardSlot& slot : plan.slots)
    out += (slot.kind == Kind::Extra ? "e" : "r") + std::to_string(slot.index) + " ";
  return out;
}

TEST(CardSlotsTest, LargeOpeningsSendEverySixthCardToTheExtraSlots) {
  struct Case {
    int cards;
    CardSlotRules rules;
    bool large;
    std::string slots;
  };
  CardSlotRules tight;
  tight.regular_slots = 2;
  tight.extra_slots = 1;
  tight.large_threshold = 1;
  tight.extra_every = 2;
  // With the default rules 15 cards are still a normal opening and 16 are a large one. In the
  // large one the 6th and 12th cards go to e0 and e1, while the regular index carries on without a
  // gap: r4, e0, r5.
  const std::vector<Case> cases = {
      {0, {}, false, ""},
      {3, {}, false, "r0 r1 r2 "},
      {15, {}, false, "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 r10 r11 r12 r13 r14 "},
      {16, {}, true, "r0 r1 r2 r3 r4 e0 r5 r6 r7 r8 r9 e1 r10 r11 r12 r13 "},
      // Full regular slots spill into the extra ones, then everything stacks on the last.
      {5, tight, true, "r0 e0 r1 r1 r1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const CardSlotPlan plan = PlanCardSlots(c.cards, c.rules);
    EXPECT_EQ(plan.large, c.large);
    EXPECT_EQ(Describe(plan), c.slots);
  }
  const CardSlotPlan large = PlanCardSlots(16);
  EXPECT_EQ(large.area_scale, (engine::Vec3{0.85f, 0.85f, 1}));
  // The large plan shrinks x and y, 2 * 0.85 = 1.7, but z comes out as 1 rather than the card's
  // own 2. In a normal opening, as the next check shows, the scale passes through unchanged.
  EXPECT_EQ(CardScaleInSlot({2, 2, 2}, large, {}), (engine::Vec3{1.7f, 1.7f, 1}));
  EXPECT_EQ(CardScaleInSlot({2, 2, 2}, PlanCardSlots(3), {}), (engine::Vec3{2, 2, 2}));
}

struct FakeFlyingCard final : IFlyingCardView {
  void SetPosition(engine::Vec2 p) override { position = p; }
  engine::Vec2 Position() const override { return position; }
  void SetScale(engine::Vec3 s) override { scale = s; }
  engine::Vec3 Scale() const override { return scale; }
  void MoveToFinalParent() override { ++final_parent_moves; }
  engine::Vec2 position;
  engine::Vec3 scale;
  int final_parent_moves = 0;
  std::vector<std::string>* log = nullptr;
};

class FlightTest : public ::testing::Test {
 protected:
  void Run(double seconds) { clock_.Advance(engine::Seconds(seconds)); }
  // Every cue writes its own word to the log, so one comparison checks both which cues fired and
  // in what order.
  CardFlightCues Cues() {
    CardFlightCues cues;
    cues.started = [this] { log_.push_back("started"); };
    cues.reached_show_place = [this] { log_.push_back("show place"); };
    cues.leaves_for_slot = [this] { log_.push_back("to slot"); };
    cues.additional_animation = [this] { log_.push_back("additional"); };
    cues.completed = [this] { log_.push_back("completed"); };
    return cues;
  }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  FakeFlyingCard card_;
  std::vector<std::string> log_;
  // The card starts at (0, 0), makes its first stop at (10, 0) and is shown at (10, 10). The slot
  // lies apart at (50, 50) with half scale, so each leg can be told from the position alone.
  CardFlightPath path_{{engine::Vec2{0, 0}, engine::Vec2{10, 0}, engine::Vec2{10, 10}},
                       engine::Vec2{50, 50},
                       engine::Vec3{0.5f, 0.5f, 1}};
};

TEST_F(FlightTest, PassesItsWaypointsOnTimeAndLandsInTheSlot) {
  auto flight = FlyCard(tweens_, card_, path_, CardFlightTimings{}, Cues());
  // The start scale is set by the call itself, before any frame has run, so the card cannot flash
  // at its old size.
  EXPECT_EQ(card_.scale, (engine::Vec3{0, 0, 0}));
  Run(0.0);  // the sequence starts on the next frame
  Run(0.33);
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "additional"}));
  EXPECT_NEAR(card_.position.x, 10, 0.01);
  // The total is now 0.65 s, just past the 0.64 s at which the card reaches the show place and
  // full scale.
  Run(0.32);
  EXPECT_NEAR(card_.position.y, 10, 0.01);
  EXPECT_NEAR(card_.scale.x, 1, 0.01) << "grown to the show scale by 0.64 s";
  EXPECT_EQ(log_.back(), "show place");
  Run(0.2);
  EXPECT_NEAR(card_.position.x, 10, 0.01) << "held at the show place";
  // The total is 1.05 s, by when the hold is over. The last step brings it to 1.5 s, past the
  // landing, where position and scale must match the slot exactly and not just nearly.
  Run(0.2);
  EXPECT_EQ(log_.back(), "to slot");
  Run(0.45);
  EXPECT_EQ(card_.position, (engine::Vec2{50, 50}));
  EXPECT_EQ(card_.scale, (engine::Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(log_.back(), "completed");
  EXPECT_EQ(card_.final_parent_moves, 0);
}

TEST_F(FlightTest, OtherOpeningsChangeTheNumbersAndAnEarlyCompletionStillLands) {
  CardFlightTimings chest;
  chest.start_scale = {0.55f, 0.55f, 1};
  chest.to_first_stop = chest.to_show_place = engine::Seconds(0.4);
  // Growth covers 0.4 to 0.8 s, which is the second leg: the card keeps its start scale up to the
  // first stop and is full size on reaching the show place.
  chest.grow_at = engine::Seconds(0.4);
  chest.grow_for = engine::Seconds(0.4);
  // This time is optional, and without it the cue does not fire, which is why "additional" is
  // missing from the log below.
  chest.additional_animation_at.reset();
  chest.final_parent_at = engine::Seconds(0.1);
  auto flight = FlyCard(tweens_, card_, path_, chest, Cues());
  Run(0.0);
  Run(0.35);
  EXPECT_EQ(card_.final_parent_moves, 1);
  EXPECT_EQ(card_.scale, (engine::Vec3{0.55f, 0.55f, 1})) << "no growth before 0.4 s";
  // Completing at 0.35 s jumps to the end but still fires the cues not yet reached, in their usual
  // order, so code that waits on them is not left hanging.
  flight.Complete();
  EXPECT_EQ(card_.position, (engine::Vec2{50, 50}));
  EXPECT_EQ(log_, (std::vector<std::string>{"started", "show place", "to slot", "completed"}));
  // The two legs take 0.8 s, and the default hold and flight to the slot add another 0.8 s.
  EXPECT_DOUBLE_EQ(chest.Duration().count(), 1.6);
}

// Faces that draw nothing; pictures that never load.
struct QuietFace final : ICardFaceView {
  void SetBackground(const std::string&) override {}
  void SetNewCollectedShown(bool) override {}
  void SetCounterText(const std::string&) override {}
  void HideDuplicateReward() override {}
  void ShowDuplicateReward(const std::string&, const std::string&) override {}
  std::unique_ptr<ICardPreviewView> MakePreviewView() override {
    struct Quiet final : ICardPreviewView {
      void Place(const CardPreviewLayout&) override {}
      void ShowPicture(kit::TexturePtr) override {}
      void ShowEmoji(std::shared_ptr<const emoji::EmojiMould>, const CardPreviewLayout&) override {}
      void PlayEmojiOnce() override {}
    };
    return std::make_unique<Quiet>();
  }
};
// Load hands out a fresh operation that nothing here finishes, so card views are made while their
// pictures stay pending.
struct PendingAssets final : kit::IRemoteAssetSystem {
  kit::AssetHandle Load(const std::string&) override {
    return std::make_shared<kit::AssetOperation>();
  }
  void Release(const kit::AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
};
struct QuietFactory final : ICardViewFactory {
  std::unique_ptr<ICardFaceView> MakeFace() override { return std::make_unique<QuietFace>(); }
  std::unique_ptr<kit::RemoteSpriteProvider> MakeSpriteLoader() override {
    return std::make_unique<kit::RemoteSpriteProvider>(std::make_shared<PendingAssets>(), nullptr);
  }
};

struct FakeSounds final : ISoundPlayer {
  void Play(Sounds sound) override { Play(sound, false); }
  void Play(Sounds sound, bool overlap) override {
    // The sign carries the overlap flag: a positive number was played overlapping, a negative one
    // was not. The one-argument Play therefore records a negative number.
    played.push_back(static_cast<int>(sound) * (overlap ? 1 : -1));
  }
  void Stop(Sounds) override {}
  std::vector<int> played;
};

struct FakeArea final : ICardOpeningAreaView {
  void ShowSlots(const CardSlotPlan& plan) override { shown = Describe(plan); }
  // The landing place encodes the slot: x is its index and y is 1 for an extra slot, so e0 lands
  // at (0, 1) and r14 at (14, 0). The slot scale is 1, so a smaller final scale must come from the
  // plan.
  CardFlightPath PathTo(const CardSlot& slot, const CardSlotPlan&) override {
    CardFlightPath path;
    path.slot = {static_cast<float>(slot.index), slot.kind == Kind::Extra ? 1.0f : 0.0f};
    path.slot_scale = {1, 1, 1};
    return path;
  }
  std::unique_ptr<IFlyingCardView> Adopt(UnifiedCardView&) override {
    auto card = std::make_unique<FakeFlyingCard>();
    // The caller owns the card; this pointer is only good while the area still holds it.
    last = card.get();
    ++adopted;
    return card;
  }
  std::string shown;
  FakeFlyingCard* last = nullptr;
  int adopted = 0;
};

class CardOpeningAreaTest : public FlightTest {
 protected:
  CardOpeningAreaTest() {
    sub_ = area_.OnCardShown().Subscribe([this](const engine::Unit&) { ++shown_; });
    for (int i = 0; i < 16; ++i) {
      auto card = std::make_shared<CardFromPack>();
      // Sixteen cards are just enough for a large opening. Card 2 is Epic, a rarity that
      // Settings() gives no theme for, so no view can be made for it.
      card->SetRarity(i == 2 ? CollectionRarity::Epic : CollectionRarity::Common);
      area_.AddCard(card);
    }
  }
  PackCardsSettings Settings() {
    PackCardsSettings s;
    s.card_themes = {{Theme::White, {{CollectionRarity::Common, "cards/common_white"}}}};
    return s;
  }

  FakeArea view_;
  FakeSounds sounds_;
  CardsProvider provider_{loop_, std::make_shared<PackCardsSettings>(Settings()),
                          std::make_shared<QuietFactory>(), nullptr, [] { return Theme::White; }};
  // Declared after the tweens, view, provider and sounds it works with, so it is destroyed before
  // them. The subscription follows it and is dropped earlier still.
  CardOpeningArea area_{tweens_, view_, provider_, &sounds_};
  engine::Disposable sub_;
  int shown_ = 0;
};

TEST_F(CardOpeningAreaTest, ACardAppearsAfterThePauseAndASkipLandsIt) {
  area_.SetupSlots();
  EXPECT_EQ(view_.shown.substr(0, 18), "r0 r1 r2 r3 r4 e0 ");
  // Index 5 is the sixth card, which the plan sends to e0.
  area_.Animate(5);
  Run(0.0);
  Run(0.1);
  area_.CompleteCurrent();  // during the pause: nothing
  EXPECT_EQ(view_.adopted, 0);
  // The total is now 0.25 s, past the pause. The card appearing shows that the skip during the
  // pause did not cancel its turn.
  Run(0.15);
  ASSERT_EQ(view_.adopted, 1);
  EXPECT_TRUE(area_.IsFlying());
  Run(0.1);
  // The skip lands the card and reports it within the call, with no further frame needed.
  area_.CompleteCurrent();
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(view_.last->position, (engine::Vec2{0, 1})) << "the first extra slot";
  EXPECT_NEAR(view_.last->scale.x, 0.85, 1e-5) << "shrunk in a large opening";
  EXPECT_EQ(sounds_.played, (std::vector<int>{30, 33, 32})) << "each sound overlapping";
  area_.CompleteCurrent();
  EXPECT_EQ(shown_, 1) << "no flight left to land";
}

TEST_F(CardOpeningAreaTest, UnmadeCardsEndTheirTurnAndResetDropsEverything) {
  area_.SetupSlots();
  area_.Animate(2);  // a rarity the settings lack
  Run(0.0);
  Run(0.25);
  EXPECT_EQ(view_.adopted, 0);
  // A card without a view still reports itself shown once its pause is over; otherwise whoever
  // waits for that event before the next card would stall. The index beyond the held cards below
  // behaves the same way.
  EXPECT_EQ(shown_, 1);
  area_.Animate(40);  // no such card
  Run(0.25);
  EXPECT_EQ(shown_, 2);
  area_.Animate(0);
  Run(0.25);
  Run(0.5);
  // Only card 0 got a view; the two failed turns left none behind.
  EXPECT_EQ(area_.CardViewCount(), 1u);
  area_.Reset();
  // Long enough that a flight surviving the reset would land and raise the count to 3.
  Run(2.0);
  EXPECT_EQ(area_.CardViewCount(), 0u);
  EXPECT_EQ(shown_, 2) << "a reset flight is not reported";
}

TEST_F(CardOpeningAreaTest, AnOwnCardTakesTheSlotAfterTheHeldCards) {
  // One slot is reserved beyond the 16 held cards. Of the 17, the 6th and 12th go to extra slots,
  // which leaves 15 regular ones, r0 to r14, and the last of them is for the own card.
  area_.SetupSlots(1);
  EXPECT_EQ(view_.shown.substr(view_.shown.size() - 8), "r13 r14 ") << "17 slots";
  FakeFlyingCard own;
  int before = 0;
  // The callback runs once the pause is over, so the caller can prepare its card just as the
  // flight begins.
  area_.AnimateOwn(own, [&] { ++before; });
  Run(0.0);
  Run(0.1);
  EXPECT_EQ(before, 0) << "during the pause";
  Run(0.15);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(view_.adopted, 0) << "the caller's card, not a made one";
  area_.CompleteCurrent();
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(own.position, (engine::Vec2{14, 0}));
  area_.AnimateOwn(own);
  // Reset comes before any frame has run, so the pause itself must be dropped. If it survived, the
  // flight would start within the next second.
  area_.Reset();
  Run(1.0);
  EXPECT_EQ(shown_, 1) << "a reset pause flies nothing";
}

}  // namespace
}  // namespace core::cards
