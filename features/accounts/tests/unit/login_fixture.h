/*
 * Lets a test set the answers of the outside services and read back what the login code did with
 * them. The fixture's constructor starts the project with the fakes bound, LoadLogin builds and
 * starts the scene's container, and Activate then fires the signal that begins the scene, so they
 * are called in that order. The containers and the fixture share the same fake objects, so a field
 * changed by a test takes effect on the next call. Many fakes finish inside the call itself, while
 * the Play Games sign-in waits until the test runs its stored completion.
 */
#pragma once
// The project harness (the real project installer over a headless scene engine) with the social
// management installer over fake providers, fakes for the real-time client, the connection
// manager, the consent and the analytics, and the login scene's container built by
// LoginScreenInstaller over a fake view. The virtual clock drives every frame.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/commands/account_commands.h"
#include "accounts/installers/login_screen_installer.h"
#include "accounts/installers/social_management_installer.h"
#include "accounts/login/login_screen_model.h"
#include "accounts/login/login_screen_presenter.h"
#include "accounts/services/advertising_consent.h"
#include "accounts/services/custom_auth_failures.h"
#include "accounts/social/social_manager.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/scenes/scene_names.h"
#include "core/settings/client_info.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "core/testing/project_harness.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_view.h"
#include "ostrin/operation_response.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/messaging_installer.h"
#include "wire/messaging/realtime_messaging.h"
#include "wire/testing/fake_connection_tasks.h"
#include "wire/testing/fake_realtime_messaging.h"

namespace accounts::testing {

using core::testing_support::FakeRealtimeMessaging;
using core::testing_support::RecordingConnectionTasks;

// Holds one subscription at a time: a second Subscribe takes the place of the first. Refuse plays
// the server's part and passes its text to the current handler.
class FakeAuthFailures final : public ICustomAuthFailures {
 public:
  engine::Disposable Subscribe(std::function<void(const std::string&)> handler) override {
    // Each subscription gets a slot of its own, shared with its Disposable. Disposing an old
    // subscription empties the old slot and leaves a newer handler alone, and the slot outlives
    // the fake if the Disposable does.
    handler_ = std::make_shared<std::function<void(const std::string&)>>(std::move(handler));
    auto slot = handler_;
    return engine::Disposable([slot] { *slot = nullptr; });
  }
  void Refuse(const std::string& text) {
    // Two tests are needed: the slot is missing before the first Subscribe, and present but empty
    // after a Dispose.
    if (handler_ && *handler_) (*handler_)(text);
  }

 private:
  std::shared_ptr<std::function<void(const std::string&)>> handler_;
};

struct FakeAnalytics final : core::testing::RecordingAnalyticEvents {
  // Provider name and success flag, in the order reported, so a test can compare the full list and
  // catch a double report.
  std::vector<std::pair<std::string, bool>> logins;
  void Login(const std::string& provider, bool success) override {
    logins.emplace_back(provider, success);
  }
};

struct FakeLoginView final : views::ILoginScreenView {
  // Not owned, and null until SetDelegate is called. Tests press buttons through it, so they check
  // it first.
  views::ILoginScreenViewDelegate* delegate = nullptr;
  // The full history of states shown; back() is what the player would see now.
  std::vector<views::LoginScreenState> states;
  int resets = 0;
  int logo_starts = 0;
  void SetDelegate(views::ILoginScreenViewDelegate* value) override { delegate = value; }
  void ResetView() override { ++resets; }
  void SetState(views::LoginScreenState state) override { states.push_back(state); }
  void ShowLoader(bool) override {}
  void ShowButtons(bool) override {}
  void StartLogoAnimation() override { ++logo_starts; }
  void SetLoadingProgress(int) override {}
  void SetButtonTexts(const std::string& guest, const std::string& social) override {
    button_texts = {guest, social};
  }
  std::pair<std::string, std::string> button_texts;
};

// Providers whose answers a test sets before it signs in.
struct FakeFacebook final : IFacebookSdk {
  bool logged_in = false;
  // Becomes the value of logged_in when a login is asked for. Set it to false to play a cancelled
  // or refused login.
  bool login_succeeds = true;
  // The answer to each query, whatever the query asks for.
  GraphResult profile{"", false, R"({"id":"fb-1","name":"Ana","email":"ana@example.org"})"};
  std::vector<std::string> queries;
  bool IsInitialized() const override { return true; }
  void Init(std::function<void(bool)> done) override { done(true); }
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return logged_in; }
  void RefreshCurrentAccessToken(std::function<void()> done) override { done(); }
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void()> done) override {
    // Set before done runs, because done carries no result and the caller has to learn the outcome
    // from IsLoggedIn.
    logged_in = login_succeeds;
    done();
  }
  void LogOut() override { logged_in = false; }
  void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override {
    queries.push_back(query);
    done(profile);
  }
};

