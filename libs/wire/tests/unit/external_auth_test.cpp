// The sign-in code button: one request per cooldown, the countdown caption, the cooldown kept
// across popups, and the code shown in the system message.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "wire/auth/auth_installers.h"
#include "wire/auth/auth_signals.h"
#include "wire/auth/external_auth_presenter.h"

namespace core::auth {
namespace {

// Overriding one overload hides the base class's others of the same name; the using declarations
// keep them callable on this type.
class RecordingSender final : public ISender {
 public:
  using ISender::OpCustomCommand;
  using ISender::RaiseEvent;
  // Filled together with payloads: the same index in both lists belongs to the same call.
  std::vector<std::uint8_t> operations;
  std::vector<ostrin::OstrinHashtable> payloads;
  void RaiseEvent(std::uint8_t, ostrin::OstrinHashtable) override {}
  void OpCustomCommand(std::uint8_t code, ostrin::OstrinHashtable content) override {
    operations.push_back(code);
    payloads.push_back(std::move(content));
  }
};

// Captions are kept as a history, so a test can see a caption that was shown briefly and then
// replaced. The delegate is a plain pointer that the view does not own.
class FakeView final : public IGenerateAuthCodeView {
 public:
  IGenerateAuthCodeViewDelegate* delegate = nullptr;
  bool interactable = true;
  std::vector<std::string> captions;
  void SetDelegate(IGenerateAuthCodeViewDelegate* d) override { delegate = d; }
  void SetButtonInteractable(bool value) override { interactable = value; }
  void SetButtonCaption(const std::string& caption) override { captions.push_back(caption); }
  void Press() {
    // A press is passed on even while interactable is false, so a press during the cooldown tests
    // the guard behind the button and not just the greyed-out look.
    if (delegate != nullptr) delegate->OnRequestCodePressed();
  }
};

// Keeps the requests that would have opened a message, so their fields can be checked without a
// scene.
class RecordingLauncher final : public ISystemMessageLauncher {
 public:
  std::vector<SystemMessageConfigurationSignal> requests;
  void Launch(SystemMessageConfigurationSignal request) override {
    requests.push_back(std::move(request));
  }
};

class ExternalAuthTest : public ::testing::Test {
 protected:
  ExternalAuthTest() {
    LocalizationManager::Reset();
    // The sender is bound before the container starts, so the request command under test ends up
    // sending to this recorder.
    container_.BindInstance<ISender>(sender_);
    container_.Install(ExternalAuthInstaller());
    container_.Start();
  }
  std::unique_ptr<ExternalAuthPresenter> OpenPopup(const std::shared_ptr<FakeView>& view) {
    // Only the presenter is new for each popup. The model comes from the fixture's container,
    // which is how a running cooldown outlives the popup that began it.
    auto presenter = std::make_unique<ExternalAuthPresenter>(
        container_.Resolve<IExternalAuthModelReactive>(), view,
        container_.Resolve<SendRequestForExternalAuthCodeCommand>());
    presenter->Initialize();
    return presenter;
  }

