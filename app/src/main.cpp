// The client program: the Qt engine backend around the engine layer, and the client's scenes
// from the boot scene on.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/client_info.h"
#include "core/settings/frame_rate_settings.h"
#include "core/startup/main_settings.h"
#include "core/startup/root_loader.h"
#include "core/storage/disk_storage.h"
#include "core/utils/number_text.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/device_id.h"
#include "engine/host/frame_input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/application_state_bridge.h"
#include "engine_backend/back_key_filter.h"
#include "engine_backend/data_folder.h"
#include "engine_backend/frame_driver.h"
#include "engine_backend/main_window.h"
#include "engine_backend/qt_system_info.h"
#include "engine_backend/qt_url_opener.h"
#include "engine_backend/quit_on_signals.h"
#include "ostrin/log.h"
#include "ostrin/ostrin_network.h"
#include "root/client_scenes.h"

namespace {

// The real-time library's lines, from any of its threads, on the "realtime" channel.
void WriteRealtimeLogLine(ostrin::LogLevel level, std::string_view line) {
  static const auto log = engine::Log::Channel(engine::log_channels::kRealtime);
  switch (level) {
    case ostrin::LogLevel::Info:
      log.Write(engine::LogLevel::kInfo, line);
      return;
    case ostrin::LogLevel::Warning:
      log.Write(engine::LogLevel::kWarning, line);
      return;
    case ostrin::LogLevel::Error:
    case ostrin::LogLevel::Exception:
      log.Write(engine::LogLevel::kError, line);
      return;
  }
}

// The settings file built into the program.
core::MainSettings ReadMainSettings(const engine::Logger& log) {
  QFile file(":/settings/main_settings.json");
  if (!file.open(QIODevice::ReadOnly)) {
    log.Warn("The main settings are missing: using the built-in values");
    return core::MainSettings();
  }
  const QByteArray text = file.readAll();
  std::vector<std::string> problems;
  core::MainSettings settings =
      core::MainSettings::FromJson(std::string_view(text.constData(), text.size()), &problems);
  for (const auto& problem : problems) log.Warn("Main settings: {}", problem);
  return settings;
}

// "English" or "Russian" (any case), as the system language the client should see.
std::optional<QLocale> LanguageLocale(const QString& language) {
  if (language.compare("English", Qt::CaseInsensitive) == 0) return QLocale(QLocale::English);
  if (language.compare("Russian", Qt::CaseInsensitive) == 0) return QLocale(QLocale::Russian);
  return std::nullopt;
}

int Refuse(const QString& message) {
  std::fprintf(stderr, "tessoria: %s\n", qPrintable(message));
  return 1;
}

// Whether Qt's windowing will find a display. An explicit platform (QT_QPA_PLATFORM or Qt's own
// -platform argument: offscreen, wayland, ...) is taken as it stands.
bool HasDisplay(int argc, char** argv) {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-platform") return true;
  }
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Tessoria, the domino client.\n"
      "Without a display, run it with QT_QPA_PLATFORM=offscreen.");
  parser.addHelpOption();
  const QCommandLineOption data_dir_option(
      "data-dir", "Keep preferences, logs and caches in <folder> (default: the XDG data folder).",
      "folder");
  parser.addOption(data_dir_option);
  const QCommandLineOption server_option(
      "server", "The real-time master server as <host:port> (default 127.0.0.1:4530).", "address");
  parser.addOption(server_option);
  const QCommandLineOption web_service_option("web-service",
                                              "The web service as <http(s)://host[:port]>.", "url");
  parser.addOption(web_service_option);
  const QCommandLineOption language_option(
      "language", "Use <English|Russian> instead of the system language.", "language");
  parser.addOption(language_option);
  {
    // The options are read before any window system is opened, so --help and option errors
    // work without a display.
    // Qt's own -platform <name> is left to QApplication.
    QCoreApplication options_only(argc, argv);
    QCoreApplication::setApplicationName("tessoria");
    QStringList arguments = QCoreApplication::arguments();
    const auto platform = arguments.indexOf("-platform");
    if (platform > 0)
      arguments.remove(platform, std::min<qsizetype>(2, arguments.size() - platform));
    parser.process(arguments);
  }
  if (!HasDisplay(argc, argv)) {
    return Refuse(
        "no display: set DISPLAY or WAYLAND_DISPLAY, or run headless with "
        "QT_QPA_PLATFORM=offscreen");
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName("tessoria");
  QApplication::setApplicationDisplayName("Tessoria");

  app::root::ClientOptions client;
  if (parser.isSet(server_option)) {
    auto addresses =
        app::root::WithServer(client.addresses, parser.value(server_option).toStdString());
    if (!addresses) return Refuse("--server wants <host:port>, not " + parser.value(server_option));
    client.addresses = *addresses;
  }
  if (parser.isSet(web_service_option)) {
    auto addresses =
        app::root::WithWebService(client.addresses, parser.value(web_service_option).toStdString());
    if (!addresses) {
      return Refuse("--web-service wants an http or https address without a path, not " +
                    parser.value(web_service_option));
    }
    client.addresses = *addresses;
  }
  QLocale locale = QLocale::system();
  if (parser.isSet(language_option)) {
    auto chosen = LanguageLocale(parser.value(language_option));
    if (!chosen)
      return Refuse("--language is English or Russian, not " + parser.value(language_option));
    locale = *chosen;
  }

  QString error;
  const auto data_folder = app::ResolveDataFolder(parser.value(data_dir_option), &error);
  if (!data_folder) {
    std::fprintf(stderr, "tessoria: %s\n", qPrintable(error));
    return 1;
  }
  engine::Log::Configure({.file = *data_folder / "logs" / "client.log"});
  ostrin::SetLogSink(&WriteRealtimeLogLine);
  const auto log = engine::Log::Channel(engine::log_channels::kApp);
  log.Info("Data folder: {}", data_folder->string());
  core::DiskStorage::SetDataFolder(*data_folder);

  engine::Preferences preferences(*data_folder / "preferences.json");
  engine::FrameLoop loop;
  // A change (theme, sound, music, chat, the account record) is on disk within about a second,
  // so a crash or a kill keeps it; the rest is saved at exit.
  auto autosave = preferences.SaveSoonAfterChanges(loop);
  engine::TweenManager tweens(loop);
  engine::FrameInput input(loop);
  engine::ApplicationEvents application_events;
  app::QtSystemInfo system_info(locale, engine::LoadOrCreateDeviceId(preferences));
  app::QtUrlOpener url_opener;
  log.Info("System language: {}", system_info.SystemLanguage());
  core::utils::SetCurrentNumberCulture(core::utils::NumberCulture::ForName(
      core::ClientInfo::IsRussian(system_info.LanguageCode()) ? "ru-RU" : "en-US"));
  log.Info("Master server: {}:{}, web service: {}", client.addresses.server_host,
           client.addresses.server_port, client.addresses.web_service);
  client.main_settings = ReadMainSettings(log);
  client.debug_tools = true;  // the tools themselves stay out of release builds

  // The real-time client runs on the frame loop and hears of the application's pause and
  // quit; the library knows nothing of the engine, so the program connects the two.
  engine::CompositeDisposable realtime_hooks;
  realtime_hooks.Add(loop.Add([](const engine::FrameTime&) { ostrin::OstrinNetwork::Service(); }));
  realtime_hooks.Add(application_events.PauseChanges().Subscribe(
      [](const bool& paused) { ostrin::OstrinNetwork::OnApplicationPause(paused); }));
  realtime_hooks.Add(application_events.Quitting().Subscribe(
      [](const engine::Unit&) { ostrin::OstrinNetwork::OnApplicationQuit(); }));

  app::MainWindow window;
  app::BackKeyFilter back_key(window, input);
  app::ApplicationStateBridge state_bridge(window, application_events);

  // The engine's services, seen by every scene's container through its parents.
  engine::Container services(&loop);
  services.BindInstance(engine::NonOwning(preferences));
  services.BindInstance(engine::NonOwning(tweens));
  services.BindInstance(engine::NonOwning(input));
  services.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
      engine::NonOwning(application_events));
  services.Bind<engine::ISystemInfo, app::QtSystemInfo>().FromInstance(
      engine::NonOwning(system_info));
  services.Bind<core::IUrlOpener, app::QtUrlOpener>().FromInstance(engine::NonOwning(url_opener));
  // The application settings set the frame pacing through the driver when they start.
  app::FrameDriver driver(loop);
  services.Bind<core::IFrameRateSettings, app::FrameDriver>().FromInstance(
      engine::NonOwning(driver));

  engine::SceneRegistry registry;
  app::root::RegisterClientScenes(registry, std::move(client));
  auto scenes = std::make_unique<engine::SceneEngine>(loop, registry, &services, &window.Host());
  services.BindInstance(engine::NonOwning(*scenes));
  services.Start();

  // The boot scene loads "Root", whose start loads the system message hidden and shows the
  // login.
  scenes->LoadSceneAsync(core::RootLoader::kBootScene);

  app::QuitOnSignals quit_on_signals;
  window.show();
  state_bridge.ReportNow();
  driver.Start();
  const int status = application.exec();

  driver.Stop();
  scenes.reset();  // every scene down while the window still hosts their views
  services.Dispose();
  realtime_hooks.Dispose();
  autosave.Dispose();
  if (!preferences.Save()) log.Error("The preferences could not be saved at exit");
  // The real-time client outlives main: its last lines go to standard error, not to a log
  // that static destruction may already have taken down.
  ostrin::SetLogSink({});
  engine::Log::Flush();
  return status;
}
