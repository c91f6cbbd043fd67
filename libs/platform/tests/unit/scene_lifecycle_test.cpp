/*
 * Drives a real scene engine with a virtual clock and checks the exact order in which behaviour
 * hooks run between build and unload. Recorders and the container's probe append to one shared
 * journal, so a test compares the whole interleaving and not single calls. A test loads the scene
 * through the fixture, usually clears the journal, steps frames and compares what was added. A
 * frame has to run between a load or unload request and the check of its effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/scene/scene_behaviour.h"
#include "engine/scene/scene_engine.h"
#include "scene_test_support.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

// Holds a bare pointer to the journal, so the journal must outlive it. In the fixture it does: the
// journal belongs to a base class, which is destroyed after the members a and b.
class Recorder : public SceneBehaviour {
 public:
  Recorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  std::function<void()> on_update;
  std::function<void()> on_destroy;
  bool throw_on_update = false;

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  // The entry is written before the callback and the throw, so whatever the callback adds to the
  // journal comes after it, and a throwing update still leaves its line.
  void Update(const FrameTime& time) override {
    Note("update " + std::to_string(time.frame));
    if (on_update) on_update();
    if (throw_on_update) throw std::runtime_error("update broke");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override {
    Note("destroy");
    if (on_destroy) on_destroy();
  }

 private:
  void Note(const std::string& what) { journal_->push_back(name_ + " " + what); }
  Journal* journal_;
  std::string name_;
};

class SceneLifecycleTest : public ::testing::Test, protected testing::SceneFixture {
 protected:
  // Loads "Game" with behaviours a and b (b disabled when asked) and a probe in its container.
  Scene& LoadGame(bool b_enabled = true) {
    registry.Replace("Game", {.installers = {[this, b_enabled](Container& c) {
                                c.BindInterfacesTo<Probe>().WithArguments(&journal,
                                                                          std::string("probe"));
                                auto scene = c.Resolve<Scene>();
                                a = scene->AddBehaviour<Recorder>(&journal, "a");
                                // Made by hand, not by the scene, so that it can be disabled
                                // before it is added. Adding it first would let its OnEnable run.
                                b = std::make_shared<Recorder>(&journal, "b");
                                b->SetEnabled(b_enabled);
                                scene->AddBehaviour(b);
                              }}});
    // The completion writes its own entry, which places the end of the load among the hooks: after
    // the probe's start-up and before the first Start.
    engine.LoadSceneAsync("Game").OnCompleted(
        [this](const SceneResult&) { journal.push_back("loaded"); });
    // This one frame finishes the load and also runs the first Start and Update, so the next frame
    // a test steps is number 2.
    clock.Frame();
    return *engine.Find("Game");
  }

  std::shared_ptr<Recorder> a;
  std::shared_ptr<Recorder> b;
};

TEST_F(SceneLifecycleTest, HooksRunInEngineOrderFromBuildToUnload) {
  LoadGame();
  // Awake and OnEnable run as a pair for each behaviour in the order added, while both Starts come
  // before either Update.
  EXPECT_EQ(journal, (Journal{"a awake", "a enable", "b awake", "b enable", "probe initialized",
                              "loaded", "a start", "b start", "a update 1", "b update 1"}));
  journal.clear();
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"a update 2", "b update 2"}));
  journal.clear();
  engine.UnloadSceneAsync("Game");
  clock.Frame();  // taken down before this frame's updates
  // Teardown runs backwards in two passes, disabling both behaviours before destroying either. The
  // container's objects are disposed last, so hooks can still count on them.
  EXPECT_EQ(journal,
            (Journal{"b disable", "a disable", "b destroy", "a destroy", "probe disposed"}));
  // The test's own pointer keeps the object alive after the scene has let go of it, so its final
  // state can be read.
  EXPECT_EQ(a->GetScene(), nullptr);
  EXPECT_TRUE(a->IsDestroyed());
}

TEST_F(SceneLifecycleTest, ADisabledBehaviourWaitsToStartUntilEnabled) {
  LoadGame(/*b_enabled=*/false);
  EXPECT_EQ(journal, (Journal{"a awake", "a enable", "b awake", "probe initialized", "loaded",
                              "a start", "a update 1"}));
  journal.clear();
  b->SetEnabled(true);
  b->SetEnabled(true);  // no change: no second OnEnable
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"b enable", "b start", "a update 2", "b update 2"}));

  journal.clear();
  a->SetEnabled(false);
  clock.Frame();
  a->SetEnabled(true);
  clock.Frame();
  // Enabling again gives no second Start, and a keeps its place ahead of b in frame 4.
  EXPECT_EQ(journal, (Journal{"a disable", "b update 3", "a enable", "a update 4", "b update 4"}));
  EXPECT_TRUE(a->HasStarted());
}

