#pragma once
// The running client, composed once for the program and for the tests that drive the whole
// client: the engine's services (preferences in the data folder, frame loop, tweens, input,
// application events, system info, URL opener, frame driver), the main window with its back key
// and application-state bridges, the client's scenes and the scene engine, and the process-wide
// real-time client serviced on every frame and told of pause and quit.
//
// Main thread, with a QApplication alive. The program starts the frame driver and runs Qt's
// event loop; a test leaves the driver stopped and ticks Loop() itself (a virtual clock).
// Logging and the real-time library's log sink are the program's, set before this is built.

#include <QLocale>
#include <filesystem>
#include <memory>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/application_state_bridge.h"
#include "engine_backend/back_key_filter.h"
#include "engine_backend/frame_driver.h"
#include "engine_backend/main_window.h"
#include "engine_backend/qt_system_info.h"
#include "engine_backend/qt_url_opener.h"
#include "root/client_options.h"

namespace app::root {

struct ClientRuntimeOptions {
  std::filesystem::path data_folder;
  QLocale locale = QLocale::system();
  ClientAddresses addresses;
  // The debug tools' overlay (the program carries them; the release build leaves them out).
  bool debug_tools = true;
};

class ClientRuntime {
 public:
  explicit ClientRuntime(ClientRuntimeOptions options);
  // Every scene down while the window still hosts their views, then the services, then the
  // preferences saved.
  ~ClientRuntime();
  ClientRuntime(const ClientRuntime&) = delete;
  ClientRuntime& operator=(const ClientRuntime&) = delete;

  // Loads the boot scene (which loads "Root" and shows the login) and shows the window.
  void Start();

  engine::FrameLoop& Loop() { return loop_; }
  engine::SceneEngine& Scenes() { return *scenes_; }
  MainWindow& Window() { return window_; }
  FrameDriver& Driver() { return driver_; }
  engine::Preferences& Preferences() { return preferences_; }
  engine::ApplicationEvents& Events() { return events_; }

 private:
  engine::Preferences preferences_;
  engine::FrameLoop loop_;
  engine::CompositeDisposable hooks_;
  engine::TweenManager tweens_{loop_};
  engine::FrameInput input_{loop_};
  engine::ApplicationEvents events_;
  QtSystemInfo system_info_;
  QtUrlOpener url_opener_;
  FrameDriver driver_{loop_};
  MainWindow window_;
  BackKeyFilter back_key_{window_, input_};
  ApplicationStateBridge state_bridge_{window_, events_};
  engine::Container services_{&loop_};
  engine::SceneRegistry registry_;
  std::unique_ptr<engine::SceneEngine> scenes_;
};

}  // namespace app::root
