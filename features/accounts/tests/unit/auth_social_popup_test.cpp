// The social sign-in popup over the real social manager with fake providers: the choice loop
// (close, a failure then a success, a provider that never answers, a cancelled caller), the
// buttons the presenter shows, and the unload after every ending, errors included.

#include "accounts/auth_social/auth_social_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/scene_flow_fixture.h"
#include "login_fixture.h"

namespace accounts {
namespace {

using views::SocialProvider;

// Keeps the presenter's delegate and the last data shown, so a test can press buttons and read
// texts without widgets. The shown member stays empty until the presenter calls Show.
struct FakePopupView final : views::IAuthSocialView {
  views::IAuthSocialViewDelegate* delegate = nullptr;
  std::optional<views::AuthSocialViewData> shown;
  void SetDelegate(views::IAuthSocialViewDelegate* d) override { delegate = d; }
  void Show(const views::AuthSocialViewData& data) override { shown = data; }
};

// Extends the login fixture with the popup's scene, the command that opens it and a record of the
// login signals fired. The scene and the command share popup_view, timings and the journal with
// the test through this object. Nothing advances by itself: Open and Press each run three frames
// so that the popup can react before the test checks it.
struct PopupFixture : testing::LoginFixture {
  PopupFixture() {
    const std::string name(core::SceneNames::AuthSocial);
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<core::testing_support::FakeView>();
    };
    description.installers.push_back([this, name](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
          core::testing_support::TestActivity::Mode::kInstant, name, &journal);
      container.BindInstance<views::IAuthSocialView>(popup_view);
      // The timings are read when the scene loads, so a test that changes them has to do so before
      // opening the popup.
      AuthSocialSceneInstaller{timings}.InstallBindings(container);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
    });
    registry.Replace(name, std::move(description));
    // The project-wide half as the client installs it.
    app_wide = project->CreateChild();
    AuthSocialInstaller::InstallBindings(*app_wide);
    app_wide->Start();
    command = app_wide->Resolve<ShowAuthSocialPopupCommand>();
    // The handlers append in firing order, and the cases compare the whole list, so an extra or
    // missing login signal fails them.
    recorders.Add(bus->Subscribe<core::LoginWithFacebookSignal>(
        [this](auto&) { fired.push_back("facebook"); }));
    recorders.Add(
        bus->Subscribe<core::LoginWithVkSignal>([this](auto&) { fired.push_back("vk"); }));
    recorders.Add(bus->Subscribe<core::LoginWithGooglePlayGamesSignal>(
        [this](auto&) { fired.push_back("play games"); }));
  }
  ~PopupFixture() {
    // The recorders belong to the base fixture and would outlive fired, which their handlers write
    // to, so they are cleared here. The command is then released before the container it came
    // from.
    recorders.Clear();
    command.reset();
    app_wide.reset();
  }

  // The returned task stays unfinished while the popup waits for a choice. Failures and successes
  // are counted separately, since a failure need not end the popup.
  engine::Task<void> Open(engine::CancellationToken token = {}) {
    auto task = command->Execute([this] { ++failed; }, [this] { ++succeeded; }, token);
    clock.Frames(3);
    return task;
  }
  void Press(std::optional<SocialProvider> provider) {
    // A failed ASSERT leaves only this function, not the calling test. An empty provider stands
    // for the close button.
    ASSERT_NE(popup_view->delegate, nullptr);
    provider ? popup_view->delegate->OnProviderPressed(*provider)
             : popup_view->delegate->OnClosePressed();
    clock.Frames(3);
  }
  bool Loaded() { return scenes->Find(std::string(core::SceneNames::AuthSocial)) != nullptr; }

  AuthSocialTimings timings;
  std::unique_ptr<engine::Container> app_wide;
  core::testing_support::Journal journal;
  std::shared_ptr<FakePopupView> popup_view = std::make_shared<FakePopupView>();
  std::shared_ptr<ShowAuthSocialPopupCommand> command;
  std::vector<std::string> fired;
  int failed = 0;
  int succeeded = 0;
};

const std::string kVkProfile =
    R"({"response":[{"id":77,"first_name":"Ivan","last_name":"Petrov","photo_100":""}]})";

