// The task-progress popup's flow on a headless scene engine with a fake view: the bar and the
// counter at previous/total on the activation request, the count-up after it, and the hide
// timer on the virtual clock (one per showing, restarted by a new one); the bar's fraction.

#include "kit/task_progress/task_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/testing/scene_flow_fixture.h"

namespace core::task_progress {
namespace {

using testing_support::Journal;
using testing_support::TestActivity;

struct FakeView final : ITaskProgressView {
  explicit FakeView(Journal& journal) : journal(journal) {}
  void SetDelegate(ITaskProgressViewDelegate* d) override { delegate = d; }
  void SetHeader(const std::string& text) override { header = text; }
  void SetIconUrl(const std::string& url) override { icon = url; }
  void SetProgress(int current, int total) override {
    journal.push_back("bar " + std::to_string(current) + "/" + std::to_string(total));
  }
  void AnimateProgress(int from, int to, int total) override {
    journal.push_back("count " + std::to_string(from) + "->" + std::to_string(to) + "/" +
                      std::to_string(total));
  }
  void EnableCheckmarkObject(bool on) override { checkmark = on; }
  Journal& journal;
  ITaskProgressViewDelegate* delegate = nullptr;
  std::string header, icon;
  bool checkmark = true;
};

class TaskProgressTest : public ::testing::Test, public testing_support::SceneFlowFixture {
 protected:
  TaskProgressTest() {
    watcher = project->CreateChild();
    watcher->BindInstance(std::make_shared<TaskProgressSettings>(TaskProgressSettings{0.6f, 2.0f}));
    TaskProgressWatcherInstaller::InstallBindings(*watcher);
    watcher->Start();
    // The watcher's container stands in for the project-wide one of the client: the popup's
    // scene reaches its model and settings.
    const std::string name(kTaskProgressScene);
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<testing_support::FakeView>();
    };
    description.installers.push_back([this, name](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity =
          scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, name, &journal);
      container.BindInstance<ITaskProgressView>(view);
      container.BindInstance(watcher->Resolve<ITaskProgress>());
      container.BindInstance(watcher->Resolve<ITaskProgressReactive>());
      container.BindInstance(watcher->Resolve<TaskProgressSettings>());
      TaskProgressInstaller::InstallBindings(container);
      InstallSceneSetup(container,
                        {std::make_shared<SceneViewCanvas>(*scene.View()), activity, {}});
    });
    registry.Replace(name, std::move(description));
  }
  ~TaskProgressTest() override { watcher->Dispose(); }

  void Show(int previous, int current, int total, const std::string& header = "Win 5 games") {
    watcher->Signals().Fire(
        ShowTaskProgressSignal(header, previous, current, total, "icon", false));
    clock.Frames(2);
  }
  bool Shown() { return Controller().IsActive(kTaskProgressScene); }
  Journal ViewCalls() const {
    Journal calls;
    for (const auto& e : journal) {
      if (e.rfind("bar", 0) == 0 || e.rfind("count", 0) == 0) calls.push_back(e);
    }
    return calls;
  }

  std::shared_ptr<FakeView> view = std::make_shared<FakeView>(journal);
  std::unique_ptr<engine::Container> watcher;
};

TEST_F(TaskProgressTest, TheBarStartsAtThePreviousValueAndCountsUpAfterTheShow) {
  Show(2, 3, 5);
  EXPECT_TRUE(Shown());
  // The model is filled before the scene loads: the presenter starts at 2/5, the activation
  // request puts it there again, the end of the show counts up.
  EXPECT_EQ(ViewCalls(), (Journal{"bar 2/5", "bar 2/5", "count 2->3/5"}));
  EXPECT_EQ(view->header, "Win 5 games");
  EXPECT_EQ(view->icon, "icon");
  EXPECT_FALSE(view->checkmark);
}

TEST_F(TaskProgressTest, TheTimerHidesThePopupAndANewShowingRestartsIt) {
  Show(0, 1, 5);
  clock.Advance(engine::Seconds(1.5));
  EXPECT_TRUE(Shown());
  Show(1, 2, 5, "Play 5 games");  // a second message while shown
  EXPECT_EQ(view->header, "Play 5 games");
  clock.Advance(engine::Seconds(1.0));  // the first timer would have ended here
  EXPECT_TRUE(Shown());
  clock.Advance(engine::Seconds(1.1));
  EXPECT_FALSE(Shown());
}

TEST_F(TaskProgressTest, TheCloseButtonHidesAtOnceAndTheLateTimerChangesNothing) {
  Show(0, 1, 5);
  view->delegate->OnClosePressed();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
  clock.Advance(engine::Seconds(3));  // the timer's close asks a hidden popup to hide
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Entries("activated").size() == 1);
}

TEST(ProgressFractionTest, ClampedAndNeverDividedByZero) {
  struct Row {
    double value, total, fraction;
  };
  const Row rows[] = {{2, 5, 0.4}, {3, 5, 0.6}, {6, 5, 1.0}, {-1, 5, 0.0},
                      {3, 0, 0.0}, {0, 0, 0.0}, {2, -4, 0.0}};
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(ProgressFraction(row.value, row.total), row.fraction)
        << row.value << "/" << row.total;
  }
}

}  // namespace
}  // namespace core::task_progress
