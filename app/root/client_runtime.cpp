#include "root/client_runtime.h"

#include <QFile>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/client_info.h"
#include "core/startup/main_settings.h"
#include "core/startup/root_loader.h"
#include "core/storage/disk_storage.h"
#include "core/utils/number_text.h"
#include "engine/log.h"
#include "ostrin/ostrin_network.h"
#include "root/client_scenes.h"

namespace app::root {
namespace {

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

// The data folder is set before anything reads it (the analytics and caches live there).
std::filesystem::path PreferencesFile(const std::filesystem::path& data_folder) {
  core::DiskStorage::SetDataFolder(data_folder);
  return data_folder / "preferences.json";
}

}  // namespace

ClientRuntime::ClientRuntime(ClientRuntimeOptions options)
    : host_({PreferencesFile(options.data_folder), options.locale, options.open_url}) {
  const auto log = engine::Log::Channel(engine::log_channels::kApp);
  log.Info("Data folder: {}", options.data_folder.string());
  log.Info("System language: {}", host_.SystemInfo().SystemLanguage());
  log.Info("Master server: {}:{}, web service: {}", options.addresses.server_host,
           options.addresses.server_port, options.addresses.web_service);
  core::utils::SetCurrentNumberCulture(core::utils::NumberCulture::ForName(
      core::ClientInfo::IsRussian(host_.SystemInfo().LanguageCode()) ? "ru-RU" : "en-US"));

  // A change (theme, sound, music, chat, the account record) is on disk within about a second,
  // so a crash or a kill keeps it; the rest is saved at exit.
  hooks_.Add(Preferences().SaveSoonAfterChanges(Loop()));
  // The real-time client runs on the frame loop and hears of the application's pause and
  // quit; the library knows nothing of the engine, so the program connects the two.
  // It polls: while nothing else moves it runs on the frame driver's idle ticks, whose longest
  // gap bounds how late a reply is handled.
  hooks_.Add(Loop().Add([](const engine::FrameTime&) { ostrin::OstrinNetwork::Service(); },
                        "network", [] { return engine::kNoDeadline; }));
  hooks_.Add(Events().PauseChanges().Subscribe(
      [](const bool& paused) { ostrin::OstrinNetwork::OnApplicationPause(paused); }));
  hooks_.Add(Events().Quitting().Subscribe(
      [](const engine::Unit&) { ostrin::OstrinNetwork::OnApplicationQuit(); }));

  ClientOptions client;
  client.main_settings = ReadMainSettings(log);
  client.addresses = options.addresses;
  client.debug_tools = options.debug_tools;
  client.data_folder = options.data_folder;
  client.push_json = options.push_json;
  client.links = links_;
  client.adverts = options.adverts;
  client.sandbox_confirm = options.sandbox_confirm;
  if (options.start_link) links_->Receive(*options.start_link);
  link_hand_over_ = std::make_unique<stand_ins::LinkHandOverServer>(options.data_folder, links_);
  RegisterClientScenes(host_.Registry(), std::move(client));
  host_.Start();
}

ClientRuntime::~ClientRuntime() {
  host_.Stop();
  hooks_.Dispose();
  if (!Preferences().Save()) {
    engine::Log::Channel(engine::log_channels::kApp)
        .Error("The preferences could not be saved at exit");
  }
}

void ClientRuntime::Start() {
  // The boot scene loads "Root", whose start loads the system message hidden and shows the
  // login.
  Scenes().LoadSceneAsync(core::RootLoader::kBootScene);
  Window().show();
  state_bridge_.ReportNow();
}

}  // namespace app::root
