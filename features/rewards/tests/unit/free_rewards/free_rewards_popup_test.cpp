// The free-rewards popup's presenter over a recording view: the rungs mirror the ladder (also
// when it is replaced while the popup is open) and follow their states, the timer switches
// the bottom line, the balances and the reward flight's ends, the daily-bonus rows and every
// press's signal.

#include "rewards/free_rewards/free_rewards_popup.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/signals/app_signals.h"
#include "core/utils/timer_text.h"
#include "engine/signal_bus.h"

namespace rewards {
namespace {

using core::RewardState;
using core::RewardType;
using views::RungLook;

// Keeps the last value of each setter, so a test sees what a rung shows now and not how often it
// was set.
struct FakeRung final : views::IRungView {
  void SetDelegate(views::IRungDelegate* d) override { delegate = d; }
  void SetPosition(const std::string& text) override { position = text; }
  void SetValue(const std::string& text) override { value = text; }
  void SetPreviewImage(const std::string& address, const std::string& fb) override {
    preview = address;
    fallback = fb;
  }
  void SetLook(const RungLook& l) override { look = l; }
  engine::Vec3 IconPosition() const override { return icon; }
  views::IRungDelegate* delegate = nullptr;
  std::string position, value, preview, fallback;
  RungLook look;
  // Set by a test to place the rung's icon; the presenter reads it as the point where the reward's
  // flight starts.
  engine::Vec3 icon{};
};

// Like the rung, it keeps only the latest values. The position in at is an input from the test,
// the rest is output from the presenter.
struct FakeRow final : views::IBonusRowView {
  void SetDelegate(views::IBonusRowDelegate* d) override { delegate = d; }
  void SetReady(bool r) override { ready = r; }
  void SetRequesting(bool w) override { waiting = w; }
  void SetVipLook(bool v) override { vip = v; }
  void SetPreviewImage(const std::string& address) override { preview = address; }
  void SetValue(const std::string& text) override { value = text; }
  void SetTimerText(const std::string& text) override { timer = text; }
  void SetVipInfoShown(bool shown) override { info = shown; }
  engine::Vec3 PreviewPosition() const override { return at; }
  views::IBonusRowDelegate* delegate = nullptr;
  bool ready = false, waiting = false, vip = false, info = false;
  std::string preview, value, timer;
  engine::Vec3 at{};
};

struct FakePopup final : views::IFreeRewardsPopupView {
  void SetDelegate(views::IFreeRewardsPopupViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::FreeRewardsTexts&) override {}
  // Balances are kept as a history, so a test can tell the first, unanimated values from the later
  // animated ones.
  void SetBalance(views::PopupBalance b, int value, bool animate) override {
    balances.push_back({b, value, animate});
  }
  engine::Vec3 BalanceIconPosition(views::PopupBalance b) const override {
    return b == views::PopupBalance::Coins ? engine::Vec3{1, 1, 0} : engine::Vec3{2, 2, 0};
  }
  void SetTimerActivity(bool r) override { running = r; }
  void ShowTimer(const std::string& text) override { timer = text; }
  // Parked rungs are handed out again from the front, and the pool grows only when all of them are
  // in use. After two rungs and a park, the next call returns pool[0] and the pool still holds
  // two. The delegate is cleared so that a reused rung starts without its former listener.
  views::IRungView& AddRung() override {
    if (shown == static_cast<int>(pool.size())) pool.emplace_back();
    FakeRung& rung = pool[static_cast<std::size_t>(shown++)];
    rung.delegate = nullptr;
    return rung;
  }
  // Only the count drops: the parked views keep their content and their delegates, so detaching a
  // delegate from a parked rung is left to the presenter.
  void ParkRungs() override { shown = 0; }
  int RungCount() const override { return shown; }
  // Row 0 is the normal bonus and row 1 the VIP bonus. The index is not checked, so the presenter
  // has to stay within these two.
  views::IBonusRowView& BonusRow(int index) override {
    return rows[static_cast<std::size_t>(index)];
  }
  struct Balance {
    views::PopupBalance which;
    int value;
    bool animate;
  };
  views::IFreeRewardsPopupViewDelegate* delegate = nullptr;
  std::vector<Balance> balances;
  bool running = false;
  std::string timer;
  std::deque<FakeRung> pool;  // stable addresses
  int shown = 0;
  FakeRow rows[2];
};

// The rung is filled before it is returned, so adding it to the ladder presents a finished rung
// rather than a series of changes.
std::shared_ptr<core::FreeReward> Rung(RewardType type, int value, RewardState state,
                                       std::string preview = "") {
  auto rung = std::make_shared<core::FreeReward>();
  rung->SetRewardType(type);
  rung->SetValue(value);
  rung->SetRewardState(state);
  rung->SetPreview(std::move(preview));
  return rung;
}

// Each signal is declared before it is subscribed, and its handler adds a short word to fired, so
// presses can be compared as one ordered list. The presenter is built but not initialised: tests
// fill the models first when they want to check the opening state.
struct FreeRewardsPopupTest : ::testing::Test {
  FreeRewardsPopupTest() {
    bus->DeclareSignal<CollectFreeRewardSignal>();
    bus->DeclareSignal<CollectDailyBonusRewardSignal>();
    bus->DeclareSignal<core::PromoVipSignal>();
    bus->DeclareSignal<core::HardwareBackPressSignal>();
    subs.push_back(bus->Subscribe<CollectFreeRewardSignal>(
        [this](CollectFreeRewardSignal&) { fired.push_back("collect"); }));
    subs.push_back(
        bus->Subscribe<CollectDailyBonusRewardSignal>([this](CollectDailyBonusRewardSignal& s) {
          fired.push_back("bonus " + std::to_string(s.index));
        }));
    subs.push_back(bus->Subscribe<core::PromoVipSignal>(
        [this](core::PromoVipSignal&) { fired.push_back("vip"); }));
    subs.push_back(bus->Subscribe<core::HardwareBackPressSignal>(
        [this](core::HardwareBackPressSignal&) { fired.push_back("back"); }));
    // These are set before any Initialize and are the values that the popup's first balances must
    // show.
    player->SetCoinsBalance(1200);
    player->SetTicketsBalance(25);
  }

