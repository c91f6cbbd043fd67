// The client program: the Qt engine backend around the engine layer, and the client's scenes
// from the boot scene on.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/log.h"
#include "engine_backend/data_folder.h"
#include "engine_backend/quit_on_signals.h"
#include "ostrin/log.h"
#include "platform_stand_ins/desktop_adverts.h"
#include "platform_stand_ins/desktop_links.h"
#include "root/client_options.h"
#include "root/client_runtime.h"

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
  const QCommandLineOption push_option(
      "push", "Open a push notification whose data is the JSON object <json>.", "json");
  parser.addOption(push_option);
  const QCommandLineOption link_option(
      "link", "Open <url> as a link; a client already running on the data folder takes it.", "url");
  parser.addOption(link_option);
  const QCommandLineOption adverts_option(
      "adverts",
      "The stand-in advert networks: comma-separated fill=0|1, load-failures=N, "
      "display-failures=N, countdown=N, consent=ask|allow|decline.",
      "settings");
  parser.addOption(adverts_option);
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
    // A second start with a link hands it to the client that runs on this data folder.
    if (parser.isSet(link_option)) {
      QString folder_error;
      const auto folder = app::ResolveDataFolder(parser.value(data_dir_option), &folder_error);
      if (folder && app::stand_ins::HandLinkToRunningClient(
                        *folder, parser.value(link_option).toStdString())) {
        return 0;
      }
    }
  }
  if (!HasDisplay(argc, argv)) {
    return Refuse(
        "no display: set DISPLAY or WAYLAND_DISPLAY, or run headless with "
        "QT_QPA_PLATFORM=offscreen");
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName("tessoria");
  QApplication::setApplicationDisplayName("Tessoria");

  app::root::ClientAddresses addresses;
  if (parser.isSet(server_option)) {
    auto chosen_addresses =
        app::root::WithServer(addresses, parser.value(server_option).toStdString());
    if (!chosen_addresses)
      return Refuse("--server wants <host:port>, not " + parser.value(server_option));
    addresses = *chosen_addresses;
  }
  if (parser.isSet(web_service_option)) {
    auto chosen_addresses =
        app::root::WithWebService(addresses, parser.value(web_service_option).toStdString());
    if (!chosen_addresses) {
      return Refuse("--web-service wants an http or https address without a path, not " +
                    parser.value(web_service_option));
    }
    addresses = *chosen_addresses;
  }
  QLocale locale = QLocale::system();
  if (parser.isSet(language_option)) {
    auto chosen = LanguageLocale(parser.value(language_option));
    if (!chosen)
      return Refuse("--language is English or Russian, not " + parser.value(language_option));
    locale = *chosen;
  }

  auto adverts = std::make_shared<app::stand_ins::DesktopAdvertSettings>();
  if (parser.isSet(adverts_option)) {
    auto chosen =
        app::stand_ins::ParseDesktopAdvertSettings(parser.value(adverts_option).toStdString());
    if (!chosen) return Refuse("--adverts: bad settings " + parser.value(adverts_option));
    *adverts = *chosen;
  }

  QString error;
  const auto data_folder = app::ResolveDataFolder(parser.value(data_dir_option), &error);
  if (!data_folder) {
    std::fprintf(stderr, "tessoria: %s\n", qPrintable(error));
    return 1;
  }
  engine::Log::Configure({.file = *data_folder / "logs" / "client.log"});
  ostrin::SetLogSink(&WriteRealtimeLogLine);

  int status = 0;
  {
    app::root::ClientRuntime runtime(
        {.data_folder = *data_folder,
         .locale = locale,
         .addresses = addresses,
         .push_json = parser.isSet(push_option)
                          ? std::optional<std::string>(parser.value(push_option).toStdString())
                          : std::nullopt,
         .start_link = parser.isSet(link_option)
                           ? std::optional<std::string>(parser.value(link_option).toStdString())
                           : std::nullopt,
         .adverts = adverts});
    app::QuitOnSignals quit_on_signals;
    runtime.Start();
    runtime.Driver().Start();
    status = application.exec();
  }
  // The real-time client outlives main: its last lines go to standard error, not to a log
  // that static destruction may already have taken down.
  ostrin::SetLogSink({});
  engine::Log::Flush();
  return status;
}
