/*
 * Base types for objects that follow the theme: each registers itself on construction and takes
 * the current theme when enabled.
 */
#include "kit/theme/theme_target.h"

namespace core::theming {

ThemeTargetBase::ThemeTargetBase(ThemeController& controller)
    : controller_(controller),
      registration_(controller.Registry().Register(ThemeTargetKind::Generic, *this)) {}

void ThemeTargetBase::OnEnable() {
  SetTheme(controller_.CurrentTheme());
}

ThemeAbstractTarget::ThemeAbstractTarget(ThemeController& controller)
    : controller_(controller),
      registration_(controller.Registry().Register(ThemeTargetKind::Abstract, *this)) {}

void ThemeAbstractTarget::OnEnable() {
  // The theme is applied in a later tick instead of inside OnEnable. Disposing pending_ there
  // makes it run once.
  pending_ = controller_.Loop().Add([this](const engine::FrameTime&) {
    pending_.Dispose();
    SetTheme(controller_.CurrentTheme());
  });
}

}  // namespace core::theming
