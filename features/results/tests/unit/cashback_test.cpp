// The cashback wheel: the sector pick over the sectors' bounds, the pointer's sweep on the
// virtual clock, the presenter over a fake view, and the claim and cancel through the popup's
// installer over the real scene flow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_names.h"
#include "core/testing/scene_flow_fixture.h"
#include "results/cashback/cashback_commands.h"
#include "results/cashback/cashback_installer.h"
#include "results/cashback/cashback_presenter.h"

namespace results {
namespace {

// Stands in for the wheel's view. It stores what the presenter last asked for, and a test moves
// the pointer by setting the public property, so no tween or clock is involved.
class FakeCashbackView final : public views::ICashbackView {
 public:
  void SetDelegate(views::ICashbackViewDelegate* d) override { delegate = d; }
  const engine::IReadOnlyReactiveProperty<float>& PointerState() const override { return pointer; }
  std::vector<float> Setup(const std::vector<int>& a) override {
    amounts = a;
    // Clearing the highlight here lets a test tell a selection made after setup from one left by
    // an earlier offer.
    selected = -1;
    ++setups;
    // Returns equal sector widths that add up to 1, such as 0.2 each for five amounts. The empty
    // case is handled apart to avoid dividing by zero.
    return std::vector<float>(a.size(), a.empty() ? 0.0f : 1.0f / static_cast<float>(a.size()));
  }
  void StartPointerAnimation() override { sweeping = true; }
  void StopPointerAnimation() override { sweeping = false; }
  void SetSectorSelected(int index) override { selected = index; }

