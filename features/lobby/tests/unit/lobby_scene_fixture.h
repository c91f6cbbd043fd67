/*
 * Builds a lobby that a test steps through by hand. The constructor starts the project with the
 * fakes bound, subscribes the journal to the bus, then registers scene descriptions that are only
 * built when a scene loads. A test pushes responses into the cache, shows the lobby or fires the
 * enter-lobby signal, advances the virtual clock and reads the result from the journal, the models
 * or the scene controller. The fakes and the bus handlers append to one journal, so the relative
 * order of popups, signals and sounds can be checked by index.
 */
#pragma once
// The lobby over the real project-wide installers on a headless scene engine: the project
// container holds the core bindings, a response cache the test fills and the lobby's shared
// models; "Lobby_Main" is built by the real LobbyMainInstaller; every other scene is a test
// scene whose show and hide the test drives. A journal records the scene signals, the bar
// presets and what the neighbour fakes were asked to do.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/feature_signals/bar_signals.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/signals/system_message_signal.h"
#include "core/testing/project_harness.h"
#include "core/testing/recording_analytic_events.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/completion_source.h"
#include "lobby/actions/lobby_actions.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/installers/lobby_main_installer.h"
#include "lobby/installers/lobby_shared_model_installer.h"
#include "wire/testing/fake_response_cache.h"

