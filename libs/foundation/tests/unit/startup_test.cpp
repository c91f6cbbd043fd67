/*
 * Drives the client's start-up through a scene engine on a virtual clock, with fakes for system
 * info, theme, the popup and the login, and checks the scene order, contexts, signals and language
 * that result. The fixture lends its own members to a service container, so the order in which
 * they are declared and torn down matters. Scene events and the test activities write to one
 * shared journal, which lets a test assert their order relative to each other. Each fixture test
 * calls Start() first, because the container it then resolves from belongs to "Root". The tests at
 * the end build their subject directly, without scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "core/startup/application_state.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "core/startup/language_setter.h"
#include "core/startup/startup_scenes.h"
#include "core/testing/scene_flow_fixture.h"

namespace core {
namespace {

using testing_support::FakeSystemInfo;
using testing_support::FakeThemeManager;
using testing_support::FakeView;
using testing_support::Journal;
using testing_support::TestActivity;

// The client's start-up over a headless engine: "Boot", "Root", and test versions of the
// system-message popup and the login.
class StartupTest : public ::testing::Test {
 protected:
  // Everything the scenes may resolve is bound before services.Start(), and both fake scenes are
  // registered before a test can load "Boot". NonOwning lends the members to the container, which
  // must therefore not outlive their use.
  StartupTest() {
    services.BindInstance(engine::NonOwning(preferences));
    services.BindInstance(engine::NonOwning(tweens));
    services.BindInstance(engine::NonOwning(input));
    services.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
        engine::NonOwning(events));
    services.Bind<engine::ISystemInfo, FakeSystemInfo>().FromInstance(
        engine::NonOwning(system_info));
    services.Bind<theming::IThemeManager, FakeThemeManager>().FromInstance(
        engine::NonOwning(theme_manager));
    services.BindInstance(engine::NonOwning(*scenes));
    services.Start();
    RegisterStartupScenes(registry, {});
    for (const char* name : {"SystemMessage_Popup", "Login"}) {
      engine::SceneDescription description;
      description.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
      // The installer outlives this loop pass, so it keeps its own copy of the name and reaches
      // the journal through the fixture pointer.
      description.installers.push_back([this, name = std::string(name)](engine::Container& c) {
        auto& scene = *c.Resolve<engine::Scene>();
        // The activity gets the same journal as the scene events, so "Login shows" lands between
        // "loaded Login" and "unloaded Boot" exactly when it happens.
        auto activity =
            scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, name, &journal);
        InstallSceneSetup(c, {std::make_shared<SceneViewCanvas>(*scene.View()), activity, {}});
      });
      registry.Register(name, std::move(description));
    }
    loaded_subscription = scenes->Loaded().Subscribe(
        [this](const std::string& name) { journal.push_back("loaded " + name); });
    unloaded_subscription = scenes->Unloaded().Subscribe(
        [this](const std::string& name) { journal.push_back("unloaded " + name); });
  }
  // The subscriptions go first, so scenes torn down afterwards cannot write to the journal through
  // them. The scene engine was built on `services` and must be gone before that container is
  // disposed. The language is static state and would otherwise leak into the next test.
  ~StartupTest() override {
    loaded_subscription.Dispose();
    unloaded_subscription.Dispose();
    scenes.reset();
    services.Dispose();  // it binds the scene engine without owning it
    LocalizationManager::Reset();
  }

  // Dereferences the result of Find, so it may be called only once "Root" is loaded, that is after
  // Start().
  engine::Container& Project() { return scenes->Find("Root")->GetContainer(); }
  // Four frames are enough for the whole chain, from loading "Boot" to unloading it again; a
  // start-up that takes more frames needs a larger number here.
  void Start() {
    scenes->LoadSceneAsync("Boot");
    clock.Frames(4);
  }

  Journal journal;
  // Declared ahead of the clock, tweens, input, container and scene engine, which are all built on
  // it. Members are destroyed in reverse order, so the loop outlives them.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  engine::FrameInput input{loop};
  engine::ApplicationEvents events;
  // "Russian" makes the language check meaningful, since other system languages lead to "English".
  FakeSystemInfo system_info{"Russian"};
  FakeThemeManager theme_manager;
  engine::Preferences preferences{std::filesystem::temp_directory_path() /
                                  "tessoria_startup_unused_preferences.json"};
  engine::SceneRegistry registry;
  engine::Container services{&loop};
  // Held by pointer so that the destructor can end the engine before it disposes the container.
  std::unique_ptr<engine::SceneEngine> scenes =
      std::make_unique<engine::SceneEngine>(loop, registry, &services);
  engine::Disposable loaded_subscription;
  engine::Disposable unloaded_subscription;
};

// Comparing the whole journal fixes the order and also rules out extra events, such as a scene
// loaded twice. The popup has to be hidden before the login is even loaded.
TEST_F(StartupTest, ThePopupIsLoadedHiddenBeforeTheLoginIsShownAndTheBootSceneGoes) {
  Start();
  EXPECT_EQ(journal, (Journal{"loaded Boot", "loaded Root", "loaded SystemMessage_Popup",
                              "SystemMessage_Popup hides at once", "loaded Login", "Login shows",
                              "unloaded Boot"}));
  auto& controller = *Project().Resolve<SceneTransitionController>();
  // The popup is loaded but hidden, so it does not count as active here, although it is still
  // listed among the loaded scenes below.
  EXPECT_EQ(controller.GetActiveScenes(), std::vector<std::string>{"Login"});
  auto& contexts = *Project().Resolve<IContextManger>();
  EXPECT_TRUE(contexts.IsActive(ExecutionContext::LoginScreen));
  EXPECT_FALSE(contexts.IsActive(ExecutionContext::SystemMessage));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");  // set as "Root" started
  EXPECT_EQ(scenes->LoadedSceneNames(),
            (std::vector<std::string>{"Root", "SystemMessage_Popup", "Login"}));
}

TEST_F(StartupTest, PauseResumeQuitAndEveryBackPressBecomeSignals) {
  Start();
  engine::SignalBus& bus = Project().Signals();
  std::vector<bool> pauses;
  int quits = 0;
  std::vector<bool> handled_on_arrival;
  // Declared after the locals that the handlers capture by reference, so it is destroyed before
  // them.
  engine::CompositeDisposable subscriptions;
  subscriptions.Add(bus.Subscribe<AppPauseSignal>(
      [&](AppPauseSignal& signal) { pauses.push_back(signal.pause); }));
  subscriptions.Add(bus.Subscribe<AppQuitSignal>([&](AppQuitSignal&) { ++quits; }));
  subscriptions.Add(bus.Subscribe<HardwareBackPressSignal>([&](HardwareBackPressSignal& press) {
    handled_on_arrival.push_back(press.did_handle);
    press.did_handle = true;  // the first closing handler takes this press
  }));

  events.NotifyPause(true);
  events.NotifyPause(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  // A press becomes a signal when a frame runs, so each press gets a frame of its own.
  input.PressBack();
  clock.Frame();
  input.PressBack();
  clock.Frame();
  clock.Frame();  // no press in this frame
  // Three frames gave two signals, one for each press. The second arrives unhandled although the
  // handler marked the first as handled, so the flag does not carry over from press to press.
  EXPECT_EQ(handled_on_arrival, (std::vector<bool>{false, false}));

  events.NotifyQuit();
  EXPECT_EQ(quits, 1);
}

// Each focus notification must produce two entries, the general change before the specific
// direction. One list collects all three streams, because separate lists would lose the order
// between them.
TEST_F(StartupTest, TheFocusRelayTellsTheChangeFirstThenWhichWayItWent) {
  Start();
  auto focus = Project().Resolve<IApplicationFocus>();
  Journal heard;
  engine::CompositeDisposable subscriptions;
  subscriptions.Add(focus->OnChanged().Subscribe(
      [&](const bool& has) { heard.push_back(has ? "changed in" : "changed out"); }));
  subscriptions.Add(
      focus->OnFocus().Subscribe([&](const engine::Unit&) { heard.push_back("in"); }));
  subscriptions.Add(
      focus->OnDidLostFocus().Subscribe([&](const engine::Unit&) { heard.push_back("out"); }));
  events.NotifyFocus(true);
  events.NotifyFocus(false);
  EXPECT_EQ(heard, (Journal{"changed in", "in", "changed out", "out"}));
}

TEST(LanguageSetterTest, OnlyARussianSystemChoosesRussian) {
  // The match is exact: lower-case "russian" and an empty name fall through to "English", as do
  // the neighbouring languages.
  const std::pair<const char*, std::string_view> rows[] = {
      {"Russian", "Russian"}, {"Ukrainian", "English"}, {"Belarusian", "English"},
      {"Kazakh", "English"},  {"Bulgarian", "English"}, {"Serbian", "English"},
      {"English", "English"}, {"German", "English"},    {"Unknown", "English"},
      {"russian", "English"}, {"", "English"},
  };
  for (const auto& [system, expected] : rows) {
    EXPECT_EQ(LanguageSetter::LanguageFor(system), expected) << system;
  }
  LanguageSetter setter(std::make_shared<FakeSystemInfo>("Russian"));
  setter.Initialize();
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
  // The second Initialize() has to replace the "Russian" set just before, which shows that
  // "English" is really written and not merely left as a default.
  LanguageSetter(std::make_shared<FakeSystemInfo>("Ukrainian")).Initialize();
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  // There is no fixture destructor here to reset the static language.
  LocalizationManager::Reset();
}

TEST(EnterToLobbySequenceTest, EveryEntryFiresTheSameSignalObject) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<EnterToLobbySignal>();
  // Addresses are stored, not copies, because the test is about object identity.
  std::vector<const EnterToLobbySignal*> fired;
  auto subscription =
      bus->Subscribe<EnterToLobbySignal>([&](EnterToLobbySignal& s) { fired.push_back(&s); });
  EnterToLobbySequence sequence(bus);
  sequence.Enter();
  sequence.Enter();
  // Stops the test here on a wrong count, since the next line indexes both elements.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], fired[1]);
}

TEST(ApplicationStateTest, FlagsStartFalseAndKeepWhatIsWritten) {
  ApplicationState state;
  EXPECT_FALSE(state.IsGameRunning() || state.IsOnSearchingScreenWithFriends() ||
               state.DidSetRemoteAssetsLocation());
  state.SetIsGameRunning(true);
  state.SetDidSetRemoteAssetsLocation(true);
  EXPECT_TRUE(state.IsGameRunning());
  // The flag between the two written ones is still false, so the setters do not touch each other's
  // state.
  EXPECT_FALSE(state.IsOnSearchingScreenWithFriends());
  EXPECT_TRUE(state.DidSetRemoteAssetsLocation());
}

}  // namespace
}  // namespace core
