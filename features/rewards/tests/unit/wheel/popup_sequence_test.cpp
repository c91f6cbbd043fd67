// The wheel popup's sequence and presenter over fakes: the free spin to its rewards, refusals
// that keep the wheel as it was, the advert respin, the countdown while idle and while
// spinning, the bought spin and its replay, and presses while the sequence is busy.

#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace rewards::wheel {
namespace {

using testing::PopupWorld;
using testing::Value;

std::vector<core::Reward> Coins(int value) {
  return {core::Reward(core::RewardType::Coins, "coins", value)};
}

TEST(RoulettePopup, AFreeSpinRunsToTheCollectedRewardsAndTheWheelIsSetUpAgain) {
  PopupWorld w;
  auto run = w.Open(0, false);
  EXPECT_EQ(w.journal.lines, std::vector<std::string>{"show Roulette Popup"});
  EXPECT_TRUE(w.view->spin_group);
  EXPECT_TRUE(w.view->spin_button);
  EXPECT_EQ(w.view->caption, "Spin for free");
  EXPECT_EQ(w.view->sectors.size(), 8u);
  EXPECT_EQ(w.view->sectors[1][1], (views::RouletteRewardCell{"tickets", "2"}));
  w.AnswerSpin({{0, Value::Bool(true)}, {1, Value::Int(1)}});

  w.view->delegate->OnSpinPressed();
  w.AnswerSpin({{0, Value::Bool(true)}, {1, Value::Int(3)}, {2, Value::Bool(true)}});
  EXPECT_EQ(w.view->spins, std::vector<int>{3});
  EXPECT_FALSE(w.view->close);  // a spun wheel cannot be closed before collecting
  EXPECT_FALSE(w.view->spin_group);
  EXPECT_EQ(w.model->State().Get(), RouletteState::Spinning);
  w.view->delegate->OnCollectPressed();  // while spinning: nobody waits for it
  EXPECT_EQ(w.Sent(71), 0);

  w.view->delegate->OnSpinFinished();
  EXPECT_TRUE(w.view->result_group);
  EXPECT_TRUE(w.view->respin);
  EXPECT_EQ(w.model->State().Get(), RouletteState::Result);
  w.AnswerSpin({{0, Value::Bool(true)}});  // the next turn's spin information

  w.view->delegate->OnCollectPressed();
  w.Answer(71, testing::Payload({{0, Value::Bool(true)}}));
  w.AnswerInfo(86400, false);
  ASSERT_EQ(w.rewards_popup->shown.size(), 1u);
  EXPECT_EQ(w.rewards_popup->shown[0], Coins(400));
  w.rewards_popup->Close();
  EXPECT_TRUE(w.view->close);
  EXPECT_TRUE(w.view->spin_group);
  EXPECT_FALSE(w.view->spin_button);  // cooling down, no paid offer
  EXPECT_TRUE(w.view->counter_shown);
  EXPECT_EQ(w.view->counter, "1d 0h");
  EXPECT_EQ(w.model->State().Get(), RouletteState::Idle);

  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnClosePressed();
  ASSERT_TRUE(run.IsDone());
  run.Result();
  EXPECT_EQ(w.journal.lines.back(), "hide Roulette Popup");
  EXPECT_EQ(w.model->WinSectorReactive().Get(), (WinSector{-1, false}));
}

TEST(RoulettePopup, NoWheelInformationNeverShowsThePopup) {
  PopupWorld w;
  auto run = w.chain->Execute({});
  w.Advance(5.1);
  ASSERT_TRUE(run.IsDone());
  EXPECT_TRUE(w.journal.lines.empty());
  EXPECT_EQ(w.Sent(69), 0);
}

TEST(RoulettePopup, RefusedOrSilentSpinAndCollectLeaveThePlayerToPressAgain) {
  PopupWorld w;
  w.model->free_spin_index = 2;
  auto run = w.Open();
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnSpinPressed();
  w.AnswerSpin({{0, Value::Bool(false)}, {1, Value::Int(4)}});
  EXPECT_TRUE(w.view->spins.empty());
  EXPECT_EQ(w.model->free_spin_index, 2);

  w.AnswerSpin({{0, Value::Bool(true)}});  // next turn
  w.view->delegate->OnSpinPressed();
  w.AnswerSpin({{0, Value::Bool(true)}, {1, Value::Int(5)}});
  w.view->delegate->OnSpinFinished();
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnCollectPressed();
  w.Advance(5.1);  // 71 never answered
  EXPECT_TRUE(w.rewards_popup->shown.empty());
  EXPECT_TRUE(w.view->result_group);  // collect can be pressed again
  EXPECT_FALSE(w.view->close);
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnCollectPressed();
  w.Answer(71, testing::Payload({{0, Value::Bool(true)}}));
  w.AnswerInfo(100, false);
  ASSERT_EQ(w.rewards_popup->shown.size(), 1u);  // credited and shown once
  EXPECT_EQ(w.rewards_popup->shown[0], Coins(600));
  EXPECT_EQ(w.Sent(71), 2);
  w.cancel.Cancel();
  EXPECT_TRUE(run.IsCancelled());
  EXPECT_EQ(w.journal.lines.back(), "hide Roulette Popup");
}

TEST(RoulettePopup, OnlyAnEndedAdvertRespinsAndAsksForSpinInformationThreeSecondsLater) {
  PopupWorld w;
  auto run = w.Open();
  w.AnswerSpin(
      {{0, Value::Bool(true)}, {1, Value::Int(0)}, {2, Value::Bool(true)}, {3, Value::Int(6)}});
  for (auto status : {core::AdStatus::Skipped, core::AdStatus::Failed}) {
    w.advert->status = status;
    w.view->delegate->OnRespinPressed();
    EXPECT_TRUE(w.view->spins.empty());
    w.AnswerSpin({{0, Value::Bool(true)}});
  }
  w.advert->status = core::AdStatus::Ended;
  w.view->delegate->OnRespinPressed();
  EXPECT_EQ(w.advert->placements.back(), "_respin");
  EXPECT_EQ(w.view->spins, std::vector<int>{6});
  w.AnswerSpin({{0, Value::Bool(true)}});  // the loop's own turn
  const int before = w.Sent(69);
  w.Advance(2.9);
  EXPECT_EQ(w.Sent(69), before);
  w.Advance(0.2);
  EXPECT_EQ(w.Sent(69), before + 1);
  w.cancel.Cancel();
}

TEST(RoulettePopup, TimeUpWhileIdleSetsTheWheelUpAgainButNotWhileSpinning) {
  PopupWorld w;
  auto run = w.Open(2, false);
  w.AnswerSpin({{0, Value::Bool(true)}});
  EXPECT_FALSE(w.view->spin_button);
  w.Advance(2.05);
  w.AnswerInfo(0, false);  // asked again at once
  EXPECT_TRUE(w.view->spin_button);
  w.AnswerSpin({{0, Value::Bool(true)}, {1, Value::Int(2)}});

  // Spinning when the time runs out: nothing but the next turn.
  w.model->SetTimeToNextSpin(1);
  w.view->delegate->OnSpinPressed();  // TimeToNextSpin 1: the paid spin
  EXPECT_EQ(w.purchase->products, std::vector<std::string>{"wheel_advanced"});
  EXPECT_EQ(w.model->State().Get(), RouletteState::Spinning);
  const int infos = w.Sent(75);
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.Advance(1.05);
  EXPECT_EQ(w.Sent(75), infos);
  w.cancel.Cancel();
}

TEST(RoulettePopup, ABoughtSpinShowsTheAdvancedSectorThenClearsTheMemory) {
  PopupWorld w;
  auto run = w.Open(600, true);
  EXPECT_EQ(w.view->caption, "$1.99");
  EXPECT_TRUE(w.view->spin_button);
  EXPECT_EQ(w.view->presets.back(), views::RouletteLook::Advanced);
  EXPECT_EQ(w.view->sectors[0][0].amount, "300");
  w.AnswerSpin({{0, Value::Bool(true)}, {4, Value::Int(5)}});

  w.purchase->bought = false;
  w.view->delegate->OnSpinPressed();
  EXPECT_TRUE(w.view->spins.empty());
  EXPECT_EQ(w.bought->GetSector(), 5);  // stays for the next attempt
  w.AnswerSpin({{0, Value::Bool(true)}, {4, Value::Int(5)}});

  w.purchase->bought = true;
  w.view->delegate->OnSpinPressed();
  EXPECT_EQ(w.view->spins, std::vector<int>{5});
  w.bought->SetPaymentApprove(true);  // as the store's listener does when the purchase completes
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnSpinFinished();  // a bought spin collects by itself
  w.AnswerInfo(600, false);
  ASSERT_EQ(w.rewards_popup->shown.size(), 1u);
  EXPECT_EQ(w.rewards_popup->shown[0], Coins(1800));
  EXPECT_EQ(w.Sent(71), 0);  // the server credits a bought spin itself
  w.rewards_popup->Close();
  EXPECT_FALSE(w.bought->HasSector());
  EXPECT_FALSE(w.bought->IsPaymentApproved());
  w.cancel.Cancel();
}

// A push purchase pays outside the application: its completion, heard while the popup waits
// for an action, spins the bought sector as a bought spin does.
TEST(RoulettePopup, APushPurchaseCompletingWhileThePopupWaitsSpinsTheBoughtSector) {
  PopupWorld w;
  auto run = w.Open(600, true);
  w.AnswerSpin({{0, Value::Bool(true)}, {4, Value::Int(5)}});
  EXPECT_TRUE(w.view->spins.empty());
  w.push->success.OnNext(engine::Unit{});
  EXPECT_EQ(w.view->spins, std::vector<int>{5});
  // The loop goes on: the next turn asks for spin information again.
  EXPECT_EQ(w.Sent(69), 2);
  w.cancel.Cancel();
}

TEST(RoulettePopup, ADueBoughtSpinIsReplayedBeforeTheLoop) {
  PopupWorld w;
  w.bought->SetSector(2);
  w.bought->SetPaymentApprove(true);
  auto run = w.Open(600, false);
  EXPECT_EQ(w.view->presets.back(), views::RouletteLook::Advanced);
  EXPECT_FALSE(w.view->spin_group);
  EXPECT_FALSE(w.view->result_group);
  EXPECT_EQ(w.view->spins, std::vector<int>{2});
  EXPECT_EQ(w.Sent(69), 0);
  w.view->delegate->OnSpinFinished();  // its AdvancedCollect finds nobody waiting
  w.Advance(0.05);
  w.AnswerInfo(600, false);
  ASSERT_EQ(w.rewards_popup->shown.size(), 1u);
  EXPECT_EQ(w.rewards_popup->shown[0], Coins(900));
  w.rewards_popup->Close();
  EXPECT_FALSE(w.bought->HasSector());
  EXPECT_EQ(w.view->presets.back(), views::RouletteLook::Basic);
  EXPECT_EQ(w.Sent(69), 1);  // now the normal loop
  w.cancel.Cancel();
}

TEST(RoulettePopup, ClosingRightAfterOpeningSendsOneSpinInformationRequest) {
  PopupWorld w;
  auto run = w.Open();
  w.AnswerSpin({{0, Value::Bool(true)}});
  w.view->delegate->OnClosePressed();
  w.view->delegate->OnClosePressed();  // dropped
  ASSERT_TRUE(run.IsDone());
  EXPECT_EQ(w.Sent(69), 1);
  EXPECT_EQ(w.journal.lines,
            (std::vector<std::string>{"show Roulette Popup", "hide Roulette Popup"}));
}

}  // namespace
}  // namespace rewards::wheel