namespace lobby::testing {

using core::testing_support::FakeResponseCache;
using core::testing_support::FakeView;
using core::testing_support::Journal;
using core::testing_support::TestActivity;

// A popup command whose end the test decides.
class ManualPopup final : public IShowRoulettePopupCommand, public IShowDailyChestPopupCommand {
 public:
  ManualPopup(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
  // Hands back a task that stays pending until Close. The token is ignored, so cancelling the
  // caller leaves the popup open.
  engine::Task<void> Execute(engine::CancellationToken) override {
    journal_->push_back(name_ + " popup opens");
    source_.emplace();
    return source_->Task();
  }
  void Close() {
    journal_->push_back(name_ + " popup closes");
    // The source is moved out before its result is set, so IsOpen is already false for code that
    // resumes on completion, and such code may call Execute again without its new source being
    // wiped. With nothing open, Close only writes its journal line.
    if (source_) std::exchange(source_, std::nullopt)->SetResult();
  }
  bool IsOpen() const { return source_.has_value(); }

 private:
  std::string name_;
  Journal* journal_;
  std::optional<engine::TaskCompletionSource<void>> source_;
};

// Answers the payment question at once with the value given at construction, so the wheel branch
// is chosen by the test and costs no frames.
struct FixedWheelPayment final : ICheckRoulettePaymentCommand {
  explicit FixedWheelPayment(bool pending) : pending(pending) {}
  engine::Task<bool> Execute(engine::CancellationToken) override {
    return engine::Task<bool>::FromResult(pending);
  }
  bool pending;
};

// Finishes immediately; its journal entry marks that the enter-lobby sequence got as far as the
// chest progress.
struct JournalledChestProgress final : IUpdateChestProgressCommand {
  explicit JournalledChestProgress(Journal* journal) : journal(journal) {}
  engine::Task<void> Execute(engine::CancellationToken) override {
    journal->push_back("chest progress");
    return engine::Task<void>::Completed();
  }
  Journal* journal;
};

struct JournalledRateUs final : IShowRateUsCommand {
  JournalledRateUs(Journal* journal, std::shared_ptr<IRateUsModel> model)
      : journal(journal), model(std::move(model)) {}
  core::ExecutionResult Show() override {
    journal->push_back("rate-us opens");
    // Clears the request as part of showing. If the flag stayed set, the model would still ask for
    // the popup after this call, and tests that count one opening per request rely on it being
    // cleared.
    model->SetNeedToShow(false);
    return core::ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible);
  }
  Journal* journal;
  std::shared_ptr<IRateUsModel> model;
};

struct JournalledMusic final : ILobbyMusic {
  explicit JournalledMusic(Journal* journal) : journal(journal) {}
  void PlayLobbyMusic() override { journal->push_back("music"); }
  Journal* journal;
};

// The scenes the lobby shows besides its own; all test scenes that show at once.
inline const std::vector<std::string>& OtherLobbyScenes() {
  // "Lobby_Main" is left out because the constructor registers it separately with the real
  // installer. A scene the lobby opens has to be listed here or added with AddScene.
  static const std::vector<std::string> names = {"Lobby_Bars",    "Lobby_Background",
                                                 "Friends",       "RewardOverlayAnimation",
                                                 "PointerHelper", "Shop",
                                                 "Collection",    "Inventory",
                                                 "DailyMissions", "Mail",
                                                 "QuickGame",     "Tournaments",
                                                 "Profile_Popup", "SystemMessage_Popup",
                                                 "Loader",        "Daily Chest Popup"};
  return names;
}

// Installers, handlers and fakes keep `this` or the address of `journal`, so a fixture has to stay
// where it was constructed.
struct LobbyFixture : core::testing_support::ProjectHarness {
  // `extra` binds into the project container before it starts (fakes of the neighbours).
  explicit LobbyFixture(std::function<void(engine::Container&)> extra = {})
      : ProjectHarness("lobby_scene_test") {
    // Both interfaces are bound to the same object, so one Push from the test is seen by code that
    // resolves either of them.
    auto messaging = [cache = cache](engine::Container& c) {
      c.Bind<core::IResponseCache, FakeResponseCache>().FromInstance(cache);
      c.Bind<core::INetworkEventsHub, FakeResponseCache>().FromInstance(cache);
    };
    StartProject(messaging, [this, extra](engine::Container& c) {
      LobbySharedModelInstaller().InstallBindings(c);
      c.Bind<IUpdateChestProgressCommand, JournalledChestProgress>().FromInstance(
          std::make_shared<JournalledChestProgress>(&journal));
      c.Bind<ILobbyMusic, JournalledMusic>().FromInstance(
          std::make_shared<JournalledMusic>(&journal));
      c.BindInstance<core::IAnalyticEvents>(analytics);
      // Runs before the HasBinding check below, so a rate-us command bound by the test takes
      // precedence over the default one.
      if (extra) extra(c);
      // A request of the server's for the rate-us popup is answered without a popup, unless
      // the test binds the popup's command.
      if (!c.HasBinding<IShowRateUsCommand>()) {
        // Built on request, so the model is resolved from the container at that moment and not
        // while bindings are still being installed.
        c.Bind<IShowRateUsCommand>().FromMethod(
            [this](engine::Container& from) -> std::shared_ptr<IShowRateUsCommand> {
              return std::make_shared<JournalledRateUs>(&journal, from.Resolve<IRateUsModel>());
            });
      }
    });
    // Subscribed after StartProject, so signals fired during the project's start leave no entries.
    Watch<core::ActivateSceneSignal>("activate");
    Watch<core::SceneActivatedSignal>("activated");
    Watch<core::SceneDeactivatedSignal>("deactivated");
    watches.Add(bus->Subscribe<core::SetTopBarSignal>([this](core::SetTopBarSignal& s) {
      // The enum's number goes into the text, as in "top bar 0"; renumbering the enum changes the
      // strings the tests look for.
      journal.push_back("top bar " + std::to_string(static_cast<int>(s.bar_type)));
    }));
    watches.Add(
        bus->Subscribe<core::SetBottomBarButtonSignal>([this](core::SetBottomBarButtonSignal& s) {
          journal.push_back("button " + std::to_string(static_cast<int>(s.button)));
        }));
    // "notice" marks the moment the message is configured, not the moment its scene appears; tests
    // show and hide that scene themselves.
    watches.Add(bus->Subscribe<core::SystemMessageConfigurationSignal>(
        [this](core::SystemMessageConfigurationSignal&) { journal.push_back("notice"); }));
    // The returned reference is dropped; the call is there to have the controller resolved before
    // a test starts firing signals.
    Controller();

    for (const auto& name : OtherLobbyScenes()) AddScene(name);
    engine::SceneDescription lobby;
    lobby.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
    // The view and activity are set up ahead of the real lobby installer. Tests that insert an
    // installer at the front of this list get their bindings in before both.
    lobby.installers.push_back([this](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity =
          scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, "Lobby_Main", &journal);
      activities["Lobby_Main"] = activity;
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
    });
    lobby.installers.push_back(
        [](engine::Container& c) { LobbyMainInstaller().InstallBindings(c); });
    registry.Replace("Lobby_Main", std::move(lobby));
  }
  ~LobbyFixture() {
    // The handlers go first, so scene signals raised during shutdown are not journalled. Shutdown
    // is called here and not left to the base destructor because the journal, a member of this
    // class, would be gone by then while fakes still point to it.
    watches.Dispose();
    Shutdown();
  }

