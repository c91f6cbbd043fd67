/*
 * Draws a bottom bar button whose size and look are driven from outside by its animation object.
 * The animation calls SetHeight, SetMinWidth and SetLook, and the button turns the stored numbers
 * into size hints and a painted plate. Height and width are kept in canvas lengths and scaled when
 * they are used, so hints and painting follow the current unit.
 */
#include "lobby/ui/bottom_bar_button_old.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace lobby::ui {

BottomBarButtonOld::BottomBarButtonOld(engine::TweenManager& tweens, const QString& title,
                                       const QString& icon, MainBottomBarViewSettings settings,
                                       QWidget* parent)
    : QAbstractButton(parent),
      title_(title),
      icon_(icon),
      animation_(tweens, *this, std::move(settings)) {
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  // This is the first call back into the button's setters. The animation's constructor only stored
  // the reference, so the members are all built by now.
  animation_.InstantSetButtonState(false);
}

void BottomBarButtonOld::SetHeight(double height) {
  height_ = height;
  // Tells the parent layout to read the size hint again, so the layout follows each animation
  // tick.
  updateGeometry();
  update();
}

void BottomBarButtonOld::SetMinWidth(double width) {
  min_width_ = width;
  updateGeometry();
  update();
}

void BottomBarButtonOld::SetLook(bool active) {
  active_look_ = active;
  update();
}

QSize BottomBarButtonOld::sizeHint() const {
  const double scale = kCanvasToUnits * kit::ui::UnitOf(this);
  return {static_cast<int>(std::lround(min_width_ * scale)),
          static_cast<int>(std::lround(height_ * scale))};
}

// The minimum equals the hint, so a layout has no smaller size to squeeze the button to.
QSize BottomBarButtonOld::minimumSizeHint() const {
  return sizeHint();
}

void BottomBarButtonOld::paintEvent(QPaintEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const double scale = kCanvasToUnits * unit;
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!isEnabled()) p.setOpacity(0.5);
  // The plate sits on the bar's bottom edge and grows upwards with the height.
  const double w = std::min<double>(width(), min_width_ * scale);
  // In a widget 100 high with a wanted height of 80 and a unit of 1, the plate runs from 22 to 98.
  const double h = std::min<double>(height(), height_ * scale);
  const QRectF plate((width() - w) / 2 + 2 * unit, height() - h + 2 * unit, w - 4 * unit,
                     h - 4 * unit);
  const kit::ui::ButtonColours& colours = active_look_ ? palette.tab_on : palette.white;
  const QRectF face =
      kit::ui::PaintRaisedFace(p, plate, kit::ui::kRadiusM * unit, 4 * unit, colours, isDown());
  // The icon, tinted: the active colour on the chosen plate, muted otherwise.
  const double side = std::min(face.height() * 0.5, face.width() * 0.4);
  const QRectF icon_box(face.center().x() - side / 2, face.top() + face.height() * 0.12, side,
                        side);
  // The image is sized in device pixels, so a 24 by 24 icon at a ratio of 2 gets 48 by 48, while
  // painting stays in logical coordinates.
  QImage tinted(icon_box.size().toSize() * devicePixelRatioF(),
                QImage::Format_ARGB32_Premultiplied);
  tinted.setDevicePixelRatio(devicePixelRatioF());
  tinted.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the image is drawn.
    QPainter ip(&tinted);
    QSvgRenderer(icon_).render(&ip, QRectF(QPointF(0, 0), icon_box.size()));
    // SourceIn keeps the icon's alpha and replaces its colours with the fill.
    ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
    ip.fillRect(QRectF(QPointF(0, 0), icon_box.size()),
                active_look_ ? colours.text : palette.text_muted);
  }
  p.drawImage(icon_box, tinted);
  p.setPen(active_look_ ? colours.text : palette.text_muted);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit));
  p.drawText(
      QRectF(face.left(), icon_box.bottom(), face.width(), face.bottom() - icon_box.bottom()),
      Qt::AlignCenter, title_);
}

}  // namespace lobby::ui