  std::shared_ptr<FakePopup> view = std::make_shared<FakePopup>();
  std::shared_ptr<FreeRewards> model = std::make_shared<FreeRewards>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay =
      std::make_shared<core::overlay_animation::OverlayAnimationData>();
  std::shared_ptr<DailyBonus> bonus = std::make_shared<DailyBonus>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  FreeRewardsPopupPresenter presenter{view, model, player, overlay, bonus, bus};
  // Holds the subscription handles for as long as the fixture lives.
  std::vector<engine::Disposable> subs;
  std::vector<std::string> fired;
};

// Unavailable keeps its button but is neither ready nor coloured, whereas Vip swaps the button for
// the VIP mark and the more-info control. Collected leaves only the mark.
TEST(FreeRewardsPopup, EachStateHasItsLook) {
  struct Case {
    RewardState state;
    RungLook look;  // mark, button, ready, vip, more info, grey
  };
  const Case cases[] = {
      {RewardState::Ready, {false, true, true, false, false, false}},
      {RewardState::Unavailable, {false, true, false, false, false, true}},
      {RewardState::Collected, {true, false, false, false, false, false}},
      {RewardState::Vip, {false, false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(RungLookOf(c.state), c.look);
  }
  EXPECT_EQ(std::string(DefaultPreviewOf(RewardType::Coins)), "Shop/coins_default");
  // A chest has no picture of its own here and falls back to the one for tickets.
  EXPECT_EQ(std::string(DefaultPreviewOf(RewardType::Chest)), "Shop/tickets_default");
}

// The presenter must pick up rungs added before Initialize as well as changes to the ladder
// afterwards. Positions are shown from one, so the rung at index 0 reads "1".
TEST_F(FreeRewardsPopupTest, TheRungsMirrorTheLadderAndFollowTheirStates) {
  model->Rewards().Add(Rung(RewardType::Coins, 100, RewardState::Collected, "Shop/a"));
  model->Rewards().Add(Rung(RewardType::Tickets, 5, RewardState::Ready));
  presenter.Initialize();
  ASSERT_EQ(view->RungCount(), 2);
  EXPECT_EQ(view->pool[0].position, "1");
  EXPECT_EQ(view->pool[0].value, "100");
  EXPECT_EQ(view->pool[0].preview, "Shop/a");
  EXPECT_EQ(view->pool[1].position, "2");
  EXPECT_EQ(view->pool[1].fallback, "Shop/tickets_default");
  EXPECT_EQ(view->pool[1].look, RungLookOf(RewardState::Ready));

  // The advert goes away: the ready rung turns grey.
  model->Rewards()[1]->SetRewardState(RewardState::Unavailable);
  EXPECT_EQ(view->pool[1].look, RungLookOf(RewardState::Unavailable));

  // A new ladder while the popup is open: the old rungs are parked and reused; the old rung's
  // state no longer reaches the reused view.
  auto old = model->Rewards()[0];
  model->Rewards().Clear();
  // Clearing the ladder parks the views at once, without waiting for a new rung to arrive.
  EXPECT_EQ(view->RungCount(), 0);
  model->Rewards().Add(Rung(RewardType::Coins, 500, RewardState::Vip));
  ASSERT_EQ(view->RungCount(), 1);
  // Still two views for one rung: the new ladder took a parked view instead of making a third.
  EXPECT_EQ(view->pool.size(), 2u);
  EXPECT_EQ(view->pool[0].value, "500");
  EXPECT_EQ(view->pool[0].position, "1");
  // The shared pointer taken above keeps the old rung alive after Clear, so its state can still
  // change. A subscription left over from it would give pool[0] the Ready look in place of Vip.
  old->SetRewardState(RewardState::Ready);
  EXPECT_EQ(view->pool[0].look, RungLookOf(RewardState::Vip));

  view->pool[0].delegate->OnMoreInfo();
  EXPECT_EQ(fired, (std::vector<std::string>{"vip"}));
  // The second view is parked and was not handed out again, so its delegate can only be null if
  // the presenter detached it when the ladder was cleared.
  EXPECT_EQ(view->pool[1].delegate, nullptr);
}

// A new reward index copies the icon position of that rung into the overlay's start. With a single
// rung only index 0 is valid; 3 and -1 are ignored and leave the start as it was.
TEST_F(FreeRewardsPopupTest, TheCollectedRungIsWhereTheRewardStartsAndNoIndexBeyondTheRungsIsRead) {
  model->Rewards().Add(Rung(RewardType::Coins, 100, RewardState::Ready));
  presenter.Initialize();
  view->pool[0].icon = {7, 8, 0};
  // A press only fires the signal. The index is then set by hand, as the collection would do.
  view->pool[0].delegate->OnCollect();
  EXPECT_EQ(fired, (std::vector<std::string>{"collect"}));
  model->SetRewardIndex(0);
  EXPECT_EQ(overlay->StartPosition, (engine::Vec3{7, 8, 0}));
  // Reset to zero so that a write caused by either of the invalid indices below would be noticed.
  overlay->StartPosition = {};
  model->SetRewardIndex(3);
  model->SetRewardIndex(-1);
  EXPECT_EQ(overlay->StartPosition, (engine::Vec3{}));
}

// Two things follow the timer separately: the bottom line switches as soon as the presenter is
// initialised, while the text is written only between BindTimers and UnbindTimers.
TEST_F(FreeRewardsPopupTest, TheTimerSwitchesTheBottomLineAndIsShownOnlyWhileBound) {
  presenter.Initialize();
  EXPECT_FALSE(view->running);
  model->SetTimerToReset(2);
  EXPECT_TRUE(view->running);
  EXPECT_EQ(view->timer, "");  // not bound yet
  presenter.BindTimers();
  // Binding writes the current value at once instead of waiting for the next tick.
  EXPECT_EQ(view->timer, core::utils::TimerTextFormatter(std::chrono::seconds(2)));
  model->SetTimerToReset(1);
  EXPECT_EQ(view->timer, core::utils::TimerTextFormatter(std::chrono::seconds(1)));
  model->SetTimerToReset(0);
  model->IsTimerRunning().Set(false);  // the countdown's last tick
  EXPECT_FALSE(view->running);
  presenter.UnbindTimers();
  // A copy, because the view's own text is what the later changes could overwrite.
  const std::string last = view->timer;
  model->SetTimerToReset(50);
  bonus->SetTimerToReset(50);
  EXPECT_EQ(view->timer, last);
  // The bonus row was bound while its timer stood at zero, so the unchanged zero text shows that
  // unbinding released the row's timer as well.
  EXPECT_EQ(view->rows[0].timer, core::utils::TimerTextFormatter(std::chrono::seconds(0)));
}

TEST_F(FreeRewardsPopupTest, TheBalancesAndTheFlightIntoThem) {
  presenter.Initialize();
  ASSERT_EQ(view->balances.size(), 2u);
  EXPECT_EQ(view->balances[0].value, 1200);
  EXPECT_FALSE(view->balances[0].animate);
  EXPECT_EQ(view->balances[1].value, 25);
  // The flight's end points are read from the view only on this call, one for each balance icon.
  presenter.SetFinishPositionForOverlayAnimation();
  EXPECT_EQ(overlay->CoinsFinalPosition, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(overlay->TicketsFinalPosition, (engine::Vec3{2, 2, 0}));
  // The second argument is the amount added and the third the resulting balance. The view gets the
  // result: 25 tickets and 5 more give 30, and 1200 coins and 500 more give 1700.
  presenter.AnimateBalance(RewardType::Tickets, 5, 30);
  presenter.AnimateBalance(RewardType::Coins, 500, 1700);
  ASSERT_EQ(view->balances.size(), 4u);
  EXPECT_EQ(view->balances[2].which, views::PopupBalance::Tickets);
  EXPECT_EQ(view->balances[2].value, 30);
  EXPECT_TRUE(view->balances[2].animate);
  EXPECT_EQ(view->balances[3].which, views::PopupBalance::Coins);
  EXPECT_EQ(view->balances[3].value, 1700);
}

// A row is ready when its own timer is at zero: the normal one was never given a timer, while the
// VIP one has 3600 seconds left. The VIP info shows only on the VIP row and only while the
// player's VIP time is zero.
TEST_F(FreeRewardsPopupTest, TheBonusRowsFollowTheirTimersRequestsAndRewards) {
  bonus->SetRewardValue(500);
  bonus->SetVipRewardType(RewardType::Tickets);
  bonus->SetVipRewardValue(10);
  bonus->SetVipTimerToReset(3600);
  player->SetVipTimer(0);
  presenter.Initialize();
  presenter.BindTimers();
  // References into the fake's fixed array, so they keep showing the current values through all
  // the changes below.
  FakeRow& normal = view->rows[0];
  FakeRow& vip = view->rows[1];
  EXPECT_TRUE(normal.ready);
  EXPECT_FALSE(vip.ready);
  EXPECT_EQ(vip.timer, core::utils::TimerTextFormatter(std::chrono::seconds(3600)));
  EXPECT_FALSE(normal.vip);
  EXPECT_TRUE(vip.vip);
  EXPECT_EQ(normal.preview, "Shop/coins_default");
  EXPECT_EQ(vip.preview, "Shop/tickets_default");
  EXPECT_EQ(normal.value, "500");
  EXPECT_EQ(vip.value, "10");
  EXPECT_FALSE(normal.info);
  EXPECT_TRUE(vip.info);
  // The player's VIP time is followed live, so the info goes away without the popup being opened
  // again.
  player->SetVipTimer(100);
  EXPECT_FALSE(vip.info);

  // A request: the reward will fly from the row, whose button waits.
  vip.at = {3, 4, 0};
  bonus->SetIsVipRequesting(true);
  EXPECT_TRUE(vip.waiting);
  EXPECT_FALSE(normal.waiting);
  // The start is taken from the requesting row at the moment the request begins, which is why the
  // row's position is set first.
  EXPECT_EQ(overlay->StartPosition, (engine::Vec3{3, 4, 0}));
  bonus->SetIsVipRequesting(false);
  EXPECT_FALSE(vip.waiting);

  normal.delegate->OnCollect();
  vip.delegate->OnCollect();
  vip.delegate->OnVipInfo();
  view->delegate->OnClose();
  // Both rows fire the same signal and differ only by the index it carries. Closing the popup goes
  // through the back-press signal.
  EXPECT_EQ(fired, (std::vector<std::string>{"bonus 0", "bonus 1", "vip", "back"}));
}

}  // namespace
}  // namespace rewards
