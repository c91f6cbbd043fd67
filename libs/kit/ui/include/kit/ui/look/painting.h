#pragma once
// The drawing shared by every kit widget: soft shadows, raised button faces and the backdrop.
// Main thread, inside a paint event.

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "kit/ui/look/palette.h"

namespace kit::ui {

// A soft shadow under the rounded rectangle `rect`, `spread` units wide, shifted down by
// `drop`. Drawn as stacked translucent outlines; a look asked for again (same size, radius,
// spread, colour and pixel ratio under a plain painter) comes from a small cache of pictures.
void PaintSoftShadow(QPainter& painter, const QRectF& rect, double radius, double spread,
                     double drop, QColor colour);

// A raised, rounded face: the darker lip below, the face with a light upper edge, and a thin
// highlight. `pressed` sinks the face onto its lip. Returns the face's rectangle (for the
// label).
QRectF PaintRaisedFace(QPainter& painter, const QRectF& rect, double radius, double lip,
                       const ButtonColours& colours, bool pressed);

// The screen's backdrop: the theme's vertical gradient with a faint light spot at the top.
// Drawn once per size, pixel ratio and theme and then copied (the last few are kept), unless
// the painter is scaled or turned.
void PaintBackdrop(QPainter& painter, const QRectF& rect, const Palette& palette);

// Text with a one-unit dark drop below it, as game labels on coloured faces are drawn.
void PaintLabel(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour,
                double unit, bool drop);

// A colour a share of the way to white (positive) or black (negative).
QColor Shade(QColor colour, double amount);

}  // namespace kit::ui
