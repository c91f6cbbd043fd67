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
#include <optional>
#include <string>

#include "engine/disposable.h"
#include "engine_backend/application_state_bridge.h"
#include "engine_backend/back_key_filter.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "platform_stand_ins/desktop_links.h"
#include "root/client_options.h"
#include "root/engine_host.h"

namespace app::root {

struct ClientRuntimeOptions {
  std::filesystem::path data_folder;
  QLocale locale = QLocale::system();
  // Hands an address to the system (QDesktopServices by default); tests record it instead.
  QtUrlOpener::Open open_url;
  ClientAddresses addresses;
  // The debug tools' overlay (the program carries them; the release build leaves them out).
  bool debug_tools = true;
  // --push and --link at start.
  std::optional<std::string> push_json;
  std::optional<std::string> start_link;
  // --adverts: the desktop advert networks' fill and failures (null: adverts declined without
  // asking).
  std::shared_ptr<stand_ins::DesktopAdvertSettings> adverts;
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

  engine::FrameLoop& Loop() { return host_.Loop(); }
  engine::SceneEngine& Scenes() { return host_.Scenes(); }
  MainWindow& Window() { return host_.Window(); }
  FrameDriver& Driver() { return host_.Driver(); }
  engine::Preferences& Preferences() { return host_.Preferences(); }
  engine::ApplicationEvents& Events() { return host_.Events(); }

 private:
  // Before the host: the link service outlives the containers that use it.
  std::shared_ptr<stand_ins::DesktopLinkService> links_ =
      std::make_shared<stand_ins::DesktopLinkService>();
  std::unique_ptr<stand_ins::LinkHandOverServer> link_hand_over_;
  EngineHost host_;
  engine::CompositeDisposable hooks_;
  BackKeyFilter back_key_{host_.Window(), host_.Input()};
  ApplicationStateBridge state_bridge_{host_.Window(), host_.Events()};
};

}  // namespace app::root
