/*
 * Holds the sound, music, chat and theme choices as properties. The three switches are read from
 * preferences at construction and written back on each change, while the theme is read from and
 * written to the theme manager. Initialize sets the frame rate, provided that frame rate settings
 * were supplied.
 */
#include "core/settings/application_settings.h"

#include "core/storage/persistent_storage_keys.h"

namespace core {
namespace {

bool SwitchOn(const engine::Preferences& preferences, std::string_view key) {
  // A key never written counts as on; a stored value other than 1, such as 0 or 2, counts as off.
  return preferences.GetInt(key, 1) == 1;
}

}  // namespace

// The switches and the theme read the members, not the moved-from parameters, so preferences_ and
// theme_manager_ must be non-null and declared before them in the class.
ApplicationSettings::ApplicationSettings(std::shared_ptr<engine::Preferences> preferences,
                                         std::shared_ptr<theming::IThemeManager> theme_manager,
                                         std::shared_ptr<IFrameRateSettings> frame_rate)
    : preferences_(std::move(preferences)),
      theme_manager_(std::move(theme_manager)),
      frame_rate_(std::move(frame_rate)),
      sounds_(SwitchOn(*preferences_, PersistentStorageKeys::Settings_Sound)),
      music_(SwitchOn(*preferences_, PersistentStorageKeys::Settings_Music)),
      chat_(SwitchOn(*preferences_, PersistentStorageKeys::Settings_Chat)),
      theme_(theme_manager_->GetCurrentTheme() == theming::Theme::Black) {}

// The caller keeps ownership, so these objects must outlive the settings; a null frame_rate is
// accepted.
ApplicationSettings::ApplicationSettings(engine::Preferences& preferences,
                                         theming::IThemeManager& theme_manager,
                                         IFrameRateSettings* frame_rate)
    : ApplicationSettings(engine::NonOwning(preferences), engine::NonOwning(theme_manager),
                          frame_rate ? engine::NonOwning(*frame_rate) : nullptr) {}

void ApplicationSettings::Initialize() {
  if (frame_rate_ == nullptr) return;
  frame_rate_->SetVSyncCount(0);
  frame_rate_->SetTargetFrameRate(kTargetFrameRate);
}

void ApplicationSettings::Store(engine::ReactiveProperty<bool>& property, std::string_view key,
                                bool on) {
  property.Set(on);
  preferences_->SetInt(key, on ? 1 : 0);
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
  theme_manager_->SetTheme(black ? theming::Theme::Black : theming::Theme::White, false);
}

}  // namespace core