  // Calling it again with a known name replaces the description, which is how a test makes "Shop"
  // silent. Do so before the scene loads, as the mode is read when the scene is built.
  void AddScene(const std::string& name, TestActivity::Mode mode = TestActivity::Mode::kInstant) {
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
    description.installers.push_back([this, name, mode](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<TestActivity>(mode, name, &journal);
      // Rebuilding a scene overwrites its entry, so the map points to the latest activity.
      activities[name] = activity;
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
    });
    registry.Replace(name, std::move(description));
  }

  template <class T>
  void Watch(std::string what) {
    // Entries read like "activate Lobby_Bars". `what` is captured by value because the handler
    // outlives this call.
    watches.Add(bus->Subscribe<T>(
        [this, what](T& signal) { journal.push_back(what + " " + signal.SceneName()); }));
  }

  // Loads "Lobby_Main" hidden, as the login does, and lets the load finish.
  void LoadLobbyHidden() {
    Controller().LoadAndDeactivate(core::SceneNames::Lobby_Main, false);
    clock.Frames(3);
  }
  // Shows it and lets the shows it asks for finish.
  void ShowLobby() {
    // Works for a first load as well as for a return to a hidden lobby, so LoadLobbyHidden
    // beforehand is optional.
    Controller().LoadAndActivate(core::SceneNames::Lobby_Main);
    clock.Frames(5);
  }
  // Only fires the signal; the test advances the clock itself, which lets it stop partway through
  // the sequence.
  void EnterLobby() { bus->Fire(core::EnterToLobbySignal{}); }

  bool IsActive(std::string_view scene) { return Controller().IsActive(scene); }
  // Requires "Lobby_Main" to be loaded, since the found scene is dereferenced directly.
  engine::Container& LobbyContainer() { return scenes->Find("Lobby_Main")->GetContainer(); }
  core::SceneTransitionController& Controller() {
    return *project->Resolve<core::SceneTransitionController>();
  }
  // Comes from the project container, so it can be asked for while the lobby is hidden.
  std::shared_ptr<LobbyActions> Gate() { return project->Resolve<LobbyActions>(); }
  std::shared_ptr<core::IPlayerGlobalData> Player() {
    return project->Resolve<core::IPlayerGlobalData>();
  }
  std::shared_ptr<core::IContextManger> Contexts() {
    return project->Resolve<core::IContextManger>();
  }

  // Index of the first journal entry equal to `entry`, or -1.
  int IndexOf(const std::string& entry) const {
    for (std::size_t i = 0; i < journal.size(); ++i) {
      if (journal[i] == entry) return static_cast<int>(i);
    }
    // -1 is smaller than any real index, so an order check such as IndexOf(a) < IndexOf(b) also
    // holds when a is absent; assert that a is present first.
    return -1;
  }
  // Counts whole-string matches since the journal was last cleared, so clear it before counting
  // the effects of a single step.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }

  Journal journal;
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  std::shared_ptr<FakeResponseCache> cache = std::make_shared<FakeResponseCache>();
  // Weak references, so the map does not keep the activity of an unloaded scene alive; lock an
  // entry before use.
  std::map<std::string, std::weak_ptr<TestActivity>> activities;
  engine::CompositeDisposable watches;
};

}  // namespace lobby::testing
