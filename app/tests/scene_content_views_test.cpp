// The "PointerHelper" and "Debugs" scenes built by the scene engine with the widgets of this
// library, in a window with a tagged button: the hint taps on it when a feature asks and
// disappears when it says stop; the overlay's buttons reach the project-wide services.

#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <string>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/effect_signals.h"
#include "core/log/debug.h"
#include "core/signals/app_signals.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_host.h"
#include "engine/tween/tween_manager.h"
#include "kit/debug_tools/debugs_installer.h"
#include "kit/debug_tools/model_dumper.h"
#include "kit/pointer_hint/pointer_helper_installer.h"
#include "kit/ui/pointer_hint/widget_tag_locator.h"
#include "kit/ui/testing/view_harness.h"
#include "root/debug_scene.h"
#include "root/pointer_helper_scene.h"

namespace app::root {
using kit::ui::DebugPanelWidget;
using kit::ui::PointerHelperWidget;
using kit::ui::WidgetTagLocator;
namespace testing = kit::ui::testing;
namespace {

using testing::ColourShare;
using testing::Render;
using testing::SaveScreenshot;

// The tests take this colour as the sign of the hint: no pixel of it in the window means no hint
// is drawn. Nothing else in the window may be painted in it.
const QColor kSkin(255, 214, 170);

// A scene's root widget as a layer over the whole test window.
class WidgetView final : public engine::ISceneView {
 public:
  explicit WidgetView(std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {}
  void Show() override { widget_->show(); }
  void Hide() override { widget_->hide(); }
  // Asks isHidden() rather than isVisible(), because isVisible() is also false while a parent is
  // not shown. The answer thus depends on Show and Hide alone, not on the window's state.
  bool IsVisible() const override { return !widget_->isHidden(); }
  // Input and opacity requests are dropped and the getters give fixed answers, so fades and input
  // blocking can't be tested through this view.
  void SetInteractive(bool) override {}
  bool IsInteractive() const override { return true; }
  void SetOpacity(double) override {}
  double Opacity() const override { return 1.0; }
  void Raise() override { widget_->raise(); }
  QWidget& Widget() const { return *widget_; }

 private:
  std::unique_ptr<QWidget> widget_;
};

class WindowHost final : public engine::ISceneHost {
 public:
  explicit WindowHost(QWidget& window) : window_(window) {}
  // The cast holds because both scenes registered below build a WidgetView. Qt hides a widget when
  // its parent changes, so show() has to come after setParent(). The geometry is taken once and
  // does not follow a later resize of the window.
  void Attach(std::string_view, engine::ISceneView& view) override {
    QWidget& widget = static_cast<WidgetView&>(view).Widget();
    widget.setParent(&window_);
    widget.setGeometry(window_.rect());
    widget.show();
  }
  // While attached, the widget has two owners: its view and, as Qt parent, the window. Clearing
  // the parent leaves it to the view alone, so the window can't delete it as well.
  void Detach(std::string_view, engine::ISceneView& view) override {
    static_cast<WidgetView&>(view).Widget().setParent(nullptr);
  }

 private:
  QWidget& window_;
};

// Holds the theme as a plain value that the test reads directly. It starts at White, so the first
// switch has to give Black.
class FlippingThemes final : public core::theming::IThemeManager {
 public:
  core::theming::Theme GetCurrentTheme() override { return theme; }
  void SetTheme(core::theming::Theme t, bool) override { theme = t; }
  core::theming::Theme theme = core::theming::Theme::White;
};

// Member order matters here: the application comes before the window, the loop before the clock,
// tweens and container that use it, and the scene engine last, since it is built from the loop,
// registry, container and host.
class SceneContentTest : public ::testing::Test {
 protected:
  SceneContentTest() {
    window_.resize(1280, 720);
    button_ = new QPushButton("Collection box", &window_);
    button_->setGeometry(900, 500, 200, 70);
    // Ties the button to the target that the fired signal names; the hint finds its place through
    // this tag, not through coordinates.
    kit::ui::SetWidgetTag(*button_, core::AnimatePointerHelperSignal::CollectionBox);

    // The container gets a non-owning handle, which works because tweens_ is declared before
    // project_ and so is destroyed after it.
    project_.BindInstance(engine::NonOwning(tweens_));
    project_.Bind<core::ICommandExecutor, core::CommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(std::make_shared<core::ExecutionGuard>()));
    project_.Bind<core::theming::IThemeManager, FlippingThemes>().FromInstance(
        engine::NonOwning(themes_));
    project_.DeclareSignal<core::AnimatePointerHelperSignal>();
    project_.DeclareSignal<core::DisposePointerHelperSignal>();
    project_.DeclareSignal<core::AppStartSignal>({.may_have_no_subscriber = true});
    // Bound in the project, unlike the pointer helper's installer, which goes with its scene. That
    // is why the test can resolve the ModelDumper from project_.
    core::debug_tools::DebugsInstaller::InstallBindings(project_);
    project_.Start();

