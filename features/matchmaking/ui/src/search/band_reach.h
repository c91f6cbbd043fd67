#pragma once
// Whether a stroke reaches an area, so a repaint of a small area can leave out a long stroke
// that would only be clipped away.

#include <QPointF>
#include <QRectF>
#include <algorithm>

namespace matchmaking::ui {

// Whether a band along the segment from `a` to `b`, `half_width` either side, reaches into
// `area`: the segment clipped to the area grown by the half width (Liang-Barsky).
inline bool BandReaches(QPointF a, QPointF b, double half_width, const QRectF& area) {
  const QRectF grown = area.adjusted(-half_width, -half_width, half_width, half_width);
  const QPointF d = b - a;
  double enter = 0, leave = 1;
  const auto edge = [&](double towards, double room) {
    if (towards == 0) return room >= 0;
    const double t = room / towards;
    if (towards < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    return enter <= leave;
  };
  return edge(-d.x(), a.x() - grown.left()) && edge(d.x(), grown.right() - a.x()) &&
         edge(-d.y(), a.y() - grown.top()) && edge(d.y(), grown.bottom() - a.y());
}

}  // namespace matchmaking::ui