TEST_F(SceneLifecycleTest, BehavioursAddedOrDestroyedWhileLoadedFollowTheSameRules) {
  Scene& scene = LoadGame();
  std::shared_ptr<Recorder> spawned;
  // The guard spawns once only, since this callback runs again in frame 3. The new behaviour is
  // awake and enabled before b's update, but its Start waits for the next frame.
  a->on_update = [&] {
    if (!spawned) spawned = scene.AddBehaviour<Recorder>(&journal, "spawned");
  };
  b->on_update = [&] { scene.Destroy(*b); };  // a behaviour may destroy itself
  journal.clear();
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"a update 2", "spawned awake", "spawned enable", "b update 2",
                              "b disable", "b destroy"}));
  journal.clear();
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"spawned start", "a update 3", "spawned update 3"}));
  // Left are a and spawned, as b destroyed itself.
  EXPECT_EQ(scene.BehaviourCount(), 2u);

  scene.Destroy(*b);  // destroyed already: nothing
  EXPECT_THROW(scene.AddBehaviour(b), std::logic_error);
  // Nothing may join a scene that is being taken down.
  bool refused = false;
  // The refusal is caught inside the hook, so the test sees its type through the flag and needs
  // nothing from how the engine treats a throwing OnDestroy.
  spawned->on_destroy = [&] {
    try {
      scene.AddBehaviour<Recorder>(&journal, "late");
    } catch (const std::logic_error&) {
      refused = true;
    }
  };
  engine.UnloadSceneAsync("Game");
  clock.Frame();
  EXPECT_TRUE(refused);
}

// Has no hooks, so it writes nothing to the journal and serves only as a second type to search
// for.
class Themed final : public SceneBehaviour {};

TEST_F(SceneLifecycleTest, FindAllSeesEveryLiveBehaviourOfATypeEnabledOrNot) {
  Scene& game = LoadGame(/*b_enabled=*/false);
  registry.Register(
      "Lobby", {.installers = {[](Container& c) { c.Resolve<Scene>()->AddBehaviour<Themed>(); }}});
  engine.LoadSceneAsync("Lobby");
  clock.Frame();
  auto themed = game.AddBehaviour<Themed>();
  EXPECT_EQ(engine.FindAll<Recorder>(), (std::vector<Recorder*>{a.get(), b.get()}));
  EXPECT_EQ(engine.FindAll<Themed>().size(), 2u);
  EXPECT_EQ(engine.FindAll<Themed>().front(), themed.get());  // "Game" was loaded first
  game.Destroy(*a);
  EXPECT_EQ(game.FindAll<Recorder>(), std::vector<Recorder*>{b.get()});
  // A search by base type finds the derived ones too: b and the two Themed, one in each scene.
  EXPECT_EQ(engine.FindAll<SceneBehaviour>().size(), 3u);
}

TEST_F(SceneLifecycleTest, AThrowingHookIsLoggedAndTheOthersRunOn) {
  LoadGame();
  // Stays set, so the update throws in both frames. That a is called again in frame 3 shows that a
  // failure does not disable the behaviour.
  a->throw_on_update = true;
  journal.clear();
  LogCapture capture;
  clock.Frame();
  clock.Frame();
  EXPECT_EQ(journal, (Journal{"a update 2", "b update 2", "a update 3", "b update 3"}));
  EXPECT_TRUE(capture.Contains("scenes", LogLevel::kError, "scene 'Game' Update"));
  EXPECT_TRUE(capture.Contains("scenes", LogLevel::kError, "update broke"));
}

}  // namespace
}  // namespace engine
