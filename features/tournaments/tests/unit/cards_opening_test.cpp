// The reward cards opening without Qt: the claim reply's cards, the state machine with the
// counter for 0 and 3 cards, the button in each state, and a refused start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tournament_payloads.h"
#include "tournaments/opening/cards_opening_presenter.h"
#include "tournaments/opening/opening_commands.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace tournaments::opening {
namespace {

using ostrin::Value;
using testing::A;
using testing::Keyed;
using testing::RewardEntry;
using testing::T;

// Writes the view calls into a log so that tests can compare their order. Counter texts go to a
// list of their own and added prizes are merely counted, which keeps the log to the visible steps.
struct FakeOpeningView final : views::ICardsOpeningView {
  void SetDelegate(views::ICardsOpeningDelegate* d) override { delegate = d; }
  void AddPrize(std::shared_ptr<core::cards::ICardFromPack>) override { ++cards; }
  void ResetPrizes() override {
    cards = 0;
    log.push_back("reset prizes");
  }
  void PrepareView() override { log.push_back("prepare"); }
  void AnimatePrizeCard(int index) override {
    // A negative index refers to no card and is left out of the log.
    if (index >= 0) log.push_back("fly " + std::to_string(index));
  }
  void SetCardsCounter(const std::string& text) override { counters.push_back(text); }
  void SetEndState(const std::string& text) override { log.push_back("end " + text); }
  void SkipCurrentSequence() override { log.push_back("skip"); }
  void ResetView() override { log.push_back("reset view"); }
  void ShowLoader(bool) override {}
  views::ICardsOpeningDelegate* delegate = nullptr;
  int cards = 0;
  std::vector<std::string> log;
  std::vector<std::string> counters;
};

// Lays out a record by the keys ReadRewardCards expects: main reward, amount before, amount
// required, rarity and the reward for a duplicate, here fixed at a value of 10.
Value CardRecord(int type, const std::string& name, int rarity) {
  return T({{0, RewardEntry(type, name, 1)},
            {1, Value::Byte(0)},
            {2, Value::Byte(1)},
            {3, Value::Byte(static_cast<std::uint8_t>(rarity))},
            {4, RewardEntry(0, "", 10)}});
}

// Runs the real model, commands and presenter over a real signal bus; the view and the response
// cache are the fakes.
class CardsOpeningTest : public ::testing::Test {
 protected:
  CardsOpeningTest() {
    bus->DeclareSignal<NextPrizeCardSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<CloseChestOpeningSignal>({.may_have_no_subscriber = true});
    // Closes the loop: the presenter's signal runs the command that moves the model to the next
    // card, so a test needs only to report landings.
    subs.Add(bus->Subscribe<NextPrizeCardSignal>([this](NextPrizeCardSignal&) { next.Execute(); }));
    subs.Add(bus->Subscribe<CloseChestOpeningSignal>(
        [this](CloseChestOpeningSignal&) { view->log.push_back("close"); }));
    presenter.Initialize();
  }
  // Fills the cache and nothing more; the opening begins when a test executes the handler.
  void Reply(std::initializer_list<Value> cards, bool ok = true) {
    cache->Cache(core::ResponseKey::TrueClaimTournamentRewards(),
                 Keyed({{0, Value::Bool(ok)}, {1, A(cards)}}));
  }
  // Plays the view's part at the end of a card's flight. It needs the delegate, which is why the
  // fixture initializes the presenter first.
  void Land() { view->delegate->OnPrizeCardShown(); }

  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<CardsOpening> model = std::make_shared<CardsOpening>();
  std::shared_ptr<FakeOpeningView> view = std::make_shared<FakeOpeningView>();
  ShowPrizeCardCommand next{model};
  HandleOpenChestCommand handle{cache, model};
  CardsOpeningPresenter presenter{bus, view, model};
  // Declared last and so destroyed first, which ends the subscriptions before the command and view
  // their callbacks use.
  engine::CompositeDisposable subs;
};

TEST_F(CardsOpeningTest, ThreeCardsCountDownOneByOneAndEndWithTheContinueText) {
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::End) << "waits in End before a showing";
  EXPECT_TRUE(view->log.empty()) << "the first End does not reach the view";
  Reply({CardRecord(16, "card_spring", 2), CardRecord(15, "emoji", 0), CardRecord(12, "t", 1)});
  // Drops whatever the setup wrote, so the comparison below covers this showing alone.
  view->counters.clear();
  ASSERT_TRUE(handle.Execute().IsSuccess());
  EXPECT_EQ(view->cards, 3);
  const auto& first = model->Prizes()[0];
  EXPECT_EQ(first->MainReward()->Name(), "card_spring");
  EXPECT_EQ(first->Rarity(), core::cards::CollectionRarity::Epic);
  EXPECT_EQ(first->RewardForDuplicate()->Value(), 10);
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::ShowingPrizes);
  // During a flight the button only skips the animation. It does not advance the model, so three
  // landings are still needed for three cards.
  view->delegate->OnButtonPressed();  // lands the flying card
  Land();
  Land();
  Land();
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::End);
  // The counter includes the card in flight, so it runs 3, 2, 1 and never shows 0.
  EXPECT_EQ(view->counters, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(view->log, (std::vector<std::string>{"reset prizes", "prepare", "fly 0", "skip",
                                                 "fly 1", "fly 2", "end Tap to continue"}));
  // The same button in End closes the screen: the close signal goes out first and the view is
  // reset after it.
  view->delegate->OnButtonPressed();
  EXPECT_EQ(view->log.back(), "reset view");
  EXPECT_EQ(view->log[view->log.size() - 2], "close");
}

TEST_F(CardsOpeningTest, NoCardsGoStraightToTheEndAndARefusedReplyChangesNothing) {
  // An accepted reply with an empty list is a success, so the opening runs and passes directly to
  // its end text.
  Reply({});
  ASSERT_TRUE(handle.Execute().IsSuccess());
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::End);
  EXPECT_EQ(view->log.back(), "end Tap to continue");
  // The log length is kept to prove that a refused reply causes no logged view call, even though
  // it contains a card.
  const std::size_t before = view->log.size();
  Reply({CardRecord(16, "x", 0)}, false);
  EXPECT_FALSE(handle.Execute().IsSuccess());
  EXPECT_EQ(view->log.size(), before);
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::End);
  view->delegate->OnButtonPressed();
  EXPECT_EQ(view->log.back(), "reset view") << "the button still closes in End";
}

TEST_F(CardsOpeningTest, ASecondOpeningStartsFromAnEmptyArea) {
  Reply({CardRecord(16, "a", 0), CardRecord(16, "b", 0)});
  ASSERT_TRUE(handle.Execute().IsSuccess());
  // Two landings finish the first showing before the second reply arrives.
  Land();
  Land();
  Reply({CardRecord(16, "c", 0)});
  ASSERT_TRUE(handle.Execute().IsSuccess());
  // Without a reset between the showings the view would hold 3 cards: two old ones and the new
  // one.
  EXPECT_EQ(view->cards, 1);
  EXPECT_EQ(model->CurrentPrizeIndex(), 0);
  EXPECT_EQ(model->OpeningState(), CardsOpeningState::ShowingPrizes);
}

}  // namespace
}  // namespace tournaments::opening