  views::ICashbackViewDelegate* delegate = nullptr;
  engine::ReactiveProperty<float> pointer{0.0f};
  std::vector<int> amounts;
  int setups = 0;
  int selected = -1;
  bool sweeping = false;
};

// Finishes at once with the status a test has chosen and keeps the placement strings, so a test
// can check both whether an advert was asked for and with what name.
class FakeAdvert final : public core::IShowRewardedAd {
 public:
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(std::move(placement));
    co_return status;
  }
  core::AdStatus status = core::AdStatus::Ended;
  std::vector<std::string> placements;
};

// Writes an offer in the same order as the game-over handler: rewards first, then the flag. The
// presenter reacts to the flag, so the amounts have to be in place by then.
void OfferCashback(GameOver& model, const std::vector<int>& amounts) {
  model.CashbackRewards().Clear();
  for (int amount : amounts) model.CashbackRewards().Add({core::RewardType::Coins, "", amount});
  model.SetReceivedCashback(0);
  model.SetHasCashback(true);
  model.SetCashbackShown(false);
}

// Sectors are half-open, so a shared bound belongs to the sector on its right. The last sector
// also includes its right end, and a position left of 0 gives -1.
TEST(CashbackSectors, PickTheSectorUnderThePointer) {
  const views::CashbackSectors equal(std::vector<float>(5, 0.2f));
  // Five widths give six bounds, since the list includes both ends. The last is a sum of floats,
  // hence the tolerance.
  ASSERT_EQ(equal.Bounds().size(), 6u);
  EXPECT_NEAR(equal.Bounds().back(), 1.0f, 1e-6);
  const views::CashbackSectors uneven({0.1f, 0.4f, 0.5f});
  struct Case {
    const views::CashbackSectors* sectors;
    float x;
    int index;
  };
  // In the uneven wheel the bounds are 0, 0.1, 0.5 and 1, so 0.1 falls in sector 1 and 0.5 in
  // sector 2.
  const Case cases[] = {
      {&equal, 0.0f, 0},  {&equal, 0.2f, 1},    {&equal, 0.39f, 1},  {&equal, 0.999f, 4},
      {&equal, 1.0f, 4},  {&equal, -0.01f, -1}, {&uneven, 0.05f, 0}, {&uneven, 0.1f, 1},
      {&uneven, 0.5f, 2}, {&uneven, 1.0f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.sectors->Index(c.x), c.index);
  }
  EXPECT_EQ(views::CashbackSectors().Index(0.5f), -1);  // no sectors
}

// With a linear ease and one second each way, a full cycle takes two seconds, so each expected
// position follows from the elapsed time modulo 2. The tolerance of 0.03 leaves room for the frame
// steps of the clock.
TEST(PointerSweep, SweepsThereAndBackWithoutEndAndStopsWhereItIs) {
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  std::vector<float> placed;
  views::PointerSweep sweep(tweens, [&](float x) { placed.push_back(x); },
                            {.duration = engine::Seconds(1.0), .ease = engine::Ease::Linear});
  sweep.StartAnimation();
  clock.Advance(engine::Seconds(0.5));
  EXPECT_NEAR(sweep.State().Get(), 0.5f, 0.03f);
  clock.Advance(engine::Seconds(0.5));
  EXPECT_NEAR(sweep.State().Get(), 1.0f, 0.03f);
  // At 1.75 s the pointer has spent 0.75 s returning from 1, which puts it at 0.25.
  clock.Advance(engine::Seconds(0.75));
  EXPECT_NEAR(sweep.State().Get(), 0.25f, 0.03f);  // on its way back
  // At 3.25 s the pointer is 1.25 s into the second cycle, so it is on its way back at 0.75.
  clock.Advance(engine::Seconds(1.5));             // the next cycle
  EXPECT_NEAR(sweep.State().Get(), 0.75f, 0.03f);
  ASSERT_FALSE(placed.empty());
  EXPECT_FLOAT_EQ(placed.back(), sweep.State().Get());  // placed before it is told
  for (float x : placed) {
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
  }
  sweep.StopAnimation();
  // Stopping must freeze the pointer where it is, because the claimed sector is read from that
  // position. A jump to either end would change the prize.
  const float stopped = sweep.State().Get();
  clock.Advance(engine::Seconds(0.4));
  EXPECT_FLOAT_EQ(sweep.State().Get(), stopped);
}

// Runs the presenter alone on a real bus, with listeners that record claims and cancels in place
// of the commands that would handle them.
struct PresenterFixture {
  PresenterFixture() {
    // The signals are declared before the subscriptions that follow and before a test starts the
    // presenter.
    bus->DeclareSignal<ClaimSignal>();
    bus->DeclareSignal<CancelSignal>();
    subscriptions.Add(
        bus->Subscribe<ClaimSignal>([this](ClaimSignal& s) { claims.push_back(s.Data); }));
    subscriptions.Add(bus->Subscribe<CancelSignal>([this] { ++cancels; }));
    creation->SetBet(100);
  }
  // Kept apart from the constructor so a test can choose whether the offer is made before or after
  // the presenter initializes.
  void Start() {
    presenter = std::make_shared<CashbackPresenter>(bus, view, model, creation);
    presenter->Initialize();
  }
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeCashbackView> view = std::make_shared<FakeCashbackView>();
  std::shared_ptr<GameOver> model = std::make_shared<GameOver>();
  std::shared_ptr<core::GameCreation> creation = std::make_shared<core::GameCreation>();
  std::shared_ptr<CashbackPresenter> presenter;
  std::vector<ClaimCashbackData> claims;
  int cancels = 0;
  engine::CompositeDisposable subscriptions;
};

// Covers an offer already present at initialization and one made later. Both must set up the
// sectors, since the model can be filled before the popup exists.
TEST(CashbackPresenter, SetsTheSectorsUpWhenOfferedAndHighlightsUnderThePointer) {
  PresenterFixture f;
  OfferCashback(*f.model, {10, 20, 50, 20, 10});
  f.Start();  // offered before the popup's container was built
  EXPECT_EQ(f.view->amounts, (std::vector<int>{10, 20, 50, 20, 10}));
  EXPECT_TRUE(f.view->sweeping);
  EXPECT_EQ(f.view->selected, 0);  // the pointer at 0
  // With five equal sectors, 0.45 lies between 0.4 and 0.6, which is sector 2.
  f.view->pointer.Set(0.45f);
  EXPECT_EQ(f.view->selected, 2);
  f.view->pointer.Set(-0.2f);  // outside: the highlight stays
  EXPECT_EQ(f.view->selected, 2);

  // Closed, then offered again while the scene stays loaded.
  f.model->SetHasCashback(false);
  // Withdrawing the offer must not count as a setup; the second one comes from the flag turning
  // true again.
  EXPECT_EQ(f.view->setups, 1);
  OfferCashback(*f.model, {5, 5, 5, 5, 5});
  EXPECT_EQ(f.view->setups, 2);
}

// A claim carries the bet and the index of the sector, not the amount, and the sweep stops on both
// claim and cancel.
TEST(CashbackPresenter, ClaimStopsThePointerAndNamesTheBetAndSector) {
  PresenterFixture f;
  f.Start();
  EXPECT_EQ(f.view->setups, 0);  // not offered: nothing set up
  OfferCashback(*f.model, {10, 20, 50, 20, 10});
  f.view->pointer.Set(0.5f);
  f.view->delegate->OnClaimPressed();
  EXPECT_FALSE(f.view->sweeping);
  ASSERT_EQ(f.claims.size(), 1u);
  EXPECT_EQ(f.claims[0].Bet, 100);
  EXPECT_EQ(f.claims[0].Id, 2);
  f.view->pointer.Set(1.0f);  // the end of the sweep: the last sector
  f.view->delegate->OnClaimPressed();
  EXPECT_EQ(f.claims[1].Id, 4);

  // The sweep is switched back on by hand, so the check after the cancel cannot pass on the stop
  // left by the claim.
  f.view->StartPointerAnimation();
  f.view->delegate->OnCancelPressed();
  EXPECT_FALSE(f.view->sweeping);
  EXPECT_EQ(f.cancels, 1);
}

// The popup's scene with the real installer over the project-wide container.
struct PopupFixture {
  // The scene is loaded and the clock advanced first, so that the popup is active and a later
  // deactivation can be seen. The offer is made before the container starts.
  PopupFixture() {
    flow.AddScene(std::string(core::SceneNames::PopupCashback));
    flow.Controller().LoadAndActivate(core::SceneNames::PopupCashback);
    flow.clock.Advance(engine::Seconds(0.1));
    popup = flow.project->CreateChild();
    popup->Bind<core::IGameCreation>().FromInstance(creation);
    // Bound in the popup's own container, next to the installer's bindings; the test without
    // adverts leaves this one out.
    popup->Bind<core::IShowRewardedAd>().FromInstance(advert);
    CashbackInstaller(view, model).InstallBindings(*popup);
    creation->SetBet(100);
    OfferCashback(*model, {10, 20, 50, 20, 10});
    popup->Start();
    // Drops the entries made while loading, so PopupHidden judges what happens after this setup.
    flow.journal.clear();
  }
  // The container is disposed before the members are destroyed, while the flow, view and model it
  // works with still exist.
  ~PopupFixture() { popup->Dispose(); }

