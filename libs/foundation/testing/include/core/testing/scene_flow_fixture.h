#pragma once
// A project-wide container built by the real installers over a headless scene engine, with
// test scenes whose activity the test drives, and a journal of the scene signals.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scenes/scene_activity.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/settings/frame_rate_settings.h"
#include "core/signals/scene_signals.h"
#include "core/startup/common_bindings_installer.h"
#include "core/startup/core_installer.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/host/system_info.h"
#include "engine/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "engine/tween/tween_manager.h"

namespace core::testing_support {

using Journal = std::vector<std::string>;

class FakeView final : public engine::ISceneView {
 public:
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  void SetInteractive(bool value) override { interactive = value; }
  bool IsInteractive() const override { return interactive; }
  void SetOpacity(double value) override { opacity = std::clamp(value, 0.0, 1.0); }
  double Opacity() const override { return opacity; }
  void Raise() override {}

  bool visible = true;
  bool interactive = true;
  double opacity = 1.0;
};

class FakeSystemInfo final : public engine::ISystemInfo {
 public:
  explicit FakeSystemInfo(std::string language) : language_(std::move(language)) {}
  std::string SystemLanguage() const override { return language_; }
  std::string LanguageCode() const override { return "xx"; }
  std::string DeviceId() const override { return "0123456789abcdef0123456789abcdef"; }

 private:
  std::string language_;
};

class FakeThemeManager final : public theming::IThemeManager {
 public:
  theming::Theme GetCurrentTheme() override { return theme_; }
  void SetTheme(theming::Theme theme, bool) override { theme_ = theme; }

 private:
  theming::Theme theme_ = theming::Theme::White;
};

// An activity the test drives: instant completes at once (or at its first frame), manual
// keeps the completion until Finish(), silent never completes.
class TestActivity final : public SceneActivityBehaviour {
 public:
  enum class Mode { kInstant, kManual, kSilent };

  TestActivity(Mode mode, std::string scene, Journal* journal)
      : mode_(mode), scene_(std::move(scene)), journal_(journal) {}

  void SetActivity(bool value, std::function<void()> on_complete, bool immediately) override {
    journal_->push_back(scene_ + (value ? " shows" : " hides") + (immediately ? " at once" : ""));
    shown = value;
    ++calls;
    if (mode_ == Mode::kInstant) CompleteOrDefer(on_complete);
    if (mode_ == Mode::kManual) pending_ = std::move(on_complete);
  }
  void Finish() { CompleteOrDefer(std::exchange(pending_, {})); }

  bool shown = false;
  int calls = 0;

 private:
  Mode mode_;
  std::string scene_;
  Journal* journal_;
  std::function<void()> pending_;
};

struct SceneFlowFixture {
  SceneFlowFixture() {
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

    project = services.CreateChild();
    focus = std::make_shared<ApplicationFocus>(events);
    CoreInstaller(focus, std::make_shared<GlobalCamera>(1280, 720)).InstallBindings(*project);
    CommonBindingsInstaller::InstallBindings(*project);
    project->Start();
    bus = project->Resolve<engine::SignalBus>();
    Watch<SceneLoadedSignal>("loaded");
    Watch<ActivateSceneSignal>("activate");
    Watch<DeactivateSceneSignal>("deactivate");
    Watch<SceneActivatedSignal>("activated");
    Watch<SceneDeactivatedSignal>("deactivated");
    Controller();  // made at start-up in the client too, by the start signal's handlers
  }
  ~SceneFlowFixture() {
    watches.Dispose();
    scenes.reset();  // every scene down while the project container still stands
    project->Dispose();
  }

  // A scene wired by the scene set-up, with a test activity.
  void AddScene(const std::string& name, TestActivity::Mode mode = TestActivity::Mode::kInstant) {
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
    description.installers.push_back([this, name, mode](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<TestActivity>(mode, name, &journal);
      activities[name] = activity;
      InstallSceneSetup(container,
                        {std::make_shared<SceneViewCanvas>(*scene.View()), activity, {}});
    });
    registry.Replace(name, std::move(description));
  }

  TestActivity& Activity(const std::string& name) { return *activities.at(name).lock(); }
  SceneTransitionController& Controller() { return *project->Resolve<SceneTransitionController>(); }

  template <class T>
  void Watch(std::string what) {
    watches.Add(bus->Subscribe<T>(
        [this, what](T& signal) { journal.push_back(what + " " + signal.SceneName()); }));
  }

  // Entries of the journal that begin with `prefix`.
  Journal Entries(const std::string& prefix) const {
    Journal found;
    for (const auto& entry : journal) {
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    }
    return found;
  }

  Journal journal;
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  engine::FrameInput input{loop};
  engine::ApplicationEvents events;
  FakeSystemInfo system_info{"English"};
  FakeThemeManager theme_manager;
  engine::Preferences preferences{std::filesystem::temp_directory_path() /
                                  "tessoria_scene_flow_unused_preferences.json"};
  engine::SceneRegistry registry;
  engine::Container services{&loop};
  std::unique_ptr<engine::SceneEngine> scenes =
      std::make_unique<engine::SceneEngine>(loop, registry, &services);
  std::unique_ptr<engine::Container> project;
  std::shared_ptr<ApplicationFocus> focus;
  std::shared_ptr<engine::SignalBus> bus;
  std::map<std::string, std::weak_ptr<TestActivity>> activities;
  engine::CompositeDisposable watches;
};

}  // namespace core::testing_support