struct FakeVk final : IVkClient {
  // Starts out logged in, unlike the Facebook fake, so a sign-in can go straight to the profile
  // request.
  bool logged_in = true;
  Token token{"77", "vk@example.org", "token", 3600};
  std::vector<ApiAnswer> answers;  // taken front first; the last one repeats
  std::vector<std::string> requests;
  int logins = 0;
  // Kept for a test to call. The fake itself runs none of them, not even from Login or Logout.
  std::function<void()> logged_in_listener, denied_listener, logged_out_listener;
  bool IsLoggedIn() const override { return logged_in; }
  Token CurrentToken() const override { return token; }
  void SetLoggedInListener(std::function<void()> l) override { logged_in_listener = std::move(l); }
  void SetAccessDeniedListener(std::function<void()> l) override { denied_listener = std::move(l); }
  void SetLoggedOutListener(std::function<void()> l) override {
    logged_out_listener = std::move(l);
  }
  // Counts the request and changes nothing else. To finish such a login, a test sets logged_in and
  // calls logged_in_listener.
  void Login() override { ++logins; }
  void Logout() override { logged_in = false; }
  void ApiRequest(const std::string& method, std::function<void(ApiAnswer)> done) override {
    requests.push_back(method);
    // Copied before the erase below, which would leave a reference to the front element pointing
    // at the wrong answer. With no answers set, the caller gets a default ApiAnswer.
    ApiAnswer answer = answers.empty() ? ApiAnswer{} : answers.front();
    if (answers.size() > 1) answers.erase(answers.begin());
    done(answer);
  }
  bool HasErrorHandler() const override { return false; }
  void ShowError(const std::string&) override {}
};

struct FakeApple final : IAppleSignIn {
  std::optional<CredentialState> state = CredentialState::Authorized;
  // Left without a value, quick and full answer that no credential was obtained; a test fills in
  // the one it wants to succeed.
  std::optional<Credential> quick;
  std::optional<Credential> full;
  // One list for the three kinds of request, so their order can be checked as well as their
  // number. The state check also records the id it was asked about.
  std::vector<std::string> calls;
  bool IsSupported() const override { return true; }
  void Update() override {}
  void GetCredentialState(const std::string& id,
                          std::function<void(std::optional<CredentialState>)> done) override {
    calls.push_back("state " + id);
    done(state);
  }
  void QuickLogin(std::function<void(std::optional<Credential>)> done) override {
    calls.push_back("quick");
    done(quick);
  }
  void LoginWithAppleId(std::function<void(std::optional<Credential>)> done) override {
    calls.push_back("full");
    done(full);
  }
};

struct FakePlayGames final : IPlayGames {
  bool active = false;
  bool authenticated = false;
  std::string id = "g-1", name = "Gleb", image = "https://img.example/g.png";
  std::function<void(bool)> pending;  // the platform's completion, delivered by the test
  bool IsActivePlatform() const override { return active; }
  void Activate() override { active = true; }
  bool IsAuthenticated() const override { return authenticated; }
  // Keeps the completion without running it, and a second call replaces the first. A test should
  // set authenticated before it runs pending with true, so that the flag and the result agree.
  void Authenticate(std::function<void(bool)> done) override { pending = std::move(done); }
  std::string UserImageUrl() const override { return image; }
  std::string UserName() const override { return name; }
  std::string UserId() const override { return id; }
};

using core::testing_support::FakeSystemInfo;
using core::testing_support::FakeThemeManager;
using core::testing_support::NullSceneView;

// Real login code on the project harness, with fakes at its edges. The fake objects are members
// with initialisers, so they exist before the constructor body binds them.
struct LoginFixture : core::testing_support::ProjectHarness {
  explicit LoginFixture(std::optional<std::string> stored_user_info = std::nullopt)
      : ProjectHarness("login", FakeSystemInfo("English", "en")) {
    // Written before the project starts, so that the user record is there when the project's
    // objects first read it. Without an argument no record is written, as on a first run.
    if (stored_user_info) preferences->SetString("User_Info", *stored_user_info);
    services.Bind<core::IRealtimeMessaging, FakeRealtimeMessaging>().FromInstance(messaging);

    // The lobby scenes get empty views, so the tests can load them and ask whether they are loaded
    // without any real content.
    for (auto name : {core::SceneNames::Lobby_Background, core::SceneNames::Lobby_Bars,
                      core::SceneNames::Lobby_Main}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) { return std::make_unique<NullSceneView>(); };
      registry.Replace(std::string(name), std::move(description));
    }

