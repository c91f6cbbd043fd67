/*
 * Draws a round close button and keeps it on the top right corner of a card. PinToCardCorner()
 * places it once and installs an event filter that places it again whenever the card is resized.
 * The position comes from Card::Face() in the card's own coordinates, so the button has to be a
 * child of the card to land in the right place.
 */
#include "kit/ui/widgets/close_button.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/press_sound.h"

namespace kit::ui {
namespace {

// Places the button on every resize of the card it watches; owned by the button.
class CornerKeeper final : public QObject {
 public:
  // As a child of the button it is deleted with it, and Qt then drops the filter from the card.
  CornerKeeper(CloseButton& button, Card& card) : QObject(&button), button_(button), card_(card) {
    card.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter runs before the card's own resizeEvent(), but the card's rect() already has the
    // new size, so Face() is up to date.
    if (watched == &card_ && event->type() == QEvent::Resize) PlaceOnCardCorner(button_, card_);
    return QObject::eventFilter(watched, event);
  }

 private:
  CloseButton& button_;
  Card& card_;
};

}  // namespace

void PinToCardCorner(CloseButton& button, Card& card) {
  new CornerKeeper(button, card);
  PlaceOnCardCorner(button, card);
}

void PlaceOnCardCorner(CloseButton& button, const Card& card) {
  const QRectF face = card.Face();
  const QSize close = button.sizeHint();
  // A fifth of the button hangs over the face's corner: with a size of 50, a face right of 300 and
  // a top of 10, it goes to x 260 and y 0.
  button.setGeometry(static_cast<int>(face.right() - close.width() * 0.8),
                     static_cast<int>(face.top() - close.height() * 0.2), close.width(),
                     close.height());
  // Siblings higher in the stacking order would otherwise cover the button.
  button.raise();
}

CloseButton::CloseButton(QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFlat(true);
  setAccessibleName(QStringLiteral("close"));
  PressSound::Attach(*this, core::Sounds::ButtonClick);
}

QSize CloseButton::sizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

void CloseButton::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The disc takes 78% of the shorter side, which leaves room for the shadow inside the widget.
  const double side = std::min(width(), height()) * 0.78;
  const QRectF disc(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  PaintSoftShadow(painter, disc, side / 2, 3 * unit, 1.5 * unit, palette.shadow);
  // A white ring around the disc reads on any background.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawEllipse(disc);
  const QRectF inner = disc.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08);
  PaintRaisedFace(painter, inner, inner.height() / 2, 3 * unit, palette.red, isDown());
  const double arm = inner.width() * 0.2;
  // The cross rests 1.2 units above the centre and moves 2 units down while pressed, ending 0.8
  // below it.
  const QPointF c =
      inner.center() - QPointF(0, 1.2 * unit) + (isDown() ? QPointF(0, 2 * unit) : QPointF());
  QPen pen(QColor(255, 255, 255), inner.width() * 0.12, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
  painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

}  // namespace kit::ui
