#pragma once
// The set-up the views tests of the table's panels and popups share: the layer under test over
// the table's backdrop in one themed root, fitted to a window size.

#include <QWidget>
#include <functional>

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

}  // namespace game::ui::stage