  void Press(float pointer, bool claim) {
    view->pointer.Set(pointer);
    if (claim) {
      view->delegate->OnClaimPressed();
    } else {
      view->delegate->OnCancelPressed();
    }
    // The claim and the closing of the scene run as tasks on the loop, so time has to pass before
    // their outcome can be checked.
    flow.clock.Advance(engine::Seconds(0.1));
  }
  bool PopupHidden() const {
    const auto found = flow.Entries("deactivate " + std::string(core::SceneNames::PopupCashback));
    return !found.empty();
  }

  core::testing_support::SceneFlowFixture flow;
  std::unique_ptr<engine::Container> popup;
  std::shared_ptr<FakeCashbackView> view = std::make_shared<FakeCashbackView>();
  std::shared_ptr<GameOver> model = std::make_shared<GameOver>();
  std::shared_ptr<core::GameCreation> creation = std::make_shared<core::GameCreation>();
  std::shared_ptr<FakeAdvert> advert = std::make_shared<FakeAdvert>();
};

// Follows a claim through the whole chain: pointer 0.5 is sector 2, the placement name joins bet
// 100 and index 2, and that sector's amount of 50 is received.
TEST(CashbackPopup, AnAdvertWatchedToTheEndPaysTheSectorUnderThePointer) {
  PopupFixture f;
  f.Press(0.5f, true);
  EXPECT_EQ(f.advert->placements, std::vector<std::string>{"_cashback_100_2"});
  EXPECT_EQ(f.model->ReceivedCashback(), 50);
  EXPECT_FALSE(f.model->HasCashback());
  EXPECT_TRUE(f.model->CashbackShown());
  EXPECT_TRUE(f.PopupHidden());
}

// Payment depends on the advert ending normally, while closing the popup does not. A fresh fixture
// per status keeps one run's flags out of the next.
TEST(CashbackPopup, AnyOtherAdvertEndPaysNothingAndClosesThePopup) {
  for (const auto status :
       {core::AdStatus::Skipped, core::AdStatus::Failed, core::AdStatus::Showing}) {
    SCOPED_TRACE(static_cast<int>(status));
    PopupFixture f;
    f.advert->status = status;
    // Position 0.9 lies in sector 4, worth 10, so a received value of 0 shows that the prize was
    // withheld.
    f.Press(0.9f, true);
    EXPECT_EQ(f.advert->placements.size(), 1u);
    EXPECT_EQ(f.model->ReceivedCashback(), 0);
    EXPECT_FALSE(f.model->HasCashback());
    EXPECT_TRUE(f.model->CashbackShown());
    EXPECT_TRUE(f.PopupHidden());
  }
}

// A cancel marks the cashback as shown just as a claim does, which is what lets the results screen
// bring its buttons back.
TEST(CashbackPopup, CancelShowsNoAdvertAndPaysNothing) {
  PopupFixture f;
  f.Press(0.5f, false);
  EXPECT_TRUE(f.advert->placements.empty());
  EXPECT_EQ(f.model->ReceivedCashback(), 0);
  EXPECT_TRUE(f.model->CashbackShown());
  EXPECT_FALSE(f.model->HasCashback());
  EXPECT_TRUE(f.PopupHidden());
}

// The shared fixture is not used because it binds an advert. No popup scene is added here either,
// so the test checks the model and not the hiding of a scene.
TEST(CashbackPopup, WithoutAdvertsTheClaimPaysNothing) {
  auto model = std::make_shared<GameOver>();
  OfferCashback(*model, {10, 20, 50, 20, 10});
  core::testing_support::SceneFlowFixture flow;
  auto popup = flow.project->CreateChild();
  popup->Bind<core::IGameCreation>().FromInstance(std::make_shared<core::GameCreation>());
  auto view = std::make_shared<FakeCashbackView>();
  CashbackInstaller(view, model).InstallBindings(*popup);  // no advert bound: unavailable
  popup->Start();
  view->delegate->OnClaimPressed();
  flow.clock.Advance(engine::Seconds(0.1));
  EXPECT_EQ(model->ReceivedCashback(), 0);
  EXPECT_TRUE(model->CashbackShown());
  popup->Dispose();
}

}  // namespace
}  // namespace results
