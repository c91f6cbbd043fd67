#pragma once
// The set-up the views tests of the table's panels and popups share: the layer under test over
// the table's backdrop in one themed root, fitted to a window size, and the loop over both
// themes and every screen size.

#include <QWidget>
#include <functional>
#include <string>

#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"

namespace game::ui::stage {

template <class Layer>
struct OverBackdrop {
  // `make` builds the layer as a child of the root it is given.
  OverBackdrop(kit::ui::Theme theme, const std::function<Layer*(QWidget*)>& make)
      : backdrop(new kit::ui::Backdrop(&root)), layer(make(&root)) {
    kit::ui::SetLookTheme(root, theme);
  }
  void Fit(QSize size) {
    backdrop->setGeometry(QRect(QPoint(), size));
    layer->setGeometry(QRect(QPoint(), size));
  }

  QWidget root;
  kit::ui::Backdrop* backdrop;
  Layer* layer;
};

// Calls `shoot` for both themes ("white", "black") at every screen size.
inline void ForEachThemeAndSize(
    const std::function<void(kit::ui::Theme, const std::string& theme_name,
                             const kit::ui::testing::ScreenSize& size)>& shoot) {
  kit::ui::testing::EnsureApplication();
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    for (const auto& size : kit::ui::testing::ScreenSizes()) shoot(theme, theme_name, size);
  }
}

}  // namespace game::ui::stage