    StartProject(core::InstallMessagingBindings, [this](engine::Container& c) {
      c.DeclareSignal<core::LostConnectionSignal>();
      c.DeclareSignal<core::RestoredConnectionSignal>();
      c.Bind<core::connection::IConnectionTasks, RecordingConnectionTasks>().FromInstance(tasks);
      // The client info is the real class over the harness's preferences, so the tests of the
      // stored e-mail check its own rule and not a fake's.
      c.Bind<core::IClientInfo, core::ClientInfo>().AsSingle().FromMethod(
          [](engine::Container& container) {
            return std::make_shared<core::ClientInfo>(container.Resolve<engine::Preferences>(),
                                                      core::ClientEnvironment{});
          });
      c.Bind<core::IAnalyticEvents, FakeAnalytics>().FromInstance(analytics);
      c.Bind<IAdvertisingConsent, ImmediateAdvertisingConsent>().FromInstance(consent);
      c.Bind<ICustomAuthFailures, FakeAuthFailures>().FromInstance(auth_failures);
      SocialManagementInstaller({facebook, vk, apple, play_games, {}}).InstallBindings(c);
    });
    contexts = project->Resolve<core::IContextManger>();
    user_info = project->Resolve<core::UserInfo>();
    // Recording begins after the project has started, so signals fired during the start are not in
    // these lists.
    Record<core::SystemMessageConfigurationSignal>(messages);
    Record<core::LoginCompletedSignal>(completed);
  }

  ~LoginFixture() {
    // Comes first because the recorders write into vectors by reference. When this body runs for a
    // derived fixture, that fixture's own vectors are already destroyed, and a signal fired during
    // the shutdown would write into them.
    recorders.Clear();
    // The scene's container is a child of the project's, so it goes before the project is shut
    // down.
    scene.reset();
    Shutdown();
  }

  // Appends a copy of each signal of type T to the given vector, which must stay in place until
  // the recorders are cleared.
  template <class T>
  void Record(std::vector<T>& into) {
    recorders.Add(bus->Subscribe<T>([&into](T& signal) { into.push_back(signal); }));
  }

  // The login scene's container, started, with the login context active.
  void LoadLogin(LoginSceneTimings timings = {}) {
    // The installer has to run before Start, and the model is resolved from the started container.
    // The scene is loaded after this but not yet activated: the logo pause begins with Activate.
    scene = project->CreateChild();
    LoginScreenInstaller(view, timings).InstallBindings(*scene);
    scene->Start();
    model = scene->Resolve<ILoginScreenModel>();
    // Commands that belong to the login depend on this context; with it switched off, a
    // player-info reply sends no requests.
    contexts->ActivateContext(core::ExecutionContext::LoginScreen);
  }
  void Activate() {
    bus->Fire(core::SceneActivatedSignal(std::string(core::SceneNames::LoginScreen)));
  }
  // Moves virtual time, so a wait of many seconds costs a test no real time.
  void Advance(double seconds) { clock.Advance(engine::Seconds(seconds)); }

  std::shared_ptr<FakeRealtimeMessaging> messaging = std::make_shared<FakeRealtimeMessaging>();
  std::shared_ptr<RecordingConnectionTasks> tasks = std::make_shared<RecordingConnectionTasks>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<ImmediateAdvertisingConsent> consent =
      std::make_shared<ImmediateAdvertisingConsent>();
  std::shared_ptr<FakeAuthFailures> auth_failures = std::make_shared<FakeAuthFailures>();
  std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>();
  std::shared_ptr<FakeVk> vk = std::make_shared<FakeVk>();
  std::shared_ptr<FakeApple> apple = std::make_shared<FakeApple>();
  std::shared_ptr<FakePlayGames> play_games = std::make_shared<FakePlayGames>();
  std::shared_ptr<FakeLoginView> view = std::make_shared<FakeLoginView>();
  std::unique_ptr<engine::Container> scene;
  std::shared_ptr<core::IContextManger> contexts;
  std::shared_ptr<core::UserInfo> user_info;
  std::shared_ptr<ILoginScreenModel> model;
  std::vector<core::SystemMessageConfigurationSignal> messages;
  std::vector<core::LoginCompletedSignal> completed;
  // Holds the subscriptions made by Record and those that tests add, so that the destructor can
  // end them together.
  engine::CompositeDisposable recorders;
};

}  // namespace accounts::testing
