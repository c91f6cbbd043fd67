#include "root/engine_host.h"

#include <utility>

#include "engine/host/device_id.h"
#include "kit/theme/theme_storage.h"
#include "kit/ui/look/palette.h"

namespace app::root {

EngineHost::EngineHost(EngineHostOptions options)
    : preferences_(std::move(options.preferences_file)),
      system_info_(options.locale, engine::LoadOrCreateDeviceId(preferences_)),
      url_opener_(std::move(options.open_url)) {
  services_.BindInstance(engine::NonOwning(preferences_));
  services_.BindInstance(engine::NonOwning(tweens_));
  services_.BindInstance(engine::NonOwning(input_));
  services_.Bind<engine::IApplicationEvents, engine::ApplicationEvents>().FromInstance(
      engine::NonOwning(events_));
  services_.Bind<engine::ISystemInfo, QtSystemInfo>().FromInstance(engine::NonOwning(system_info_));
  services_.Bind<core::IUrlOpener, QtUrlOpener>().FromInstance(engine::NonOwning(url_opener_));
  // The application settings set the frame pacing through the driver when they start.
  services_.Bind<core::IFrameRateSettings, FrameDriver>().FromInstance(engine::NonOwning(driver_));
  // The debug panel shows the driver's frame times.
  services_.BindInstance(engine::NonOwning(driver_.FrameTimes()));
}

EngineHost::~EngineHost() {
  Stop();
}

void EngineHost::Start() {
  // A saved theme holds from the first screen on: every scene's root is a layer of the window.
  if (core::theming::ThemeStorage::SaveExist(Preferences())) {
    kit::ui::SetLookTheme(window_, core::theming::ThemeStorage::GetSavedTheme(Preferences()));
  }
  scenes_ = std::make_unique<engine::SceneEngine>(loop_, registry_, &services_, &window_.Host());
  services_.BindInstance(engine::NonOwning(*scenes_));
  services_.Start();
}

void EngineHost::Stop() {
  if (stopped_) return;
  stopped_ = true;
  driver_.Stop();
  scenes_.reset();
  services_.Dispose();
}

}  // namespace app::root
