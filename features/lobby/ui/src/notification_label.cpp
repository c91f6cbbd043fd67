/*
 * Paints a pill-shaped tag that grows into view and then lets one band of light cross it.
 * PlayAppearSequence sets up the whole run; its steps write scale_x_, scale_y_ and shine_at_ and
 * ask for a repaint, and paintEvent draws from those three values, so painting knows nothing of
 * time. The run plays once until ResetView puts the hidden state back.
 */
#include "lobby/ui/notification_label.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"

namespace lobby::ui {

NotificationLabel::NotificationLabel(engine::TweenManager& tweens, const QString& text,
                                     QWidget* parent, NotificationLabelLook look)
    : QWidget(parent),
      tweens_(tweens),
      text_(text),
      look_(std::move(look)),
      scale_x_(look_.hide_scale_x),
      scale_y_(look_.hide_scale_y) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

NotificationLabel::~NotificationLabel() {
  // The running steps hold this, so they are stopped before the members they write to go away.
  Kill();
}

void NotificationLabel::Kill() {
  // The exchange empties the member before Kill runs, so the handle is already cleared if anything
  // looks at it meanwhile, and a second call finds nothing to stop.
  if (sequence_.IsValid()) std::exchange(sequence_, {}).Kill();
  if (shine_.IsValid()) std::exchange(shine_, {}).Kill();
}

void NotificationLabel::PlayAppearSequence() {
  if (appear_) return;
  appear_ = true;
  Kill();
  engine::Sequence sequence = tweens_.CreateSequence();
  sequence.AppendInterval(engine::Seconds(look_.initial_pause_duration));
  // Append starts the x growth after the pause and Join runs the y growth beside it, each with its
  // own length and curve.
  sequence.Append(tweens_
                      .FromTo(
                          [this](double x) {
                            scale_x_ = x;
                            update();
                          },
                          scale_x_, 1.0, engine::Seconds(look_.appear_duration_x))
                      .SetEase(look_.x_curve));
  sequence.Join(tweens_
                    .FromTo(
                        [this](double y) {
                          scale_y_ = y;
                          update();
                        },
                        scale_y_, 1.0, engine::Seconds(look_.appear_duration_y))
                    .SetEase(look_.y_curve));
  sequence.AppendInterval(engine::Seconds(look_.pause_duration));
  sequence.OnComplete([this] {
    shine_ = tweens_
                 .FromTo(
                     [this](double at) {
                       // The end value 1.0 is stored as 0.0, which paintEvent takes as no shine.
                       // The sweep starts at 0.001 for the same reason: 0 would not be drawn.
                       shine_at_ = at >= 1.0 ? 0.0 : at;
                       update();
                     },
                     0.001, 1.0, engine::Seconds(0.5))
                 .SetEase(engine::Ease::InOutQuad);
  });
  sequence_ = sequence;
}

void NotificationLabel::ResetView() {
  // Stopped first, or a step still running could overwrite the values reset below.
  Kill();
  shine_at_ = 0.0;
  appear_ = false;
  scale_x_ = look_.hide_scale_x;
  scale_y_ = look_.hide_scale_y;
  update();
}

QSize NotificationLabel::sizeHint() const {
  const double unit = kit::ui::UnitOf(this);
  const QFontMetricsF metrics(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit));
  return QSize(static_cast<int>(metrics.horizontalAdvance(text_) + 20 * unit),
               static_cast<int>(28 * unit));
}

void NotificationLabel::paintEvent(QPaintEvent*) {
  if (scale_x_ <= 0.0 || scale_y_ <= 0.0) return;
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // Moves the origin to the middle for the scaling and back again, so the tag grows from its
  // centre and not from the top left corner.
  p.translate(centre);
  p.scale(scale_x_, scale_y_);
  p.translate(-centre);
  // Half of the 2-unit outline falls outside the path, so insetting by one unit keeps it within
  // the widget.
  const QRectF tag = QRectF(rect()).adjusted(unit, unit, -unit, -unit);
  QPainterPath shape;
  shape.addRoundedRect(tag, tag.height() / 2, tag.height() / 2);
  p.setPen(QPen(palette.surface, 2 * unit));
  p.setBrush(palette.accent);
  p.drawPath(shape);
  if (shine_at_ > 0.0) {
    p.save();
    p.setClipPath(shape);
    const double band = tag.width() * 0.4;
    // The band starts and ends out of sight. With a tag 100 wide the band is 40, and x runs from
    // 40 left of the tag to 40 right of it, while the light reaches just 20 to each side of x.
    const double x = tag.left() - band + (tag.width() + 2 * band) * shine_at_;
    QLinearGradient light(QPointF(x - band / 2, 0), QPointF(x + band / 2, 0));
    light.setColorAt(0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, 190));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(tag, light);
    p.restore();
  }
  QFont font = kit::ui::LookFont(kit::ui::TextStyle::Caption, unit);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x1d, 0x2a, 0x25));
  p.drawText(tag, Qt::AlignCenter, text_);
}

}  // namespace lobby::ui