// Each case plays its presses on a fresh fixture and must end with the scene unloaded and the task
// succeeded: a failed or timed-out login is reported through the callbacks, not as an error of the
// task.
TEST(AuthSocialPopup, TheChoiceLoopEndsAsEachChoiceAndOutcomeSays) {
  struct Case {
    const char* name;
    std::function<void(PopupFixture&)> play;
    int failed, succeeded;
    std::vector<std::string> fired;
  };
  const std::vector<Case> cases = {
      {"close", [](PopupFixture& f) { f.Press(std::nullopt); }, 0, 0, {}},
      {"a failure offers the choice again, then a success",
       [](PopupFixture& f) {
         // The failure is counted while the popup stays loaded, so the second provider is pressed
         // on the same popup and the case ends with one failure and one success.
         f.facebook->login_succeeds = false;
         f.Press(SocialProvider::Facebook);
         EXPECT_EQ(f.failed, 1);
         EXPECT_TRUE(f.Loaded());
         // The answer is set before the press, because Press already runs the frames in which the
         // provider replies.
         f.vk->answers = {{std::nullopt, kVkProfile}};
         f.Press(SocialProvider::Vk);
       },
       1,
       1,
       {"facebook", "vk"}},
      {"a provider that never answers is given up on, closing the popup",
       [](PopupFixture& f) {
         f.Press(SocialProvider::GooglePlay);  // the platform never completes
         f.Press(std::nullopt);                // lost: the outcome is still awaited
         // This press is lost like the close before it, which is why "vk" is absent from the
         // expected signals.
         f.Press(SocialProvider::Vk);
         // The two advances bracket the limit: after 119 s the popup still waits with no failure
         // counted, and 2 s more, 121 s in all, bring the single failure and the unload.
         f.clock.Advance(engine::Seconds(119));
         EXPECT_TRUE(f.Loaded());
         EXPECT_EQ(f.failed, 0);
         f.clock.Advance(engine::Seconds(2));
         f.clock.Frames(3);
       },
       1,
       0,
       {"play games"}},
      {"the Apple button is not offered",
       [](PopupFixture& f) {
         // Press calls the delegate directly, so this reaches the presenter although the button is
         // hidden. No signal and no failure follow, and the popup still accepts the close.
         f.Press(SocialProvider::Apple);
         f.Press(std::nullopt);
       },
       0,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PopupFixture f;
    auto task = f.Open();
    ASSERT_TRUE(f.Loaded());
    c.play(f);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.failed, c.failed);
    EXPECT_EQ(f.succeeded, c.succeeded);
    EXPECT_EQ(f.fired, c.fired);
  }
}

TEST(AuthSocialPopup, ThePresenterShowsThreeProvidersAndHidesApple) {
  PopupFixture f;
  auto task = f.Open();
  // The test stops here if nothing was shown, because the lines below dereference the optional.
  ASSERT_TRUE(f.popup_view->shown);
  // A hidden button shows up as an empty text, while the loop below requires a text for the other
  // three and the title.
  EXPECT_TRUE(f.popup_view->shown->apple_text.empty());
  for (const auto* text : {&f.popup_view->shown->google_text, &f.popup_view->shown->vk_text,
                           &f.popup_view->shown->facebook_text, &f.popup_view->shown->title}) {
    EXPECT_FALSE(text->empty());
  }
  f.Press(std::nullopt);
}

TEST(AuthSocialPopup, ACancelledCallerGetsOnFailedAndTheSceneUnloads) {
  PopupFixture f;
  engine::CancellationSource cancel;
  auto task = f.Open(cancel.Token());
  cancel.Cancel();
  f.clock.Frames(3);
  // The cancelled task has to be finished without an error; the test does not fix whether it
  // counts as succeeded or cancelled.
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(f.failed, 1);
  EXPECT_FALSE(f.Loaded());
}

TEST(AuthSocialPopup, AnErrorInsideTheLoopStillHidesAndUnloadsThenReachesTheCaller) {
  PopupFixture f;
  // Execute is called directly because Open supplies its own counting callbacks. The success
  // callback throws while the command is running, so the exception ends up in the task.
  auto task = f.command->Execute({}, [] { throw std::runtime_error("caller broke"); }, {});
  f.clock.Frames(3);
  f.vk->answers = {{std::nullopt, kVkProfile}};
  f.Press(SocialProvider::Vk);
  ASSERT_TRUE(task.IsFaulted());
  // Result() rethrows the stored exception, which shows that the caller receives the original
  // type.
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_FALSE(f.Loaded());
  // The hide is the last entry in the journal, so the scene went through its normal closing
  // despite the exception.
  EXPECT_EQ(f.journal.back(), "AuthSocial hides");
}

TEST(AuthSocialPopup, TheLoginScreensSignalOpensThePopup) {
  PopupFixture f;
  // The signal gives back no task, so this test can judge the popup only by whether its scene is
  // loaded.
  f.bus->Fire(AuthSocialPopupSignal{});
  f.clock.Frames(3);
  EXPECT_TRUE(f.Loaded());
  f.Press(std::nullopt);
  EXPECT_FALSE(f.Loaded());
}

}  // namespace
}  // namespace accounts
