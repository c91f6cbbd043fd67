#include "core/settings/application_settings.h"

#include "core/storage/persistent_storage_keys.h"
#include "engine/preferences.h"

namespace core {
namespace {

bool SwitchOn(const engine::Preferences& preferences, std::string_view key) {
  return preferences.GetInt(key, 1) == 1;
}

}  // namespace

ApplicationSettings::ApplicationSettings(engine::Preferences& preferences,
                                         theming::IThemeManager& theme_manager,
                                         IFrameRateSettings* frame_rate)
    : preferences_(preferences),
      theme_manager_(theme_manager),
      frame_rate_(frame_rate),
      sounds_(SwitchOn(preferences, PersistentStorageKeys::Settings_Sound)),
      music_(SwitchOn(preferences, PersistentStorageKeys::Settings_Music)),
      chat_(SwitchOn(preferences, PersistentStorageKeys::Settings_Chat)),
      theme_(theme_manager.GetCurrentTheme() == theming::Theme::Black) {}

void ApplicationSettings::Initialize() {
  if (frame_rate_ == nullptr) return;
  frame_rate_->SetVSyncCount(0);
  frame_rate_->SetTargetFrameRate(kTargetFrameRate);
}

void ApplicationSettings::Store(engine::ReactiveProperty<bool>& property, std::string_view key,
                                bool on) {
  property.Set(on);
  preferences_.SetInt(key, on ? 1 : 0);
}

void ApplicationSettings::SetSoundsOn(bool on) {
  Store(sounds_, PersistentStorageKeys::Settings_Sound, on);
}
void ApplicationSettings::SetMusicOn(bool on) {
  Store(music_, PersistentStorageKeys::Settings_Music, on);
}
void ApplicationSettings::SetChatOn(bool on) {
  Store(chat_, PersistentStorageKeys::Settings_Chat, on);
}

void ApplicationSettings::SetIsThemeBlack(bool black) {
  theme_.Set(black);
  theme_manager_.SetTheme(black ? theming::Theme::Black : theming::Theme::White, false);
}

}  // namespace core
