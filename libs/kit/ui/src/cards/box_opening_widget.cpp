/*
 * Stacks a bottom text, a counter, a loader and a card area on one widget, with the card area
 * raised above the rest. The texts and the card area let mouse events through, so presses on them
 * reach this widget, which hands them to the delegate if there is one. Layout() works out the
 * children's places from the current size and runs on resize.
 */
#include "kit/ui/cards/box_opening_widget.h"

#include <QPainter>
#include <cmath>

#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {

BoxOpeningWidget::BoxOpeningWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  bottom_ = new TextLabel({}, TextStyle::Title, this);
  bottom_->SetAlignment(Qt::AlignCenter);
  bottom_->SetColour(QColor(Qt::white));
  bottom_->setAttribute(Qt::WA_TransparentForMouseEvents);
  counter_ = new TextLabel({}, TextStyle::Display, this);
  counter_->SetAlignment(Qt::AlignCenter);
  counter_->SetColour(QColor(0xf5, 0xb8, 0x3a));
  counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
  counter_->hide();
  loader_ = new Spinner(this);
  loader_->hide();
  cards_ = new CardOpeningAreaWidget({}, this);
  cards_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

BoxOpeningWidget::~BoxOpeningWidget() {
  // The tween loops without end and its callback holds a bare spinner pointer, so it has to stop
  // before the child widgets are deleted.
  spin_.Kill();
}

void BoxOpeningWidget::ShowLoader(bool shown) {
  loader_->setVisible(shown);
  // Stopping first means a second ShowLoader(true) does not leave two endless tweens turning one
  // spinner; hiding needs the same stop.
  spin_.Kill();
  if (!shown) return;
  Spinner* spinner = loader_;
  // A full turn ends at the angle it began with, so the endless loop shows no jump.
  spin_ = tweens_.FromTo([spinner](double a) { spinner->SetAngle(a); }, 0.0, -360.0,
                         engine::Seconds(1.0));
  spin_.SetLoops(-1).SetEase(engine::Ease::Linear);
}

void BoxOpeningWidget::SetBottomText(const std::string& text) {
  bottom_->SetText(QString::fromStdString(text));
}

QString BoxOpeningWidget::BottomText() const {
  return bottom_->Text();
}

QString BoxOpeningWidget::Counter() const {
  // isVisibleTo() ignores whether this widget itself is on screen, so the counter can be read
  // before the window is shown.
  return counter_->isVisibleTo(this) ? counter_->Text() : QString();
}

void BoxOpeningWidget::ShowCounter(bool shown) {
  counter_->setVisible(shown);
}

void BoxOpeningWidget::SetCounter(const std::string& text) {
  counter_->SetText(QString::fromStdString(text));
}

void BoxOpeningWidget::PaintBackdrop(QPainter& painter, const QColor& top, const QColor& bottom) {
  QLinearGradient backdrop(0, 0, 0, height());
  backdrop.setColorAt(0, top);
  backdrop.setColorAt(1, bottom);
  painter.fillRect(rect(), backdrop);
}

int BoxOpeningWidget::Px(double units) const {
  // Design units times the widget's unit, rounded to the nearest pixel: 60 units at 1.5 pixels
  // each give 90.
  return static_cast<int>(std::lround(units * UnitOf(this)));
}

void BoxOpeningWidget::mousePressEvent(QMouseEvent*) {
  if (delegate_ != nullptr) delegate_->OnPressed();
}

void BoxOpeningWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void BoxOpeningWidget::Layout() {
  cards_->setGeometry(rect());
  const int text_h = Px(60);
  bottom_->setGeometry(0, height() - text_h - Px(40), width(), text_h);
  const int side = Px(80);
  counter_->setGeometry(width() / 2 + Px(130), height() / 2 + Px(20), side, side);
  loader_->setGeometry(width() / 2 - side / 2, height() / 2 - side / 2, side, side);
  cards_->raise();
}

}  // namespace kit::ui
