/*
 * Checks what InstallSceneSetup gives a scene: the camera for its canvas, an activity that answers
 * show and hide requests for that scene by name, and a cancellation scope that ends with the
 * scene. The scenes are described in the registry and driven through the controller, and the tests
 * read the result from the fake view and the journal. The cancellation source is also tested
 * alone.
 */
#include <gtest/gtest.h>

#include "core/scenes/fade_out_activity.h"
#include "core/scenes/scoped_cancellation_source.h"
#include "core/testing/scene_flow_fixture.h"

namespace core {
namespace {

using testing_support::FakeView;
using testing_support::Journal;
using testing_support::SceneFlowFixture;

// Keeps the reference width of the camera it was given; a width other than 0 shows that the setup
// assigned one.
struct CameraCanvas final : ICanvas {
  void SetEnabled(bool value) override { enabled = value; }
  bool IsEnabled() const override { return enabled; }
  void SetWorldCamera(const GlobalCamera& camera) override { width = camera.ReferenceWidth(); }
  bool enabled = true;
  int width = 0;
};

class SceneSetupTest : public ::testing::Test, public SceneFlowFixture {
 protected:
  // A scene that fades its root view, as the login and most screens do.
  void AddFadingScene(const std::string& name) {
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) { return std::make_unique<FakeView>(); };
    // Runs when the scene is loaded, not when it is added, so views and canvases have no entry for
    // the scene before that.
    description.installers.push_back([this](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      // The cast holds because the root_view factory above makes a FakeView.
      auto* view = static_cast<FakeView*>(scene.View());
      // A plain pointer to a view that was handed over as a unique_ptr, so it must not be used
      // once the scene is unloaded.
      views[scene.Name()] = view;
      auto canvas = std::make_shared<CameraCanvas>();
      canvases[scene.Name()] = canvas;
      // The fade works on the scene's own view; the camera canvas is a separate object that takes
      // no part in the fade.
      auto fade = scene.AddBehaviour<FadeOutActivity>(
          tweens, std::vector<std::shared_ptr<ICanvas>>{std::make_shared<SceneViewCanvas>(*view)},
          std::make_shared<SceneViewCanvasGroup>(*view));
      InstallSceneSetup(container, {canvas, fade, {}});
    });
    registry.Replace(name, std::move(description));
  }

  std::map<std::string, FakeView*> views;
  std::map<std::string, std::shared_ptr<CameraCanvas>> canvases;
};

// An immediate hide reports twice, at once and when its zero-length fade ends. The opacity is
// therefore 0 after the first frame, the view is switched off after the second, and the journal
// has two equal entries. The controller has to bear the second report without changing its list of
// active scenes.
TEST_F(SceneSetupTest, APreloadedSceneIsHiddenAtOnceAndItsRepeatedReportChangesNothing) {
  AddFadingScene("SystemMessage_Popup");
  Controller().LoadAndDeactivate("SystemMessage_Popup", true);
  clock.Frame();
  FakeView& view = *views.at("SystemMessage_Popup");
  EXPECT_EQ(view.opacity, 0.0);
  EXPECT_FALSE(view.interactive);
  clock.Frame();
  EXPECT_FALSE(view.visible);
  EXPECT_EQ(Entries("deactivated"),
            (Journal{"deactivated SystemMessage_Popup", "deactivated SystemMessage_Popup"}));
  EXPECT_TRUE(Controller().GetActiveScenes().empty());
  EXPECT_EQ(canvases.at("SystemMessage_Popup")->width, 1280);  // the camera was assigned

  // The scene is already loaded, so it is shown at once and the view taken above is still the
  // right one.
  Controller().LoadAndActivate("SystemMessage_Popup");
  EXPECT_TRUE(view.visible);
  clock.Frames(3);  // 0.05 s
  EXPECT_EQ(view.opacity, 1.0);
  EXPECT_TRUE(view.interactive);
  EXPECT_TRUE(Controller().IsActive("SystemMessage_Popup"));
}

// Both scenes are set up alike, so a request that reached the wrong one would show in the opacity
// or visibility here.
TEST_F(SceneSetupTest, OnlyTheNamedSceneAnswersAndItsScopeEndsWithIt) {
  AddFadingScene("Shop");
  AddFadingScene("Mail");
  Controller().LoadAndActivate("Shop");
  Controller().LoadAndDeactivate("Mail", true);
  clock.Frames(5);
  EXPECT_EQ(views.at("Shop")->opacity, 1.0);
  EXPECT_FALSE(views.at("Mail")->visible);
  auto& scope = *scenes->Find("Shop")->GetContainer().Resolve<SceneScopeCancellationSource>();
  // Taken before the unload, because the source is reached through the scene's container; the
  // token is still read after the scene has gone.
  const engine::CancellationToken token = scope.Token();
  EXPECT_FALSE(token.IsCancelled());
  Controller().Unload("Shop");
  clock.Frame();
  EXPECT_TRUE(token.IsCancelled());
}

// Initialize starts a new scope and cancels the token of the one before, so work from an earlier
// scope cannot run on into the next. Dispose may be called twice.
TEST(ScopedCancellationSourceTest, EachRenewalCancelsTheTokenBefore) {
  ScopedCancellationSource scope;
  EXPECT_FALSE(scope.IsAlive());
  EXPECT_TRUE(scope.Token().IsCancelled());  // no scope: work started now ends at once
  scope.Initialize();
  const engine::CancellationToken first = scope.Token();
  scope.Initialize();
  EXPECT_TRUE(first.IsCancelled());
  EXPECT_FALSE(scope.IsCancellationRequested());
  scope.Dispose();
  scope.Dispose();
  EXPECT_FALSE(scope.IsAlive());
}

}  // namespace
}  // namespace core
