#pragma once
// The player's switches for sounds, music, chat and the dark theme, kept in the preferences,
// and the frame pacing set once at start. Frame loop.
//
// Each sound, music and chat switch is on unless its preference holds something other than 1
// (a missing preference counts as 1). Writing a switch updates the reactive value first and
// then stores 1 or 0. The theme lives with the theme manager, which stores it under its own
// key. The sound player mutes effects while SoundsOn is false; the table's chat reads ChatOn.

#include <memory>
#include <string_view>

#include "core/settings/frame_rate_settings.h"
#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/preferences.h"
#include "engine/reactive/reactive_property.h"

namespace core {

class ApplicationSettings final : public engine::IInitializable {
 public:
  static constexpr int kTargetFrameRate = 90;

  using Inject = engine::Inject<engine::Preferences, theming::IThemeManager,
                                engine::Optional<IFrameRateSettings>>;
  // Without frame-rate settings Initialize() changes nothing.
  ApplicationSettings(std::shared_ptr<engine::Preferences> preferences,
                      std::shared_ptr<theming::IThemeManager> theme_manager,
                      std::shared_ptr<IFrameRateSettings> frame_rate = nullptr);
  // The preferences, the theme manager and the frame-rate settings must outlive the settings.
  ApplicationSettings(engine::Preferences& preferences, theming::IThemeManager& theme_manager,
                      IFrameRateSettings* frame_rate = nullptr);
  ApplicationSettings(const ApplicationSettings&) = delete;
  ApplicationSettings& operator=(const ApplicationSettings&) = delete;

  // Vertical sync off and the target frame rate; once, when the container starts.
  void Initialize() override;

  bool SoundsOn() const { return sounds_.Get(); }
  void SetSoundsOn(bool on);
  bool MusicOn() const { return music_.Get(); }
  void SetMusicOn(bool on);
  bool ChatOn() const { return chat_.Get(); }
  void SetChatOn(bool on);
  bool IsThemeBlack() const { return theme_.Get(); }
  // Switches the theme through the theme manager (not forced).
  void SetIsThemeBlack(bool black);

  const engine::IReadOnlyReactiveProperty<bool>& SoundsReactive() const { return sounds_; }
  const engine::IReadOnlyReactiveProperty<bool>& MusicReactive() const { return music_; }
  const engine::IReadOnlyReactiveProperty<bool>& ChatReactive() const { return chat_; }
  const engine::IReadOnlyReactiveProperty<bool>& ThemeReactive() const { return theme_; }

 private:
  void Store(engine::ReactiveProperty<bool>& property, std::string_view key, bool on);

  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<theming::IThemeManager> theme_manager_;
  std::shared_ptr<IFrameRateSettings> frame_rate_;
  engine::ReactiveProperty<bool> sounds_;
  engine::ReactiveProperty<bool> music_;
  engine::ReactiveProperty<bool> chat_;
  engine::ReactiveProperty<bool> theme_;
};

}  // namespace core
