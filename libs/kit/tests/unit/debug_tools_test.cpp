// The debug tools' helpers: sequence texts, the model register and its dump signal, change
// tracking of reactive fields, the frame-rate counter, and the installer's start-up load.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/log/debug.h"
#include "core/scenes/load_scene_chain.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "kit/debug_tools/debug_print.h"
#include "kit/debug_tools/debugs_installer.h"
#include "kit/debug_tools/fps_counter.h"
#include "kit/debug_tools/model_dumper.h"
#include "kit/debug_tools/reactive_change_tracker.h"

namespace core::debug_tools {
namespace {

TEST(DebugPrint, SequencesAndMatrices) {
  EXPECT_EQ(Print(std::vector<int>{}, ", "), "[]");
  EXPECT_EQ(Print(std::vector<int>{1, 2, 3}, ", "), "[1, 2, 3]");
  EXPECT_EQ(Print(std::vector<std::string>{"a", "b"}, "|"), "[a|b]");
  // The elements of vector<bool> are proxy objects and not real bools, so this case checks that
  // they still print as words.
  EXPECT_EQ(Print(std::vector<bool>{true, false}, " "), "[true false]");
  const std::vector<std::vector<int>> matrix{{1, 2}, {}, {3}};
  // The row separator follows every row, the last one included, while the inner separator stands
  // only between elements. An empty matrix therefore still prints the line break after its opening
  // bracket.
  EXPECT_EQ(Print(matrix, ";\n", ","), "[\n[1,2];\n[];\n[3];\n]");
  EXPECT_EQ(Print(std::vector<std::vector<int>>{}, ";", ","), "[\n]");
}

struct Wallet {
  int coins = 0;
  std::string DebugDump() const { return "coins=" + std::to_string(coins); }
};
// It has no DebugDump, so the dumper can only print a class name. The virtual destructor makes the
// type polymorphic, which lets typeid find the derived class through a base pointer.
struct Opaque {
  virtual ~Opaque() = default;
};
struct DerivedOpaque final : Opaque {};

TEST(ModelDumper, KeepsRegistrationOrderReplacesByNameAndDumpsEachModel) {
  ModelDumper dumper;
  auto first = std::make_shared<Wallet>();
  first->coins = 5;
  auto second = std::make_shared<Wallet>();
  second->coins = 7;
  dumper.Register("Wallet", first);
  // The pointer is converted to the base type first, so the DerivedOpaque expected in the log can
  // only come from the object's run-time type.
  dumper.Register("Opaque", std::shared_ptr<Opaque>(std::make_shared<DerivedOpaque>()));
  dumper.Register("Wallet", second);  // replaced in place, no error
  EXPECT_EQ(dumper.Names(), (std::vector<std::string>{"Wallet", "Opaque"}));

  DebugCapture log;
  dumper.Dump();
  EXPECT_EQ(log.Count(LogLevel::Info, "Model Wallet: coins=7"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "Model Opaque: DerivedOpaque"), 1u);
  // Two lines in all: the replaced wallet with 5 coins is not dumped beside the new one.
  EXPECT_EQ(log.Count(LogLevel::Info, "Model "), 2u);
}

TEST(ModelDumper, RegistratorUsesTheRunTimeClassNameWithoutNamespaces) {
  engine::Container container;
  container.Bind<ModelDumper>().AsSingle();
  container.Bind<Opaque, DerivedOpaque>().AsSingle();
  container.BindInterfacesTo<ModelDumpRegistrator<Opaque>>().AsSingle();
  // The test never calls Register itself. Starting the container creates the registrator and runs
  // it, and that puts the name into the dumper.
  container.Start();
  EXPECT_EQ(container.Resolve<ModelDumper>()->Names(), std::vector<std::string>{"DerivedOpaque"});
  // Only the qualifiers of the outer name are cut, and the template argument keeps its own. The
  // expected text also contains the compiler's spelling of an unnamed namespace, which the
  // language does not fix.
  EXPECT_EQ(ShortTypeName(typeid(ModelDumpRegistrator<Opaque>)),
            "ModelDumpRegistrator<core::debug_tools::(anonymous namespace)::Opaque>");
}

struct TrackedModel {
  engine::ReactiveProperty<int> level{3};
  engine::ReactiveCollection<std::string> badges;
  // The tracker learns of the fields through this visit, and the names given here are the ones
  // that appear in the log after the class name.
  template <class Visit>
  void VisitReactiveFields(Visit&& visit) const {
    visit("Level", level);
    visit("Badges", badges);
  }
};

TEST(ReactiveChangeTracker, LogsEveryFieldUnderTheClassAndFieldName) {
  engine::LogCapture capture;
  TrackedModel model;
  ReactiveChangeTracker::Add(model);
  model.level.Set(4);
  model.badges.Add("gold");
  const std::string text = capture.AllText();
  EXPECT_NE(text.find("ModelTracker TrackedModel.Level"), std::string::npos) << text;
  EXPECT_NE(text.find("4"), std::string::npos);
  // A collection adds the kind of change to the field name, here "_Add", while a plain property is
  // logged under its name alone.
  EXPECT_NE(text.find("ModelTracker TrackedModel.Badges_Add"), std::string::npos) << text;
  EXPECT_NE(text.find("gold"), std::string::npos);
}

TEST(FpsCounter, SmoothsTheRealFrameDurationAndShowsOneDecimal) {
  FpsCounter counter;
  EXPECT_EQ(counter.AverageFrameSeconds(), 0.0);
  counter.Update(1.0 / 60.0);
  // Each update moves the average by 0.008 of its distance to the new sample. From zero, the first
  // sample gives 0.008 / 60 s, which reads as 60 / 0.008 = 7500 frames a second.
  EXPECT_NEAR(counter.AverageFrameSeconds(), 0.008 / 60.0, 1e-12);
  EXPECT_EQ(counter.Text(), "7500.0");
  // What is left of the starting error shrinks by 0.992 on each update. After 3000 of them it is
  // far below the one decimal shown.
  for (int i = 0; i < 3000; ++i) counter.Update(1.0 / 60.0);
  EXPECT_EQ(counter.Text(), "60.0");
  // A paused frame (no real time) and bad input do not break the average.
  const double before = counter.AverageFrameSeconds();
  // A NaN sample has to be skipped whole, since one let into the running average would stay there
  // for good.
  counter.Update(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(counter.AverageFrameSeconds(), before);
  // Zero is a valid sample and pulls the average down to 0.992 of its value, so the text rises to
  // 60 / 0.992, about 60.5.
  counter.Update(0.0);
  EXPECT_LT(counter.AverageFrameSeconds(), before);
  EXPECT_EQ(counter.Text(), "60.5");
}

// A project container with just what the transition controller and the installer need.
class DebugsInstallerTest : public ::testing::Test {
 protected:
  DebugsInstallerTest() {
    registry_.Register("Debugs", {});
    project_.Bind<ICommandExecutor, CommandExecutor>().FromInstance(
        std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>()));
    // The scene engine is a member of the fixture, so the container gets a pointer that does not
    // own it.
    project_.BindInstance(engine::NonOwning(scenes_));
    project_.BindInstance(std::make_shared<SceneManager>(scenes_, project_));
    project_.Bind<LoadSceneCommand>().AsTransient();
    project_.Bind<LoadSceneHandler>().AsTransient();
    project_.BindFactory<LoadSceneChain, std::string>();
    project_.Bind<SceneTransitionController>().AsSingle();
    // The scene signals may be fired here with nobody listening. AppStartSignal is declared
    // without this option.
    const engine::SignalOptions quiet{.may_have_no_subscriber = true};
    project_.DeclareSignal<AppStartSignal>();
    project_.DeclareSignal<SceneLoadedSignal>(quiet);
    project_.DeclareSignal<ActivateSceneSignal>(quiet);
    project_.DeclareSignal<DeactivateSceneSignal>(quiet);
    project_.DeclareSignal<SceneActivatedSignal>(quiet);
    project_.DeclareSignal<SceneDeactivatedSignal>(quiet);
    project_.DeclareSignal<ActivateContextForSceneSignal>(quiet);
    project_.DeclareSignal<DeactivateContextForSceneSignal>(quiet);
    // The model dumper and its dump signal are not set up by the fixture, so the tests that use
    // them rely on this call. It has to come before Start.
    DebugsInstaller::InstallBindings(project_);
    project_.Start();
  }
  // The scene engine is declared after the container and so is destroyed before it. Disposing
  // here, while all members are still alive, lets the container's objects shut down with the
  // engine in place.
  ~DebugsInstallerTest() override { project_.Dispose(); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::SceneRegistry registry_;
  engine::Container project_{&loop_};
  engine::SceneEngine scenes_{loop_, registry_, &project_};
};

TEST_F(DebugsInstallerTest, DebugSceneLoadsAtStartOnlyInBuildsWithTheTools) {
  std::vector<std::string> activated;
  // The subscription is made before the start signal is fired, so that an activation sent straight
  // away is not missed.
  auto subscription = project_.Signals().Subscribe<ActivateSceneSignal>(
      [&activated](ActivateSceneSignal& s) { activated.push_back(s.SceneName()); });
  project_.Signals().Fire<AppStartSignal>();
  clock_.Frames(3);
  // The expectation follows the build: with the tools the scene is loaded and activated once,
  // without them neither happens.
  EXPECT_EQ(scenes_.IsLoaded("Debugs"), DebugToolsEnabled());
  EXPECT_EQ(activated,
            DebugToolsEnabled() ? std::vector<std::string>{"Debugs"} : std::vector<std::string>{});
#ifdef NDEBUG
  // The checks above only compare against DebugToolsEnabled, so its value is pinned to the build
  // type here.
  EXPECT_FALSE(DebugToolsEnabled());
#else
  EXPECT_TRUE(DebugToolsEnabled());
#endif
}

TEST_F(DebugsInstallerTest, DumpSignalWritesTheRegisteredModels) {
  project_.Resolve<ModelDumper>()->Register("Wallet", std::make_shared<Wallet>());
  DebugCapture log;
  // The dump is reached through the signal alone, which tests the installer's wiring and not just
  // the dumper.
  project_.Signals().Fire<DumpModelsSignal>();
  EXPECT_EQ(log.Count(LogLevel::Info, "Model Wallet: coins=0"), 1u);
}

}  // namespace
}  // namespace core::debug_tools