  // The loop comes first because the clock and the container point to it and must be destroyed
  // before it.
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::Container container_{&loop_};
  std::shared_ptr<RecordingSender> sender_ = std::make_shared<RecordingSender>();
  const std::string caption_ = LocalizationManager::GetTranslation("auth_code_btn_caption");
};

// The captions fit a 60 s cooldown rounded down to whole seconds: after 0.5 s, 59.5 is shown as
// 59, and after 1.5 s, 58.5 is shown as 58.
TEST_F(ExternalAuthTest, OnePressPerCooldownSendsOneRequestAndTheCaptionCountsDown) {
  auto view = std::make_shared<FakeView>();
  auto presenter = OpenPopup(view);
  EXPECT_EQ(view->captions, std::vector<std::string>{caption_});
  EXPECT_TRUE(view->interactable);

  view->Press();
  clock_.Advance(engine::Seconds(0.5));
  view->Press();  // within the cooldown: nothing
  // Code 67 is MasterCode::RequestExternalAuth. The list has one entry after two presses, so the
  // second sent nothing.
  EXPECT_EQ(sender_->operations, std::vector<std::uint8_t>{67});
  EXPECT_TRUE(sender_->payloads[0].Empty());
  EXPECT_FALSE(view->interactable);
  EXPECT_EQ(view->captions.back(), core::utils::TimerTextFormatter(std::chrono::seconds(59)));

  clock_.Advance(engine::Seconds(1.0));
  EXPECT_EQ(view->captions.back(), core::utils::TimerTextFormatter(std::chrono::seconds(58)));

  // The last second: the caption and the button come back in the same frame.
  clock_.Advance(engine::Seconds(57.0));
  // At this point 0.5 + 1 + 57 = 58.5 s have passed and the button is still off. The loop then
  // goes frame by frame and stops at the first one with the button back, so the caption checked
  // next belongs to that very frame.
  EXPECT_FALSE(view->interactable);
  while (!view->interactable) clock_.Frame();
  EXPECT_EQ(view->captions.back(), caption_);
  view->Press();
  EXPECT_EQ(sender_->operations.size(), 2u);
}

// After 10.2 s, 49.8 s are left and show as 49. Comparing the whole caption list proves that the
// new popup never flashes the idle caption first.
TEST_F(ExternalAuthTest, ReopenedPopupShowsTheRunningCooldownAtOnce) {
  auto first_view = std::make_shared<FakeView>();
  auto first = OpenPopup(first_view);
  first_view->Press();
  clock_.Advance(engine::Seconds(10.2));
  // Disposing must clear the view's delegate, because the view lives on in the test and would
  // otherwise point to a destroyed presenter.
  first->Dispose();
  EXPECT_EQ(first_view->delegate, nullptr);
  first.reset();

  auto view = std::make_shared<FakeView>();
  auto presenter = OpenPopup(view);
  EXPECT_FALSE(view->interactable);
  EXPECT_EQ(view->captions,
            std::vector<std::string>{core::utils::TimerTextFormatter(std::chrono::seconds(49))});
}

TEST_F(ExternalAuthTest, ArrivedCodeIsShownLargeWhenThePopupIsLoaded) {
  engine::LogCapture log;
  // With no launcher assigned the code is dropped with a warning and not queued: after the
  // launcher arrives, the second signal yields one request, not two.
  container_.Signals().Fire(AuthCodeReceivedSignal{"482913"});  // no popup scene yet
  EXPECT_TRUE(log.Contains("accounts", engine::LogLevel::kWarning, "not shown"));

  auto launcher = std::make_shared<RecordingLauncher>();
  // Lends the launcher to the locator until Dispose is called, much as a loaded popup scene would.
  auto provider =
      std::make_shared<ResourceLocator<ISystemMessageLauncher>::ScopedSingletonInstanceProvider>(
          launcher);
  container_.Resolve<IResourceAssigner<ISystemMessageLauncher>>()->Assign(provider);
  container_.Signals().Fire(AuthCodeReceivedSignal{"482913"});
  ASSERT_EQ(launcher->requests.size(), 1u);
  const auto& request = launcher->requests[0];
  EXPECT_EQ(request.system_message_type, SystemMessageConfigurationSignal::Type::AuthCode);
  EXPECT_EQ(request.message_text, "<SIZE=92>482913");
  EXPECT_TRUE(request.is_green_button_active);
  EXPECT_FALSE(request.is_red_button_active || request.is_white_button_active);
  EXPECT_EQ(request.red_button_text, "");
  EXPECT_EQ(request.reward_type, -1);
  // The sign-in code must stay out of the log on both paths, the dropped one and the shown one.
  EXPECT_EQ(log.AllText().find("482913"), std::string::npos);

  // Once the provider is disposed the launcher is no longer reached, though the test still holds
  // it, so the count stays at 1.
  provider->Dispose();  // the popup's scene has gone
  container_.Signals().Fire(AuthCodeReceivedSignal{"111111"});
  EXPECT_EQ(launcher->requests.size(), 1u);
}

}  // namespace
}  // namespace core::auth
