/*
 * Checks how scene layers stack, resize and take clicks in the main window, and how Escape reaches
 * the scenes as the back key. Three tests drive the demo's table and popup scenes, while the one
 * on children-only layers builds two small scenes of its own. Clicks and keys go to the native
 * window, so Qt's own dispatch decides which widget receives them. Each test renders the window at
 * a known size before sending input, and steps the virtual clock for scene changes and back
 * presses to take effect.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "demo_stack.h"
#include "engine_backend/back_key_filter.h"
#include "engine_backend/qt_scene_view.h"
#include "engine_backend/scene_host_widget.h"

namespace app {
namespace {

using kit::ui::testing::Render;

// string_view does not convert to string implicitly; the range constructor makes each string
// explicitly, so the result compares directly with LayerNames().
std::vector<std::string> Names(std::initializer_list<std::string_view> names) {
  return {names.begin(), names.end()};
}

// Takes window coordinates. Sending the click to the button itself would bypass the layers above
// it, and those are what the tests are about.
void ClickAt(QWidget& window, QPoint at) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
}

TEST(SceneHost, LayersStackInLoadOrderAndRaiseBringsOneUp) {
  testing::DemoStack stack;
  Render(*stack.window, {1280, 720});
  auto& host = stack.window->Host();
  EXPECT_EQ(host.LayerNames(), Names({demo::kTableScene, demo::kPopupScene}));
  // Names run from the bottom layer to the top, so raising the table moves it from first to last.
  stack.View(demo::kTableScene).Raise();
  EXPECT_EQ(host.LayerNames(), Names({demo::kPopupScene, demo::kTableScene}));

  stack.scenes->UnloadSceneAsync(demo::kPopupScene);
  // The unload is asynchronous; the layer is checked only after a frame has run.
  stack.clock.Frame();
  EXPECT_EQ(host.LayerNames(), Names({demo::kTableScene}));
  // Layers follow the window's size.
  Render(*stack.window, {960, 720});
  EXPECT_EQ(stack.window->findChild<QWidget*>(QString(demo::kTableScene.data()))->size(),
            host.size());
}

TEST(SceneHost, OnlyAShownInteractiveLayerTakesClicks) {
  testing::DemoStack stack;
  Render(*stack.window, {1280, 720});
  auto* open = stack.window->findChild<QPushButton*>("OpenPopup");
  ASSERT_NE(open, nullptr);
  int opened = 0;
  QObject::connect(open, &QPushButton::clicked, [&] { ++opened; });
  // Worked out once and used for all four clicks, so only the popup's state differs between them.
  const QPoint at = open->mapTo(stack.window.get(), open->rect().center());
  engine::ISceneView& popup = stack.View(demo::kPopupScene);

  ClickAt(*stack.window, at);  // the popup is hidden: the table's button takes it
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(popup.IsVisible());  // the demo's button shows the popup

  ClickAt(*stack.window, at);  // the shown popup covers the window
  EXPECT_EQ(opened, 1);

  popup.SetInteractive(false);  // shown but taking no input: clicks go through
  ClickAt(*stack.window, at);
  EXPECT_EQ(opened, 2);

  // Input is turned back on before hiding, so the last click shows that hiding alone lets clicks
  // through.
  popup.SetInteractive(true);
  popup.Hide();
  ClickAt(*stack.window, at);
  EXPECT_EQ(opened, 3);
}

TEST(SceneHost, AChildrenOnlyLayerLetsClicksThroughItsEmptyArea) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::VirtualClock clock(loop);
  engine::SceneRegistry registry;
  int below_clicks = 0;
  int bar_clicks = 0;
  // Builds a scene whose root holds one fixed-size button in a corner and is otherwise empty. The
  // inner lambda copies its captures because it runs later, when the scene loads; the counters are
  // passed as pointers so that clicks reach the test's own variables.
  auto button_layer = [](const char* name, int* clicks, Qt::Alignment where, LayerInput input) {
    return engine::SceneDescription{.root_view = [=](engine::Scene&) {
      auto root = std::make_unique<QWidget>();
      auto* layout = new QVBoxLayout(root.get());
      auto* button = new QPushButton(name, root.get());
      button->setObjectName(name);
      button->setFixedSize(200, 80);
      QObject::connect(button, &QPushButton::clicked, [clicks] { ++*clicks; });
      layout->addWidget(button, 0, where);
      return std::make_unique<QtSceneView>(std::move(root), input);
    }};
  };
  registry.Register("Screen",
                    button_layer("ScreenButton", &below_clicks, Qt::AlignRight | Qt::AlignBottom,
                                 LayerInput::kWholeLayer));
  registry.Register("Bars", button_layer("BarButton", &bar_clicks, Qt::AlignLeft | Qt::AlignTop,
                                         LayerInput::kChildrenOnly));
  MainWindow window;
  {
    // The inner scope ends the engine, and the scenes with it, before the window that hosts them.
    engine::SceneEngine scenes(loop, registry, nullptr, &window.Host());
    scenes.LoadSceneAsync("Screen");
    // Loaded second, so it lies above the screen and its empty area covers ScreenButton in the
    // opposite corner.
    scenes.LoadSceneAsync("Bars");
    clock.Frame();
    Render(window, {1280, 720});
    for (const char* name : {"ScreenButton", "BarButton"}) {
      auto* button = window.findChild<QPushButton*>(name);
      ClickAt(window, button->mapTo(&window, button->rect().center()));
    }
    EXPECT_EQ(below_clicks, 1);  // under the bars' layer, outside its children
    EXPECT_EQ(bar_clicks, 1);
  }
}

TEST(BackKey, EscapeIsTheBackKeyOfTheNextFrame) {
  testing::DemoStack stack;
  BackKeyFilter filter(*stack.window, stack.input);
  Render(*stack.window, {1280, 720});
  engine::ISceneView& popup = stack.View(demo::kPopupScene);
  popup.Show();
  int seen = 0;
  // Counts the frames that see the press, not the presses: a press that lasted two frames would
  // give 2.
  auto watch = stack.loop.Add([&](const engine::FrameTime&) {
    if (stack.input.BackPressedThisFrame()) ++seen;
  });

  QTest::keyClick(stack.window->windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(popup.IsVisible());  // nothing happens until the next frame
  // Three frames with a count of 1 show that the press is seen in one frame and then cleared.
  stack.clock.Frames(3);
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(popup.IsVisible());  // the demo popup closes on the back key

  // Another key must leave the count at 1, so the filter does not turn every key into the back
  // key.
  QTest::keyClick(stack.window->windowHandle(), Qt::Key_A);
  stack.clock.Frame();
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace app
