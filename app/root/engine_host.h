#pragma once
// The engine's services in the main window, as every client composition needs them: the
// preferences, the frame loop, tweens, input, application events, system info, the URL opener
// and the frame driver, bound in one container that every scene's container sees through its
// parents, and the scene engine over a registry the owner fills first. The program's client
// runtime is built on it, and so are the tests that start a chosen set of the client's scenes.
//
// Main thread, with a QApplication alive. Nothing here drives frames: the program starts the
// driver, a test ticks Loop() with a virtual clock.

#include <QLocale>
#include <filesystem>
#include <memory>

#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/frame_driver.h"
#include "engine_backend/main_window.h"
#include "engine_backend/qt_system_info.h"
#include "engine_backend/qt_url_opener.h"

namespace app::root {

struct EngineHostOptions {
  std::filesystem::path preferences_file;
  QLocale locale = QLocale::system();
  QtUrlOpener::Open open_url;  // empty: the system's
};

class EngineHost {
 public:
  // The device id is read from the preferences, or made and kept there.
  explicit EngineHost(EngineHostOptions options);
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  // Filled before Start().
  engine::SceneRegistry& Registry() { return registry_; }
  // Builds the scene engine over the registry and starts the services. Once.
  void Start();
  // Every scene down while the window still hosts their views, then the services. Also done
  // by the destructor; a second call does nothing.
  void Stop();

  engine::FrameLoop& Loop() { return loop_; }
  engine::SceneEngine& Scenes() { return *scenes_; }
  MainWindow& Window() { return window_; }
  FrameDriver& Driver() { return driver_; }
  engine::Preferences& Preferences() { return preferences_; }
  engine::ApplicationEvents& Events() { return events_; }
  engine::FrameInput& Input() { return input_; }
  const QtSystemInfo& SystemInfo() const { return system_info_; }

 private:
  engine::Preferences preferences_;
  engine::FrameLoop loop_;
  engine::TweenManager tweens_{loop_};
  engine::FrameInput input_{loop_};
  engine::ApplicationEvents events_;
  QtSystemInfo system_info_;
  QtUrlOpener url_opener_;
  FrameDriver driver_{loop_};
  MainWindow window_;
  engine::Container services_{&loop_};
  engine::SceneRegistry registry_;
  std::unique_ptr<engine::SceneEngine> scenes_;
  bool stopped_ = false;
};

}  // namespace app::root
