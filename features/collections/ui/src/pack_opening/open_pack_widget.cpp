/*
 * Draws a pack that falls in from above the screen, waits, and then glows, settles and loses its
 * lid. Two tween sequences drive it by writing a few plain numbers (height, scale, lid lift,
 * shine) and asking for a repaint, and paintEvent derives the whole picture from those numbers.
 * SetBox chooses the tint and resets the view, StartDropAnimation plays the fall and ends with
 * OnBoxDropped, and StartOpenAnimation continues from the pack's current place and ends with
 * OnBoxOpened. The sounds and the delegate are optional, so each use checks for null.
 */
#include "collections/ui/pack_opening/open_pack_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

#include "kit/sound/sound_player.h"
#include "kit/ui/cards/card_opening_area_widget.h"

namespace collections::ui {
namespace {

// The pack's four places (centre heights as fractions): the start above the screen, the middle
// and the end of the fall, the place where it opens.
constexpr double kStart = -0.4;
constexpr double kMiddle = 0.36;
constexpr double kEnd = 0.5;
constexpr double kOpening = 0.42;

// A colour of its own for each pack id, from a small set that reads on the dark backdrop.
QColor TintOf(const std::string& address) {
  // There are five tints, so different ids can share one, but the same id gives the same tint in
  // each run. For "ab" the hash is 97 * 31 + 98 = 3105, and 3105 % 5 = 0 picks the first. The cast
  // to unsigned char keeps the sum the same where plain char is signed, and overflow merely wraps.
  static const QColor kTints[] = {QColor(0x3a, 0x8f, 0xd8), QColor(0xd8, 0x4a, 0x3a),
                                  QColor(0x3a, 0xb0, 0x6a), QColor(0x9a, 0x4a, 0xd8),
                                  QColor(0xe0, 0x9a, 0x2a)};
  std::size_t hash = 0;
  for (char c : address) hash = hash * 31 + static_cast<unsigned char>(c);
  return kTints[hash % std::size(kTints)];
}

}  // namespace

OpenPackWidget::OpenPackWidget(engine::TweenManager& tweens, QWidget* parent)
    : BoxOpeningWidget(tweens, parent) {
  // The extra card's watch button takes presses; the rest of the area lets them through.
  CardArea().setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

OpenPackWidget::~OpenPackWidget() {
  Kill();
}

// The setters and callbacks of both sequences capture this, so the destructor must come through
// here before the members go away.
void OpenPackWidget::Kill() {
  drop_.Kill();
  open_.Kill();
}

bool OpenPackWidget::SetBox(const std::string& address) {
  // The size test makes a bare "_p" unknown. An unknown address returns before any member changes,
  // so the earlier pack and its animation stay as they were.
  const bool known = address == "PacksPrefab/free" ||
                     (address.size() > 2 && address.compare(address.size() - 2, 2, "_p") == 0);
  if (!known) return false;
  has_pack_ = true;
  tint_ = address == "PacksPrefab/free" ? QColor(0x3a, 0x8f, 0xd8) : TintOf(address);
  ResetView();
  return true;
}

// The setter runs before update(), so the next paint sees the new value. Qt merges repeated
// update() calls into one paint, so tweens that run side by side may each ask for it.
engine::Tween OpenPackWidget::Redrawing(std::function<void(double)> setter, double from, double to,
                                        double seconds, engine::Easing ease) {
  return tweens_
      .FromTo(
          [this, setter = std::move(setter)](double v) {
            setter(v);
            update();
          },
          from, to, engine::Seconds(seconds))
      .SetEase(ease);
}

void OpenPackWidget::StartDropAnimation() {
  ResetView();
  auto move = [this](double y) { y_ = y; };
  auto grow = [this](double s) { scale_ = s; };
  drop_ = tweens_.CreateSequence();
  // The sound and the fall begin at 0.2 s, and the fall's two legs end at 0.8 s and 1.55 s. The
  // growth is inserted at 0.2 s and ends at 1.25 s, so the pack drifts its last 0.3 s at full size
  // before OnBoxDropped.
  drop_.AppendInterval(engine::Seconds(0.2))
      .AppendCallback([this] {
        if (sounds_ != nullptr) sounds_->Play(core::Sounds::PackArrival);
      })
      .Append(Redrawing(move, kStart, kMiddle, 0.6, engine::Ease::OutSine))
      .Append(Redrawing(move, kMiddle, kEnd, 0.75, engine::Ease::Linear))
      .Insert(engine::Seconds(0.2), Redrawing(grow, 0.0, 1.2, 1.05, engine::Ease::OutSine))
      .AppendCallback([this] {
        if (delegate_ != nullptr) delegate_->OnBoxDropped();
      });
}

void OpenPackWidget::SkipDropAnimation() {
  if (!drop_.IsActive()) return;
  // The sound is stopped after Complete, so one started by the sequence's own callback during that
  // call is cut too.
  drop_.Complete();
  if (sounds_ != nullptr) sounds_->Stop(core::Sounds::PackArrival);
}

void OpenPackWidget::StartOpenAnimation() {
  open_.Kill();
  // The start values are copied now because the tweens are built up front. After a full drop they
  // are 0.5 and 1.2, so the pack rises to 0.42 and shrinks to 1.0.
  const double y = y_;
  const double s = scale_;
  if (sounds_ != nullptr) sounds_->Play(core::Sounds::PackOpen);
  open_ = tweens_.CreateSequence();
  // The shine first, then the pack to its opening place, then the lid off.
  open_.Append(Redrawing([this](double v) { shine_ = v; }, 0.0, 1.0, 0.3, engine::Ease::OutSine))
      .Append(Redrawing([this](double v) { y_ = v; }, y, kOpening, 0.6, engine::Ease::InSine))
      .Join(Redrawing([this](double v) { scale_ = v; }, s, 1.0, 0.6, engine::Ease::OutSine))
      .Append(
          Redrawing([this](double v) { lid_lift_ = v; }, 0.0, 1.0, 0.55, engine::Ease::OutCubic))
      .AppendCallback([this] {
        lid_lift_ = 1.0;
        update();
        if (delegate_ != nullptr) delegate_->OnBoxOpened();
      });
}

void OpenPackWidget::ResetView() {
  // Killing comes first, or a running tween could overwrite the values set below. The chosen pack
  // and its tint survive the reset.
  Kill();
  y_ = kStart;
  scale_ = 0.0;
  lid_lift_ = 0.0;
  shine_ = 0.0;
  SetBottomText({});
  update();
}

void OpenPackWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  PaintBackdrop(p, QColor(0x1f, 0x26, 0x3d), QColor(0x0d, 0x11, 0x1e));
  if (!has_pack_ || scale_ <= 0.0) return;
  const double w = Px(170) * scale_;
  const double h = Px(240) * scale_;
  const QPointF centre(width() / 2.0, height() * y_);
  if (shine_ > 0.0) {
    QRadialGradient glow(centre, h);
    QColor light(0xff, 0xf0, 0xb0);
    // The glow dims as the lid leaves: at full shine the alpha is 0.6 with the lid on and 0.6 *
    // 0.5 = 0.3 with it off.
    light.setAlphaF(0.6 * shine_ * (1.0 - 0.5 * lid_lift_));
    glow.setColorAt(0, light);
    light.setAlphaF(0);
    glow.setColorAt(1, light);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, h, h);
  }
  // The body, a little lower once open; a foil band and a star on its front.
  const QRectF body(centre.x() - w / 2, centre.y() - h / 2 + h * 0.18 + h * 0.04 * lid_lift_, w,
                    h * 0.82);
  QLinearGradient foil(body.topLeft(), body.topRight());
  foil.setColorAt(0, tint_.darker(140));
  foil.setColorAt(0.45, tint_.lighter(125));
  foil.setColorAt(1, tint_.darker(150));
  p.setPen(QPen(tint_.darker(200), std::max(1.0, w / 60)));
  p.setBrush(foil);
  p.drawRoundedRect(body, w * 0.08, w * 0.08);
  p.setBrush(QColor(255, 255, 255, 60));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(body.left(), body.center().y() - h * 0.06, w, h * 0.12));
  QPainterPath star;
  const QPointF c = body.center();
  // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle
  // is -90 degrees, which points up because y grows downwards.
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0 ? 0.22 : 0.1) * w;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const QPointF at(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    i == 0 ? star.moveTo(at) : star.lineTo(at);
  }
  star.closeSubpath();
  p.setBrush(QColor(0xff, 0xd8, 0x4d));
  p.drawPath(star);
  // The lid: lifted, turned a little and faded as it comes off.
  p.save();
  p.setOpacity(1.0 - lid_lift_);
  // The origin moves to the lid's centre so the rotation turns it about itself. Closed, the lid
  // covers the top 0.2 of the height and overlaps the body, which starts at 0.18, so no gap shows.
  p.translate(centre.x(), centre.y() - h / 2 + h * 0.1 - h * 0.25 * lid_lift_);
  p.rotate(-7 * lid_lift_);
  const QRectF lid(-w / 2 - w * 0.03, -h * 0.1, w * 1.06, h * 0.2);
  QLinearGradient lid_foil(lid.topLeft(), lid.topRight());
  lid_foil.setColorAt(0, tint_.darker(160));
  lid_foil.setColorAt(0.5, tint_.lighter(140));
  lid_foil.setColorAt(1, tint_.darker(170));
  p.setPen(QPen(tint_.darker(220), std::max(1.0, w / 60)));
  p.setBrush(lid_foil);
  p.drawRoundedRect(lid, w * 0.05, w * 0.05);
  p.restore();
}

}  // namespace collections::ui
