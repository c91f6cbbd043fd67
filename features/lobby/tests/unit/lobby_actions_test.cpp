// The lobby action gate: one action at a time, reopened however the action ends, and the
// button that starts an action.

#include "lobby/actions/lobby_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/completion_source.h"
#include "lobby/actions/button_lobby_action.h"

namespace lobby {
namespace {

struct FakeButton final : views::IInteractableView {
  void SetInteractable(bool value) override { interactable = value; }
  bool interactable = true;
};

struct GateFixture : ::testing::Test {
  GateFixture() {
    // Opens the gate for the test. The shop and chest listeners return tasks the test ends by
    // hand, which keeps an action running as long as needed; mail completes at once.
    gate->SetAwaiting(true);
    gate->SetListenerForShop([this](engine::CancellationToken) {
      ++shop_runs;
      return shop.Task();
    });
    gate->SetListenerForMail([this](engine::CancellationToken) {
      ++mail_runs;
      return engine::Task<void>::Completed();
    });
    gate->SetListenerForShowDailyChestPopup(
        [this](engine::CancellationToken) { return chest.Task(); });
  }
  std::shared_ptr<LobbyActions> gate = std::make_shared<LobbyActions>();
  engine::TaskCompletionSource<void> shop;
  engine::TaskCompletionSource<bool> chest;
  int shop_runs = 0;
  int mail_runs = 0;
};

TEST_F(GateFixture, TwoActionsInOneFrameRunOnlyTheFirst) {
  auto first = gate->Shop({});
  // The shop's task is still open, so mail is refused with a cancelled task; it isn't queued for
  // later.
  auto second = gate->Mail({});
  EXPECT_EQ(shop_runs, 1);
  EXPECT_EQ(mail_runs, 0);
  EXPECT_TRUE(second.IsCancelled());
  EXPECT_FALSE(gate->Awaiting());
  // The gate reopens before SetResult returns: the checks below don't wait for anything.
  shop.SetResult();
  EXPECT_TRUE(first.IsSucceeded());
  EXPECT_TRUE(gate->Awaiting());
}

TEST_F(GateFixture, AFailingActionReopensTheGateAndPassesItsFailureOn) {
  auto run = gate->ShowDailyChestPopup({});
  chest.SetException(std::make_exception_ptr(std::runtime_error("popup broke")));
  EXPECT_TRUE(run.IsFaulted());
  EXPECT_TRUE(gate->Awaiting());
  // The source has already failed, so this run fails too; that it isn't cancelled shows that the
  // gate let it in.
  auto again = gate->ShowDailyChestPopup({});
  EXPECT_FALSE(again.IsCancelled());  // accepted: the listener ran again
}

TEST_F(GateFixture, TheBooleanSlotGivesItsResultAndACancelledActionReopensToo) {
  auto run = gate->ShowDailyChestPopup({});
  chest.SetResult(true);
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_TRUE(run.Result());

  auto shop_run = gate->Shop({});
  shop.SetCanceled();
  EXPECT_TRUE(shop_run.IsCancelled());
  EXPECT_TRUE(gate->Awaiting());
}

TEST_F(GateFixture, AClosedGateOrAnEmptySlotRefusesAndDisposeRefusesForGood) {
  EXPECT_TRUE(gate->Friends({}).IsCancelled());  // no listener
  // A refusal for want of a listener must leave the gate open, since no action is running that
  // could reopen it.
  EXPECT_TRUE(gate->Awaiting());
  auto running = gate->Shop({});
  // Disposed while the shop still runs, so that its late end can be tested below.
  gate->Dispose();
  EXPECT_TRUE(gate->Mail({}).IsCancelled());
  shop.SetResult();
  EXPECT_FALSE(gate->Awaiting());  // an action ending after disposal does not reopen it
  gate->SetAwaiting(true);
  EXPECT_TRUE(gate->Shop({}).IsCancelled());
}

TEST_F(GateFixture, TheButtonIsOffWhileItsActionRunsAndUntouchedWhenTheGateIsClosed) {
  ButtonLobbyAction action(gate);
  auto shop_button = std::make_shared<FakeButton>();
  auto mail_button = std::make_shared<FakeButton>();
  action.ExecuteAction<void>(shop_button, [this](auto token) { return gate->Shop(token); });
  EXPECT_FALSE(shop_button->interactable);
  // The running shop keeps the gate closed. A refused action must leave its button on, because no
  // ending would follow to turn it on again.
  action.ExecuteAction<void>(mail_button, [this](auto token) { return gate->Mail(token); });
  EXPECT_TRUE(mail_button->interactable);
  EXPECT_EQ(mail_runs, 0);
  // A failure has to give the button back as well, or one error would leave it off.
  shop.SetException(std::make_exception_ptr(std::runtime_error("shop broke")));
  EXPECT_TRUE(shop_button->interactable);
  EXPECT_TRUE(gate->Awaiting());
}

}  // namespace
}  // namespace lobby