    registry_.Register("PointerHelper",
                       {[](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
                          return std::make_unique<WidgetView>(MakePointerHelperSceneWidget(scene));
                        },
                        {&core::pointer_hint::PointerHelperInstaller::InstallBindings}});
    registry_.Register("Debugs", {[](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
                         return std::make_unique<WidgetView>(MakeDebugSceneWidget(scene));
                       }});
  }
  // The scenes and their widgets go while the window, host and container they use still exist.
  ~SceneContentTest() override { scenes_.reset(); }

  // Loading finishes as frames run, and no frame passes by itself under the virtual clock, so it
  // is stepped by hand before the check.
  void Load(std::string_view name) {
    scenes_->LoadSceneAsync(name);
    clock_.Frames(2);
    ASSERT_TRUE(scenes_->IsLoaded(name));
  }

  struct Application {
    Application() { testing::EnsureApplication(); }
  } application_;
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  FlippingThemes themes_;
  QWidget window_;
  QPushButton* button_;
  engine::SceneRegistry registry_;
  engine::Container project_{&loop_};
  WindowHost host_{window_};
  std::unique_ptr<engine::SceneEngine> scenes_ =
      std::make_unique<engine::SceneEngine>(loop_, registry_, &project_, &host_);
};

TEST_F(SceneContentTest, PointerHelperSceneTapsOnTheTaggedButtonUntilToldToStop) {
  Load("PointerHelper");
  // The baseline: with the scene loaded but no request made, the colour is absent, so finding it
  // later can only come from the hint.
  EXPECT_EQ(ColourShare(Render(window_, {1280, 720}), kSkin, 6), 0.0);

  project_.Signals().Fire(core::AnimatePointerHelperSignal::CollectionBoxPointerHelper());
  // 3.5 seconds is the three-second wait plus half a second into the tap.
  clock_.Advance(engine::Seconds(3.5));  // the first tap starts three seconds after the request
  const QImage tap = Render(window_, {1280, 720});
  EXPECT_FALSE(SaveScreenshot(tap, "pointer_helper_scene", "desktop_1280x720").empty());
  // The crop spans x 850 to 1150 and y 430 to 680, around the button at 900 to 1100 and 500 to
  // 570, so a hint drawn elsewhere does not count. A share of 0.005 of its 75,000 pixels is 375.
  EXPECT_GT(ColourShare(tap.copy(QRect(850, 430, 300, 250)), kSkin, 6), 0.005);

  project_.Signals().Fire<core::DisposePointerHelperSignal>();
  clock_.Advance(engine::Seconds(4.0));
  EXPECT_EQ(ColourShare(Render(window_, {1280, 720}), kSkin, 6), 0.0);
  int clicks = 0;
  QObject::connect(button_, &QPushButton::clicked, [&clicks] { ++clicks; });
  // click() works without a mouse position but does nothing on a disabled button, so one count
  // shows that the hint left the button enabled.
  button_->click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneContentTest, DebugSceneButtonsReachTheModelsAndTheTheme) {
  Load("Debugs");
  // Both casts rely on the registration above: the view is a WidgetView around the widget that
  // MakeDebugSceneWidget returns.
  auto& panel = static_cast<DebugPanelWidget&>(
      static_cast<WidgetView*>(scenes_->Find("Debugs")->View())->Widget());
  EXPECT_FALSE(panel.IsContentEnabled());
  panel.SetContentEnabled(true);
  // A separate instance from themes_, registered only to have something to dump. The expected log
  // line joins the name given here with the object's class name.
  project_.Resolve<core::debug_tools::ModelDumper>()->Register("Themes",
                                                               std::make_shared<FlippingThemes>());
  // Created before the click, so that the dump's line falls within the capture.
  core::DebugCapture log;
  panel.DumpButton().click();
  EXPECT_EQ(log.Count(core::LogLevel::Info, "Model Themes: FlippingThemes"), 1u);
  // The panel switches the theme through the project's binding, which points at themes_: White to
  // Black, then back to White on the second click.
  panel.ThemeButton().click();
  EXPECT_EQ(themes_.theme, core::theming::Theme::Black);
  panel.ThemeButton().click();
  EXPECT_EQ(themes_.theme, core::theming::Theme::White);
}

}  // namespace
}  // namespace app::root
