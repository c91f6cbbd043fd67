/*
 * Keeps the current theme and spreads a change over two frame ticks: Generic targets in the first,
 * Abstract targets in the second. SetTheme records and saves the theme at once, then adds a
 * routine to the frame loop that calls ApplyStep for each kind. EndProcessing removes the routine
 * and lets the next change in.
 */
#include "kit/theme/theme_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/debug.h"
#include "kit/theme/theme_storage.h"

namespace core::theming {

ThemeController::ThemeController(std::shared_ptr<engine::FrameLoop> loop,
                                 std::shared_ptr<engine::Preferences> preferences,
                                 std::shared_ptr<IThemeTargetRegistry> registry,
                                 std::shared_ptr<IDarkMode> dark_mode)
    : loop_(std::move(loop)), preferences_(std::move(preferences)), registry_(std::move(registry)) {
  if (!loop_ || !preferences_ || !registry_) {
    throw std::invalid_argument("ThemeController needs a frame loop, preferences and a registry");
  }
  // A saved choice wins over the dark mode setting, which is asked only when nothing was saved. A
  // null dark_mode counts as not set.
  if (ThemeStorage::SaveExist(*preferences_)) {
    current_theme_ = ThemeStorage::GetSavedTheme(*preferences_);
  } else if (dark_mode && dark_mode->IsDakModeSet()) {
    current_theme_ = Theme::Black;
  } else {
    current_theme_ = Theme::White;
  }
}

void ThemeController::SetTheme(Theme new_theme, bool force) {
  // A call during a running change is dropped, not queued, even with force.
  if (is_processing_) return;
  if (new_theme == current_theme_ && !force) return;
  // Set before any target is restyled, so a target enabled between the two ticks already reads the
  // new theme.
  current_theme_ = new_theme;
  is_processing_ = true;
  step_ = 0;
  // Added now, it first runs in the next frame's tick.
  routine_ = loop_->Add([this](const engine::FrameTime&) {
    try {
      // step_ grows before the targets run: the first tick takes 0 and leaves 1, the second takes
      // 1 and leaves 2, which ends the run.
      ApplyStep(step_++ == 0 ? ThemeTargetKind::Generic : ThemeTargetKind::Abstract);
    } catch (...) {
      Debug::LogExceptionForVesperReport("Theme change stopped by a target",
                                         std::current_exception());
      // Without this is_processing_ would stay true and block every later SetTheme.
      EndProcessing();
      return;
    }
    if (step_ == 2) EndProcessing();
  });
  ThemeStorage::SaveTheme(*preferences_, new_theme);
}

void ThemeController::ApplyStep(ThemeTargetKind kind) {
  const std::vector<IThemeTarget*> targets = registry_->FindAll(kind);
  Debug::LogFormat("<--------- DO APPLY THEMES: {0}", targets.size());
  if (safe_mode_) {
    SafeApplyThemes(targets, kind);
  } else {
    ApplyThemes(targets, kind);
  }
}

void ThemeController::ApplyThemes(const std::vector<IThemeTarget*>& targets, ThemeTargetKind kind) {
  for (IThemeTarget* target : targets) {
    // A target destroyed by an earlier one's restyle is skipped.
    if (registry_->IsRegistered(kind, target)) target->SetTheme(current_theme_);
  }
}

// A throwing target is logged and the rest still get the theme. In ApplyThemes the exception
// reaches the routine and ends the whole change.
void ThemeController::SafeApplyThemes(const std::vector<IThemeTarget*>& targets,
                                      ThemeTargetKind kind) {
  for (IThemeTarget* target : targets) {
    if (!registry_->IsRegistered(kind, target)) continue;
    try {
      target->SetTheme(current_theme_);
    } catch (const std::exception& e) {
      Debug::LogWarning("CATCH THEME APPLY ERROR");
      Debug::Log(std::string("Theme target failed: ") + e.what());
    } catch (...) {
      Debug::LogWarning("CATCH THEME APPLY ERROR");
    }
  }
}

void ThemeController::EndProcessing() {
  is_processing_ = false;
  step_ = 0;
  routine_.Dispose();
}

}  // namespace core::theming
