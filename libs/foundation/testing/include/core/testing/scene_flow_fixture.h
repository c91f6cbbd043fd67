#pragma once
// The project harness with test scenes whose activity the test drives, and a journal of the
// scene signals.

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
#include "core/testing/project_harness.h"
#include "engine/container.h"
#include "engine/scene/scene.h"

namespace core::testing_support {

using Journal = std::vector<std::string>;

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

struct SceneFlowFixture : ProjectHarness {
  SceneFlowFixture() : ProjectHarness("scene_flow") {
    StartProject();
    Watch<SceneLoadedSignal>("loaded");
    Watch<ActivateSceneSignal>("activate");
    Watch<DeactivateSceneSignal>("deactivate");
    Watch<SceneActivatedSignal>("activated");
    Watch<SceneDeactivatedSignal>("deactivated");
    Controller();  // made at start-up in the client too, by the start signal's handlers
  }
  ~SceneFlowFixture() {
    watches.Dispose();
    Shutdown();  // every scene down while the project container still stands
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
  std::map<std::string, std::weak_ptr<TestActivity>> activities;
  engine::CompositeDisposable watches;
};

}  // namespace core::testing_support
