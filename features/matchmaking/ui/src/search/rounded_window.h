#pragma once
// Pictures seen through a rounded window, composed off screen and cut by a cached mask: a
// rounded clip on the screen's painter, like any fill over more than a few dozen rows, is split
// across Qt's painting threads, and waking them costs more than the work. Main thread (one
// scratch picture, reused by every call).

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <functional>

namespace matchmaking::ui {

// A window of `size` (logical) with corners of `radius` at a device of `ratio`: `paint` draws in
// the window's logical coordinates; the result stays valid until the next call.
const QImage& RoundedWindow(QSizeF size, double radius, qreal ratio,
                            const std::function<void(QPainter&)>& paint);

}  // namespace matchmaking::ui
