/*
 * Joins the real presenter, commands and sequence to recording fakes, so a test drives the popup
 * by pressing buttons and answering requests. A press enters through the view's delegate, goes
 * from the presenter into the shared action source and wakes the sequence, whose effects come back
 * through the model and the view. A test therefore alternates presses with answers, each answer
 * going to the newest request. A spin and the rewards popup last until the test ends them, while
 * an advert completes at once. The destructor cancels whatever still runs.
 */
#pragma once
// The wheel popup's sequence over fakes: scene steps and the rewards popup that record what
// they were asked, a view that records the wheel's calls, a decided advert and purchase, and
// the real presenter between the view and the model.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "core/testing/fake_purchase.h"
#include "core/testing/recording_scene_steps.h"
#include "engine/completion_source.h"
#include "rewards/wheel/roulette_popup.h"
#include "wheel_fixture.h"

namespace rewards::wheel::testing {

using Journal = core::testing::SceneStepJournal;
using FakeSceneStep = core::testing::RecordingSceneStep;

// Stays open like the real popup would, until Close or cancellation, so a test can look at the
// state while rewards are on screen. Close needs a prior Execute, because open is empty before it.
class FakeRewardsPopup final : public IShowRouletteRewards {
 public:
  std::vector<std::vector<core::Reward>> shown;
  std::optional<engine::TaskCompletionSource<void>> open;
  engine::Task<void> Execute(std::vector<core::Reward> rewards,
                             engine::CancellationToken token) override {
    shown.push_back(std::move(rewards));
    open.emplace();
    // The registration lives in the coroutine's frame for as long as the popup waits. Without it a
    // cancelled sequence would stay suspended here.
    auto registration = token.Register([this] { open->TrySetCanceled(); });
    co_await open->Task();
  }
  void Close() { open->TrySetResult(); }
};

class FakeAdvert final : public core::IShowRewardedAd {
 public:
  std::vector<std::string> placements;
  // Decides the next advert, so it must be set before the press that starts it.
  core::AdStatus status = core::AdStatus::Ended;
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    placements.push_back(std::move(placement));
    co_return status;
  }
};

using core::testing::FakePurchase;

// Never knows whether a payment was made, so in this world a bought spin is due only when its
// approval is already stored.
class FixedRelay final : public IRoulettePaymentRelay {
 public:
  engine::Task<std::optional<bool>> IsPaid(std::string, engine::CancellationToken) override {
    co_return std::nullopt;
  }
};

// Keeps the last value of each setting and a list of the calls whose order or number matters. The
// wheel does not turn: after SpinToIndex the test itself must call OnSpinFinished on the delegate.
class FakeRouletteView final : public views::IRouletteView {
 public:
  // Not owned, and null until SetDelegate is called; PopupWorld initializes the presenter in its
  // constructor, before a test presses anything.
  views::IRouletteViewDelegate* delegate = nullptr;
  bool spin_group = false;
  bool result_group = false;
  bool close = true;
  bool spin_button = false;
  bool respin = false;
  std::string caption;
  std::string counter;
  bool counter_shown = false;
  std::vector<views::RouletteSectorCells> sectors;
  std::vector<int> spins;  // SpinToIndex calls
  std::optional<int> rest_sector;
  int resets = 0;
  std::vector<views::RouletteLook> presets;

  void SetDelegate(views::IRouletteViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::RouletteTexts&) override {}
  // Showing one group hides the other, while the two Disable calls clear only their own. Both can
  // thus be off at once, as when a bought spin is replayed.
  void SetSpinState() override { spin_group = true, result_group = false; }
  void SetResultState() override { spin_group = false, result_group = true; }
  void DisableSpinState() override { spin_group = false; }
  void DisableResultState() override { result_group = false; }
  void SetRespinForAdActive(bool a) override { respin = a; }
  void SetSpinButtonCaption(const std::string& c) override { caption = c; }
  void SetSpinButtonActive(bool a) override { spin_button = a; }
  void SetNextSpinCounter(const std::string& t) override { counter = t; }
  void SetNextSpinCounterActive(bool a) override { counter_shown = a; }
  void SetRewards(const std::vector<views::RouletteSectorCells>& s) override { sectors = s; }
  void ResetWheel() override { ++resets; }
  void SpinToIndex(int index) override { spins.push_back(index); }
  void SetWinSector(int index) override { rest_sector = index; }
  void StopWheel() override {}
  // Restores only the close button, which is how a test sees that the wheel can be closed again
  // after collecting.
  void ResetAllButtonsStates() override { close = true; }
  void SetPreset(views::RouletteLook look) override { presets.push_back(look); }
  void SetCloseButtonActive(bool a) override { close = a; }
};

class FakeClientInfo final : public core::IClientInfo {
 public:
  std::string GetUserId() override { return "u"; }
  std::string GetPlatformString() const override { return "desktop"; }
  std::string GetCurrencyCode() const override { return "usd"; }
  // With the usd price of 1.99 this format gives the caption "$1.99".
  std::string GetCurrencyFormat() const override { return "${0}"; }
  std::string GetCultureInfo() const override { return "en-US"; }
  std::string GetUserEmail() override { return {}; }
  void SetUserEmail(std::string_view) override {}
};

