#pragma once
// Lengths of the inventory's views in the kit's units. Main thread (the frame loop's).

#include <QWidget>
#include <cmath>

#include "kit/ui/look/metrics.h"

namespace collections::ui {

// `units` of the reference layout in this widget's pixels, rounded.
inline int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

}  // namespace collections::ui
