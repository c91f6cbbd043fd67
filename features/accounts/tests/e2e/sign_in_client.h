/*
 * Assembles a complete client in one object: the constructor registers the scenes, binds the
 * services and asks for "Boot", and from then on the program advances when a test calls Pump. A
 * test presses buttons through the view's delegate, scripts the fake providers and reads results
 * from the same public members that the program was given. Project and Record need the "Root"
 * scene, so a test pumps until it is loaded before using them.
 */
#pragma once
// The client's scene flow, headless, against the stand-in real-time server on loopback: the
// real "Boot" and "Root" with the project-wide installers the program uses (messaging,
// connection management over a real client, the social management), the real "Login" scene
// built by LoginScreenInstaller over a recording view, and instant test scenes for the
// system message and the three lobby scenes. The test thread is the frame loop: Pump() ticks
// it with the real time that passed, servicing the client first in every frame.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../unit/login_fixture.h"
#include "accounts/protocol/ostrin_custom_auth_failures.h"
#include "core/settings/client_info.h"
#include "core/startup/startup_scenes.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/scene/scene.h"
#include "ostrin/ostrin_client.h"
#include "wire/connection/application_state_game_running.h"
#include "wire/connection/connection_management_installer.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/ostrin_client_connection.h"
#include "wire/connection/scene_transition_loss_scenes.h"
#include "wire/messaging/ostrin_client_messaging.h"

namespace accounts::testing {

// The tests expect this value in the "version" authentication parameter and pass the same constant
// to the server when it is to refuse the version.
inline constexpr const char* kClientVersion = "1.0.0";

class SignInClient {
 public:
  SignInClient(std::uint16_t master_port, const std::filesystem::path& data_folder)
      : preferences_(std::make_shared<engine::Preferences>(data_folder / "preferences.json")) {
    // The callback reaches client through this. Its handle is kept in service_, which is declared
    // after client and so is destroyed before it.
    service_ = loop.Add([this](const engine::FrameTime&) { client.Service(); });
    for (const char* name :
         {"SystemMessage_Popup", "Lobby_Background", "Lobby_Bars", "Lobby_Main"}) {
      AddInstantScene(name, {});
    }
    // "Login" is the one instant scene with an extra installer, which binds the real login logic
    // to the recording view.
    AddInstantScene(
        "Login", [this](engine::Container& c) { LoginScreenInstaller(view).InstallBindings(c); });

    core::StartupOptions startup;
    startup.messaging_bindings = &core::InstallMessagingBindings;
    startup.project_installers.push_back([this](engine::Container& c) {
      using namespace core::connection;
      c.BindInstance<IRealtimeConnection>(std::make_shared<OstrinClientConnection>(client));
      c.BindInstance<core::IRealtimeMessaging>(
          std::make_shared<core::OstrinClientMessaging>(client));
      c.Bind<IConnectionLossScenes, SceneTransitionLossScenes>().AsSingle();
      c.Bind<IGameRunningState, ApplicationStateGameRunning>().AsSingle();
      c.Bind<core::IClientInfo, core::ClientInfo>().AsSingle().FromMethod(
          [](engine::Container& from) {
            return std::make_shared<core::ClientInfo>(from.Resolve<engine::Preferences>(),
                                                      core::ClientEnvironment{});
          });
      // The instance bound here is the one the test holds, so the logins the program reports can
      // be read from the analytics member.
      c.Bind<core::IAnalyticEvents, FakeAnalytics>().FromInstance(analytics);
      c.Bind<IAdvertisingConsent, ImmediateAdvertisingConsent>().AsSingle();
      c.BindInstance<ICustomAuthFailures>(
          std::make_shared<protocol::OstrinCustomAuthFailures>(client));
    });
    // The social manager calls these same fake objects, so a test decides a sign-in's outcome by
    // setting them up before the login.
    startup.project_installers.push_back(
        SocialManagementInstaller({facebook, vk, apple, play_games, {}}));
    startup.project_installers.push_back(core::connection::ConnectionManagementInstaller(
        {"127.0.0.1", master_port, kClientVersion}, FastTimings()));
    // The options are moved away here, so the installers have to be added before this call.
    // Registration in turn comes before "Boot" is requested, since the scene engine works from
    // this registry.
    core::RegisterStartupScenes(registry, std::move(startup));

    services.BindInstance(preferences_);
    // The container gets pointers that do not own these members. This object keeps the ownership,
    // so the container has to be disposed of while they still exist, as the destructor does.
    services.BindInstance(engine::NonOwning(tweens));
    services.BindInstance(engine::NonOwning(input));
    services.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
        engine::NonOwning(events));
    services.Bind<engine::ISystemInfo, FakeSystemInfo>().FromInstance(
        engine::NonOwning(system_info));
    services.Bind<core::theming::IThemeManager, FakeThemeManager>().FromInstance(
        engine::NonOwning(theme_manager));
    services.BindInstance(engine::NonOwning(*scenes));
    services.Start();
    scenes->LoadSceneAsync("Boot");
  }