struct PopupWorld : WheelWorld {
  PopupWorld() { presenter->Initialize(); }
  // A sequence still running ends as cancelled before the fakes go.
  ~PopupWorld() {
    // The sequence is cancelled first, while the presenter still listens and the fakes still
    // exist.
    cancel.Cancel();
    presenter->Dispose();
    // The spin information asked for after a close is not tied to the popup: let it wait out
    // its delay and its reply's time-out, so no request is left suspended when the world goes.
    Advance(timings->spin_info_delay.count() + timings->reply_timeout.count() + 0.5);
  }

  // Answers the request just sent, which must be `code`.
  void Answer(std::uint8_t code, std::shared_ptr<OstrinHashtable> payload) {
    // The ASSERT checks return from Answer alone, so after a failure no reply is given but the
    // calling test runs on.
    const auto codes = messaging->SentOperations();
    ASSERT_FALSE(codes.empty());
    ASSERT_EQ(codes.back(), code);
    // The count of requests is compared, not the code, because two spin requests in a row look
    // alike. After the first answer answered is 1; a second answer with still one request sent
    // fails, as 1 is not greater than 1.
    ASSERT_GT(codes.size(), answered) << "answering " << int(code) << " twice";
    answered = codes.size();
    // Any code other than 75 and 69 is answered as a collect reply, so callers pass 71 for that.
    const auto key = code == 75   ? core::ResponseKey::RouletteInfo()
                     : code == 69 ? core::ResponseKey::SpinRouletteWheel()
                                  : core::ResponseKey::CollectRouletteReward();
    Reply(key, std::move(payload));
  }
  void AnswerInfo(int seconds, bool advanced) {
    Answer(75, Payload({{0, Value::Int(seconds)}, {1, Value::Bool(advanced)}}));
  }
  void AnswerSpin(std::initializer_list<std::pair<std::uint8_t, Value>> fields) {
    Answer(69, Payload(fields));
  }
  // Opens the popup: the wheel information, then the first turn's spin information.
  engine::Task<void> Open(int seconds = 0, bool advanced = false) {
    // By the time Execute returns, the sequence has sent its information request and waits for it,
    // so the answer can follow directly. The caller keeps the returned task to see how the run
    // ends.
    auto run = chain->Execute(cancel.Token());
    AnswerInfo(seconds, advanced);
    return run;
  }

  // Shared by the show and hide steps, so their lines appear in the order in which they ran.
  Journal journal;
  std::size_t answered = 0;
  engine::CancellationSource cancel;
  std::shared_ptr<FakeRouletteView> view = std::make_shared<FakeRouletteView>();
  std::shared_ptr<FakeRewardsPopup> rewards_popup = std::make_shared<FakeRewardsPopup>();
  std::shared_ptr<FakeAdvert> advert = std::make_shared<FakeAdvert>();
  std::shared_ptr<FakePurchase> purchase = std::make_shared<FakePurchase>();
  std::shared_ptr<FakePushModel> push = std::make_shared<FakePushModel>();
  // The link between the two halves: the presenter puts presses in, the chain takes them out. Both
  // must be given this same object.
  std::shared_ptr<RouletteActionSource> actions = std::make_shared<RouletteActionSource>();
  std::shared_ptr<RouletteBoughtSectorCache> bought =
      std::make_shared<RouletteBoughtSectorCache>(player, preferences);
  std::shared_ptr<RequestRouletteInfoCommand> request_info =
      std::make_shared<RequestRouletteInfoCommand>(sender, cache, cache, loop, model, timings);
  std::shared_ptr<SetupRouletteViewCommand> setup =
      std::make_shared<SetupRouletteViewCommand>(view, model, data);
  std::shared_ptr<RoulettePresenter> presenter = std::make_shared<RoulettePresenter>(
      view, actions, model, data, std::make_shared<FakeClientInfo>());
  // Declared last because it takes nearly all the members above. The purchase provider is a shared
  // pointer without an owner: it points at the purchase fake but does not keep it alive, so
  // purchase has to outlive the chain, as its earlier declaration ensures.
  std::shared_ptr<RouletteSequenceChain> chain = std::make_shared<RouletteSequenceChain>(
      std::make_shared<FakeSceneStep>(journal, "show"),
      std::make_shared<FakeSceneStep>(journal, "hide"), actions, request_info,
      std::make_shared<RequestRouletteSpinInfoCommand>(sender, cache, cache, loop, model, timings),
      std::make_shared<CollectRouletteRewardCommand>(sender, cache, cache, loop, timings),
      rewards_popup, data, model,
      std::make_shared<BuyRouletteSpinCommand>(
          std::shared_ptr<core::IResourceProvider<core::IBuyProductSequenceChain>>(
              std::shared_ptr<void>(), purchase.get())),
      setup, advert, bought,
      std::make_shared<CheckRoulettePaymentCommand>(std::make_shared<FixedRelay>(), bought, loop,
                                                    timings),
      loop, timings, push);
};

}  // namespace rewards::wheel::testing
