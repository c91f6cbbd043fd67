/*
 * A mail card that opens to reveal its description under a fixed header. Clicks on the arrow reach
 * Switch, which hands over to animation_. The card's height is held in canvas units:
 * SetMinimumHeight stores it, sizeHint turns it into pixels for the parent layout, and Place
 * arranges the children in whatever room the card has.
 */
#include "kit/ui/mail/message_item_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {

ExpandArrowButton::ExpandArrowButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("expand"));
}

void ExpandArrowButton::SetScaleY(double scale) {
  scale_y_ = scale;
  update();
}

QSize ExpandArrowButton::sizeHint() const {
  const int side = static_cast<int>(kTouchMin * UnitOf(this));
  return {side, side};
}

void ExpandArrowButton::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height()) * 0.8;
  const QRectF disc(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  // A radius of half the side makes the shape round. The returned face sits lower while pressed,
  // so the chevron drawn from its centre sinks with it.
  const QRectF face = PaintRaisedFace(p, disc, side / 2, 3 * unit, palette.white, isDown());
  // The chevron, squashed through zero and flipped as the card opens.
  const double arm = face.width() * 0.22;
  // For a face 50 high, a scale of 1 gives 6: the ends sit 6 above the centre and the tip 6 below,
  // pointing down. At 0 the line is flat, at -1 it points up.
  const double drop = face.height() * 0.12 * scale_y_;
  const QPointF c = face.center();
  QPen pen(palette.white.text, face.width() * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath chevron;
  chevron.moveTo(c + QPointF(-arm, -drop));
  chevron.lineTo(c + QPointF(0, drop));
  chevron.lineTo(c + QPointF(arm, -drop));
  p.drawPath(chevron);
}

MessageItemWidget::MessageItemWidget(engine::TweenManager& tweens,
                                     mail::MessageItemSettings settings, QWidget* parent)
    : Card(parent),
      data_(new TextLabel("", TextStyle::Caption, this)),
      label_(new TextLabel("", TextStyle::Heading, this)),
      description_(new TextLabel("", TextStyle::Body, this)),
      arrow_(new ExpandArrowButton(this)),
      height_(settings.default_height),
      animation_(tweens, *this, settings) {
  data_->SetRole(TextRole::Muted);
  description_->SetWordWrap(true);
  description_->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The fixed vertical policy makes the layout take the height from sizeHint, so height_ alone
  // sets how tall the card is.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(arrow_, &QAbstractButton::clicked, this, [this] { Switch(); });
}

MessageItemWidget::~MessageItemWidget() {
  // The animation was given a reference to this card, so its tweens are stopped while the members
  // still exist.
  animation_.KillTweens();
}

void MessageItemWidget::SetData(const std::string& text) {
  data_->SetText(QString::fromStdString(text));
}

void MessageItemWidget::SetLabel(const std::string& text) {
  label_->SetText(QString::fromStdString(text));
}

void MessageItemWidget::SetDescription(const std::string& text) {
  description_->SetText(QString::fromStdString(text));
  Place();
}

void MessageItemWidget::Switch() {
  animation_.Switch();
}
void MessageItemWidget::Expand() {
  animation_.Expand();
}
void MessageItemWidget::Collapse() {
  animation_.Collapse();
}
void MessageItemWidget::KillTweens() {
  animation_.KillTweens();
}

double MessageItemWidget::CanvasUnit() const {
  return kCanvasToUnits * UnitOf(this);
}

double MessageItemWidget::ContentHeight() const {
  const QRect inner = rect().marginsRemoved(ContentMargins());
  const int text_width = std::max(1, inner.width());
  // Measured at the full inner width, the same width Place gives the text, then divided back from
  // pixels to canvas units.
  return description_->heightForWidth(text_width) / CanvasUnit();
}

void MessageItemWidget::SetMinimumHeight(double height) {
  height_ = height;
  updateGeometry();
  // Placed at once as well, since the layout's resize comes later, or not at all when the rounded
  // pixel height is unchanged.
  Place();
}

QSize MessageItemWidget::sizeHint() const {
  return {static_cast<int>(640 * UnitOf(this)),
          static_cast<int>(std::lround(height_ * CanvasUnit()))};
}

QSize MessageItemWidget::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

bool MessageItemWidget::DescriptionVisible() const {
  // Asks relative to the card, so the answer holds even while the card itself is not on screen.
  return description_->isVisibleTo(this) && description_->height() > 0;
}

void MessageItemWidget::resizeEvent(QResizeEvent* event) {
  Card::resizeEvent(event);
  // A new window size changes the unit: the list asks for the height again.
  const double unit = UnitOf(this);
  // Only a changed unit alters the hint; asking on every resize would start needless layout
  // passes.
  if (unit != laid_out_unit_) {
    laid_out_unit_ = unit;
    updateGeometry();
  }
  Place();
}

void MessageItemWidget::Place() {
  const double unit = UnitOf(this);
  const double canvas = CanvasUnit();
  const QMargins pad = ContentMargins();
  const QRect inner = rect().marginsRemoved(pad);
  const mail::MessageItemSettings& settings = animation_.Settings();
  // The collapsed card's face: the date and the title on the left, the arrow on the right.
  const int header_bottom =
      static_cast<int>(std::lround(settings.default_height * canvas)) - pad.bottom();
  const int arrow_side = static_cast<int>(kTouchMin * unit);
  const int header_h = std::max(arrow_side, header_bottom - inner.top());
  // QRect::right() is the last pixel inside, hence the + 1: with right at 109 and a side of 40,
  // the arrow starts at 70 and ends at 109.
  arrow_->setGeometry(inner.right() - arrow_side + 1, inner.top() + (header_h - arrow_side) / 2,
                      arrow_side, arrow_side);
  const int text_w = std::max(0, arrow_->x() - static_cast<int>(kSpaceM * unit) - inner.left());
  const int data_h = static_cast<int>(28 * unit);
  const int label_h = static_cast<int>(36 * unit);
  // Centres the two lines in the header: at unit 1 they take 64 pixels, so an 80 pixel header
  // leaves 8 above them.
  const int text_top = inner.top() + std::max(0, (header_h - data_h - label_h) / 2);
  data_->setGeometry(inner.left(), text_top, text_w, data_h);
  label_->setGeometry(inner.left(), text_top + data_h, text_w, label_h);
  // The revealed text under the header, half the extra space above it; cut at the face's
  // bottom while the card is still opening.
  const int top = header_bottom + static_cast<int>(settings.additional_space * canvas / 2);
  const int full = description_->heightForWidth(std::max(1, inner.width()));
  const int room = inner.bottom() + 1 - top;
  // With a default height of 100 pixels and 20 of additional space, a collapsed card has a room of
  // -10 and hides the text; at a height of 150 the room is 40.
  description_->setVisible(room > 0 && !description_->Text().isEmpty());
  description_->setGeometry(inner.left(), top, inner.width(), std::clamp(room, 0, full));
}

}  // namespace kit::ui
