// The client program: the Qt engine backend around the engine layer.

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "demo/demo_scenes.h"
#include "engine/container.h"
#include "engine/engine_log_hook.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/device_id.h"
#include "engine/host/frame_input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "engine_backend/application_state_bridge.h"
#include "engine_backend/back_key_filter.h"
#include "engine_backend/data_folder.h"
#include "engine_backend/frame_driver.h"
#include "engine_backend/main_window.h"
#include "engine_backend/qt_system_info.h"
#include "engine_backend/qt_url_opener.h"
#include "engine_backend/quit_on_signals.h"

namespace {

void EngineLogToChannel(engine::EngineLogSeverity severity, std::string_view message) {
  const auto log = engine::Log::Channel(engine::log_channels::kEngine);
  log.Write(severity == engine::EngineLogSeverity::kError ? engine::LogLevel::kError
                                                          : engine::LogLevel::kWarning,
            message);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("tessoria");
  QApplication::setApplicationDisplayName("Tessoria");

  QCommandLineParser parser;
  parser.setApplicationDescription("Tessoria, the domino client");
  parser.addHelpOption();
  const QCommandLineOption data_dir_option(
      "data-dir", "Keep preferences, logs and caches in <folder> (default: the XDG data folder).",
      "folder");
  parser.addOption(data_dir_option);
  parser.process(application);

  QString error;
  const auto data_folder = app::ResolveDataFolder(parser.value(data_dir_option), &error);
  if (!data_folder) {
    std::fprintf(stderr, "tessoria: %s\n", qPrintable(error));
    return 1;
  }
  engine::Log::Configure({.file = *data_folder / "logs" / "client.log"});
  engine::SetEngineLogHook(&EngineLogToChannel);
  const auto log = engine::Log::Channel(engine::log_channels::kApp);
  log.Info("Data folder: {}", data_folder->string());

  engine::Preferences preferences(*data_folder / "preferences.json");
  engine::FrameLoop loop;
  engine::FrameInput input(loop);
  engine::ApplicationEvents application_events;
  app::QtSystemInfo system_info(QLocale::system(), engine::LoadOrCreateDeviceId(preferences));
  app::QtUrlOpener url_opener;
  log.Info("System language: {}", system_info.SystemLanguage());

  app::MainWindow window;
  app::BackKeyFilter back_key(window, input);
  app::ApplicationStateBridge state_bridge(window, application_events);

  // The engine's services, seen by every scene's container through its parents.
  engine::Container services(&loop);
  services.BindInstance(engine::NonOwning(preferences));
  services.BindInstance(engine::NonOwning(input));
  services.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
      engine::NonOwning(application_events));
  services.Bind<engine::ISystemInfo, app::QtSystemInfo>().FromInstance(
      engine::NonOwning(system_info));
  services.Bind<core::IUrlOpener, app::QtUrlOpener>().FromInstance(engine::NonOwning(url_opener));

  engine::SceneRegistry registry;
  app::demo::RegisterDemoScenes(registry);
  auto scenes = std::make_unique<engine::SceneEngine>(loop, registry, &services, &window.Host());
  services.BindInstance(engine::NonOwning(*scenes));
  services.Start();

  scenes->LoadSceneAsync(app::demo::kTableScene);
  scenes->LoadSceneAsync(app::demo::kPopupScene);

  app::QuitOnSignals quit_on_signals;
  app::FrameDriver driver(loop);
  window.show();
  state_bridge.ReportNow();
  driver.Start();
  const int status = application.exec();

  driver.Stop();
  scenes.reset();  // every scene down while the window still hosts their views
  services.Dispose();
  if (!preferences.Save()) log.Error("The preferences could not be saved at exit");
  engine::Log::Flush();
  return status;
}
