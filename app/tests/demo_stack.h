#pragma once
// The demo's two scenes loaded into a main window, driven by hand with a virtual clock.

#include <memory>

#include "demo/demo_scenes.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/frame_input.h"
#include "engine/scene/scene_engine.h"
#include "engine_backend/main_window.h"
#include "kit/ui/testing/view_harness.h"

namespace app::testing {

struct DemoStack {
  DemoStack() {
    kit::ui::testing::EnsureApplication();
    demo::RegisterDemoScenes(registry);
    window = std::make_unique<MainWindow>();
    scenes = std::make_unique<engine::SceneEngine>(loop, registry, &services, &window->Host());
    services.BindInstance(engine::NonOwning(input));
    services.BindInstance(engine::NonOwning(*scenes));
    services.Start();
    scenes->LoadSceneAsync(demo::kTableScene);
    scenes->LoadSceneAsync(demo::kPopupScene);
    clock.Frame();
  }
  ~DemoStack() {
    scenes.reset();  // scenes go before the window that hosts their views
    window.reset();
  }
  engine::ISceneView& View(std::string_view scene) { return *scenes->Find(scene)->View(); }

  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::FrameInput input{loop};
  engine::SceneRegistry registry;
  engine::Container services{&loop};
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<engine::SceneEngine> scenes;
};

}  // namespace app::testing