  // The order matters. The watches go first because they sit on a bus that belongs to the "Root"
  // scene. The scenes go next because their engine was given the services container, then the
  // services themselves, and the connection is closed once nothing is left to react to it.
  ~SignInClient() {
    watches_.Clear();
    scenes.reset();
    services.Dispose();
    client.Disconnect();
  }

  // Runs frames until the condition holds (true) or the time is up (false).
  bool Pump(const std::function<bool()>& condition,
            std::chrono::milliseconds at_most = std::chrono::seconds(10)) {
    // The condition is tested after a tick, so at least one frame runs even if it already holds.
    // It is also tested before the time limit, so a condition met in the very frame that passes
    // the limit still counts as reached.
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      // Each tick receives the wall-clock time since the previous one, so the program's timers run
      // at real speed and a 1.5 s wait really takes 1.5 s.
      loop.Tick(engine::Seconds(std::chrono::duration<double>(now - last).count()));
      last = now;
      if (condition()) return true;
      if (now - start > at_most) return false;
      std::this_thread::yield();
    }
  }
  void PumpFor(std::chrono::milliseconds duration) {
    // The condition never holds, so Pump runs to its limit and the false it returns is expected.
    Pump([] { return false; }, duration);
  }

  // Find gives null until "Root" is loaded and the result is dereferenced at once, so this must
  // not be called earlier.
  engine::Container& Project() { return scenes->Find("Root")->GetContainer(); }
  bool Loaded(const std::string& name) const { return scenes->Find(name) != nullptr; }
  bool Active(const std::string& name) {
    // The Loaded test comes first so that Project() is not reached without a "Root" scene.
    return Loaded("Root") && Project().Resolve<core::SceneTransitionController>()->IsActive(name);
  }
  views::LoginScreenState LastState() const {
    // Until the view has recorded a state, the logo state stands in for it, so waiting for Idle
    // also works from the very start.
    return view->states.empty() ? views::LoginScreenState::LogoAnimation : view->states.back();
  }
  // Records every signal of this kind on the project-wide bus from now on.
  template <class T>
  void Record(std::vector<T>& into) {
    // The vector is captured by reference and must exist for as long as signals can arrive.
    watches_.Add(Project().Signals().Subscribe<T>([&into](T& signal) { into.push_back(signal); }));
  }

  static core::connection::ConnectionTimings FastTimings() {
    // Short periods keep the tests quick. With 0.3 s between actions, a wait of 1.5 s spans about
    // five periods, enough for the refusal test to see more than one attempt.
    core::connection::ConnectionTimings timings;
    timings.seconds_between_actions = engine::Seconds(0.3);
    timings.seconds_between_actions_in_game = engine::Seconds(0.3);
    timings.state_persistence_period = engine::Seconds(0.3);
    timings.connection_deadline = engine::Seconds(2.0);
    timings.reconnect_timeout = engine::Seconds(2.0);
    timings.max_intermediate_time = engine::Seconds(1.5);
    return timings;
  }

  // The declaration order matters: later members take loop, registry and services in their
  // initialisers, so these three must come before their users and are destroyed after them.
  engine::FrameLoop loop;
  ostrin::OstrinClient client;
  engine::TweenManager tweens{loop};
  engine::FrameInput input{loop};
  engine::ApplicationEvents events;
  FakeSystemInfo system_info{"English", "en"};
  FakeThemeManager theme_manager;
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>();
  std::shared_ptr<FakeVk> vk = std::make_shared<FakeVk>();
  std::shared_ptr<FakeApple> apple = std::make_shared<FakeApple>();
  std::shared_ptr<FakePlayGames> play_games = std::make_shared<FakePlayGames>();
  std::shared_ptr<FakeLoginView> view = std::make_shared<FakeLoginView>();
  core::testing_support::Journal journal;
  engine::SceneRegistry registry;
  engine::Container services{&loop};
  // Held by pointer so that the destructor can end the scenes before it disposes of the services.
  std::unique_ptr<engine::SceneEngine> scenes =
      std::make_unique<engine::SceneEngine>(loop, registry, &services);

 private:
  // A headless scene that shows and hides at once, wired by the scene set-up.
  void AddInstantScene(const std::string& name, engine::Installer extra) {
    using core::testing_support::TestActivity;
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<core::testing_support::FakeView>();
    };
    // The installer runs when the scene loads, after this function has returned, so name is
    // captured by value. The journal is passed by address and belongs to this object.
    description.installers.push_back([this, name](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity =
          scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, name, &journal);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
    });
    // An empty installer, as the four plain scenes pass, is left out; a given one runs as a
    // separate installer after the set-up above.
    if (extra) description.installers.push_back(std::move(extra));
    registry.Replace(name, std::move(description));
  }

  std::shared_ptr<engine::Preferences> preferences_;
  engine::Disposable service_;
  engine::CompositeDisposable watches_;
};

}  // namespace accounts::testing
