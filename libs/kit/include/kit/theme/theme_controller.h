#pragma once
// ThemeController: the one holder of the current theme for the whole process.
//
// Frame loop only. Made once (the container's single binding, on first use) and kept for the
// rest of the process. Its first theme is the stored choice, else Black when the device is in
// dark mode, else White; it is not pushed to the targets, which take it when they are enabled.
//
// SetTheme(theme, force) is ignored while a change is being applied (forced or not) and when
// the theme is the current one and force is false. Otherwise the theme becomes current, the
// choice is stored, and the change reaches the targets over the next two frames: in the first
// every generic target (ThemeTargetBase), in the second every view that restyles itself
// (ThemeAbstractTarget); only then is a new change accepted. A change that arrives meanwhile
// is dropped, not queued.
//
// Safe mode (on from construction): each target runs under its own guard, so a target that
// throws costs its own restyle and one warning "CATCH THEME APPLY ERROR". With safe mode off,
// a throwing target ends that change (logged as a reportable error) and the controller goes
// back to idle, so later changes are accepted.

#include <memory>
#include <vector>

#include "core/theming/theme_manager_interface.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "kit/theme/dark_mode.h"
#include "kit/theme/theme_target_registry.h"

namespace core::theming {

class ThemeController {
 public:
  using Inject = engine::Inject<engine::FrameLoop, engine::Preferences, IThemeTargetRegistry,
                                engine::Optional<IDarkMode>>;
  ThemeController(std::shared_ptr<engine::FrameLoop> loop,
                  std::shared_ptr<engine::Preferences> preferences,
                  std::shared_ptr<IThemeTargetRegistry> registry,
                  std::shared_ptr<IDarkMode> dark_mode = nullptr);
  ThemeController(const ThemeController&) = delete;
  ThemeController& operator=(const ThemeController&) = delete;

  Theme CurrentTheme() const { return current_theme_; }
  // Sets the value only: nothing is stored or applied.
  void SetCurrentTheme(Theme theme) { current_theme_ = theme; }

  void SetTheme(Theme new_theme, bool force);

  // A change is being applied (the two frames after an accepted SetTheme).
  bool IsProcessing() const { return is_processing_; }
  bool SafeMode() const { return safe_mode_; }
  void SetSafeMode(bool enabled) { safe_mode_ = enabled; }

  // SetTheme(CurrentTheme()) on each target still registered, in order. ApplyThemes lets the
  // first error through; SafeApplyThemes logs it and goes on with the next target.
  void ApplyThemes(const std::vector<IThemeTarget*>& targets, ThemeTargetKind kind);
  void SafeApplyThemes(const std::vector<IThemeTarget*>& targets, ThemeTargetKind kind);

  // Where themed elements register and wait their frame.
  IThemeTargetRegistry& Registry() const { return *registry_; }
  engine::FrameLoop& Loop() const { return *loop_; }
  engine::Preferences& GetPreferences() const { return *preferences_; }

 private:
  void ApplyStep(ThemeTargetKind kind);
  void EndProcessing();

  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<IThemeTargetRegistry> registry_;
  Theme current_theme_ = Theme::White;
  bool is_processing_ = false;
  bool safe_mode_ = true;
  int step_ = 0;
  engine::Disposable routine_;
};

}  // namespace core::theming
