#pragma once
// The client's start-up scenes over an engine host in its main window, driven by hand with a
// virtual clock, with the project services every scene stands on (messaging, theming, the
// client's services, analytics recorded instead of written) and only the scenes a test
// registers. The views tests of single scenes share it; the whole-road test uses the full
// client runtime instead.

#include <QLocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/startup_scenes.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "kit/theme/theme_manager.h"
#include "kit/ui/testing/view_harness.h"
#include "ostrin/ostrin_network.h"
#include "root/client_services_installer.h"
#include "root/engine_host.h"
#include "root/system_message_scene.h"
#include "wire/messaging/messaging_installer.h"

namespace app::testing {

struct SceneTestOptions {
  // Names the temporary preferences file, one per test file.
  std::string name;
  // Project bindings that go first (a recording fake in place of a service).
  std::function<void(engine::Container&)> first_bindings;
  // Registers the scenes under test; may add project installers after the common ones.
  std::function<void(root::EngineHost&, core::StartupOptions&)> scenes;
  ostrin::OstrinClient* realtime = &ostrin::OstrinNetwork::Client();
};

class SceneTestClient {
 public:
  explicit SceneTestClient(SceneTestOptions options)
      : preferences_file_(std::filesystem::temp_directory_path() /
                          ("tessoria_" + options.name + "_preferences.json")),
        host_(std::make_unique<root::EngineHost>(
            root::EngineHostOptions{Clean(preferences_file_), QLocale(QLocale::English)})),
        clock(host_->Loop()),
        host(*host_) {
    core::StartupOptions startup;
    if (options.first_bindings) startup.project_installers.push_back(options.first_bindings);
    startup.messaging_bindings = &core::InstallMessagingBindings;
    startup.project_installers.push_back(&core::theming::InstallTheming);
    startup.project_installers.push_back(root::ClientServicesInstaller(*options.realtime));
    // The client's JSON-lines service would write to the user's data folder.
    startup.project_installers.push_back([](engine::Container& c) {
      c.BindInstance<core::IAnalyticEvents>(
          std::make_shared<core::testing::RecordingAnalyticEvents>());
    });
    if (options.scenes) options.scenes(host, startup);
    core::RegisterStartupScenes(host.Registry(), std::move(startup));
    root::RegisterSystemMessageScene(host.Registry(), 720);
    host.Registry().Register("Login", {});  // the start-up's own screen is not under test here
    host.Start();
    host.Scenes().LoadSceneAsync("Boot");
    clock.Advance(engine::Seconds(0.5));
  }
  ~SceneTestClient() {
    host.Stop();
    std::filesystem::remove(preferences_file_);
    core::LocalizationManager::Reset();
  }
  SceneTestClient(const SceneTestClient&) = delete;
  SceneTestClient& operator=(const SceneTestClient&) = delete;

  engine::Container& Project() { return host.Scenes().Find("Root")->GetContainer(); }
  core::SceneTransitionController& Controller() {
    return *Project().Resolve<core::SceneTransitionController>();
  }
  template <class T>
  T* Find(const char* name) {
    return host.Window().findChild<T*>(name);
  }

 private:
  // The application before the host's window; a file left by an earlier run removed.
  static const std::filesystem::path& Clean(const std::filesystem::path& file) {
    kit::ui::testing::EnsureApplication();
    std::filesystem::remove(file);
    return file;
  }
  std::filesystem::path preferences_file_;
  std::unique_ptr<root::EngineHost> host_;

 public:
  engine::VirtualClock clock;
  root::EngineHost& host;
};

}  // namespace app::testing
