#pragma once
// The project-wide container as the client builds it, over a headless scene engine and fake
// host services: the part every scene-level fixture shares. A fixture derives from it, binds
// what it adds to `services`, registers its scenes, then calls StartProject(); its destructor
// ends what it owns (subscriptions, scene containers) and then calls Shutdown(), so that the
// scenes go down while everything they point at still stands. The virtual clock drives every
// frame. Frame loop only.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/startup/application_focus.h"
#include "core/startup/common_bindings_installer.h"
#include "core/startup/core_installer.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/host/system_info.h"
#include "engine/preferences.h"
#include "engine/scene/scene_engine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_view.h"
#include "engine/tween/tween_manager.h"

namespace core::testing_support {

// A root view that shows nothing, for scenes whose view a test never looks at.
class NullSceneView final : public engine::ISceneView {
 public:
  void Show() override {}
  void Hide() override {}
  bool IsVisible() const override { return false; }
  void SetInteractive(bool) override {}
  bool IsInteractive() const override { return false; }
  void SetOpacity(double) override {}
  double Opacity() const override { return 1.0; }
  void Raise() override {}
};

// A view that remembers what it was told.
class FakeView final : public engine::ISceneView {
 public:
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  void SetInteractive(bool value) override { interactive = value; }
  bool IsInteractive() const override { return interactive; }
  void SetOpacity(double value) override { opacity = std::clamp(value, 0.0, 1.0); }
  double Opacity() const override { return opacity; }
  void Raise() override {}

  bool visible = true;
  bool interactive = true;
  double opacity = 1.0;
};

class FakeSystemInfo final : public engine::ISystemInfo {
 public:
  explicit FakeSystemInfo(std::string language, std::string code = "xx")
      : language_(std::move(language)), code_(std::move(code)) {}
  std::string SystemLanguage() const override { return language_; }
  std::string LanguageCode() const override { return code_; }
  std::string DeviceId() const override { return "0123456789abcdef0123456789abcdef"; }

 private:
  std::string language_;
  std::string code_;
};

class FakeThemeManager final : public theming::IThemeManager {
 public:
  theming::Theme GetCurrentTheme() override { return theme_; }
  void SetTheme(theming::Theme theme, bool) override { theme_ = theme; }

 private:
  theming::Theme theme_ = theming::Theme::White;
};

struct ProjectHarness {
  // `name` names the preferences file, one per harness in the temporary folder, removed at the
  // start and the end.
  explicit ProjectHarness(std::string_view name,
                          FakeSystemInfo system_info_value = FakeSystemInfo("English"))
      : preferences_file(std::filesystem::temp_directory_path() /
                         ("tessoria_" + std::string(name) + "_" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json")),
        system_info(std::move(system_info_value)),
        preferences(FreshPreferences(preferences_file)) {
    services.BindInstance(preferences);
    services.BindInstance(engine::NonOwning(tweens));
    services.BindInstance(engine::NonOwning(input));
    services.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
        engine::NonOwning(events));
    services.Bind<engine::ISystemInfo, FakeSystemInfo>().FromInstance(
        engine::NonOwning(system_info));
    services.Bind<theming::IThemeManager, FakeThemeManager>().FromInstance(
        engine::NonOwning(theme_manager));
    services.BindInstance(engine::NonOwning(*scenes));
  }
  ProjectHarness(const ProjectHarness&) = delete;
  ProjectHarness& operator=(const ProjectHarness&) = delete;
  ~ProjectHarness() {
    Shutdown();
    std::filesystem::remove(preferences_file);
  }

  // Starts the services, then builds and starts the project container: the real project
  // installer (with these messaging bindings) and the common bindings, then `project_bindings`.
  void StartProject(engine::Installer messaging_bindings = {},
                    engine::Installer project_bindings = {}) {
    services.Start();
    project = services.CreateChild();
    focus = std::make_shared<ApplicationFocus>(events);
    CoreInstaller(focus, std::make_shared<GlobalCamera>(1280, 720), {},
                  std::move(messaging_bindings))
        .InstallBindings(*project);
    CommonBindingsInstaller::InstallBindings(*project);
    if (project_bindings) project_bindings(*project);
    project->Start();
    bus = project->Resolve<engine::SignalBus>();
  }

  // Every scene down, then the project container, then the services, which bind the scene
  // engine without owning it and so must not keep it past this; a second call does nothing.
  void Shutdown() {
    scenes.reset();
    if (project) project->Dispose();
    services.Dispose();
  }

  std::filesystem::path preferences_file;
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  engine::FrameInput input{loop};
  engine::ApplicationEvents events;
  FakeSystemInfo system_info;
  FakeThemeManager theme_manager;
  std::shared_ptr<engine::Preferences> preferences;
  engine::SceneRegistry registry;
  engine::Container services{&loop};
  std::unique_ptr<engine::SceneEngine> scenes =
      std::make_unique<engine::SceneEngine>(loop, registry, &services);
  std::unique_ptr<engine::Container> project;
  std::shared_ptr<ApplicationFocus> focus;
  std::shared_ptr<engine::SignalBus> bus;

 private:
  static std::shared_ptr<engine::Preferences> FreshPreferences(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    return std::make_shared<engine::Preferences>(file);
  }
};

}  // namespace core::testing_support
