/*
 * Draws a chest that falls in, bounces, opens and glows. SetBox picks the look and resets the
 * view; StartDropAnimation ends by telling the delegate OnBoxDropped, StartOpenAnimation ends with
 * OnBoxOpened and leaves the glow pulsing, and HideGlow fades it out. The sequences only write the
 * lift, the scale, the glow and the open flag and ask for a repaint; paintEvent builds the picture
 * from those values alone.
 */
#include "rewards/ui/chest_opening/open_chest_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <algorithm>
#include <functional>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"

namespace rewards::ui {
namespace {

// The drawn looks: wooden, silver and golden chests; the default is the silver one.
int LookOf(const std::string& address) {
  // The one address taken by its full text; the others must end in "_p" and contain a known
  // material, matched with case. So "silver_p" gives 1, while "silver" and "tin_p" give -1.
  if (address == "ChestPrefab/free") return 1;
  // The length test has to come first: for a text shorter than two characters, size() - 2 would
  // wrap round and compare would throw.
  if (address.size() < 2 || address.compare(address.size() - 2, 2, "_p") != 0) return -1;
  if (address.find("wooden") != std::string::npos || address.find("bronze") != std::string::npos)
    return 0;
  if (address.find("silver") != std::string::npos) return 1;
  if (address.find("golden") != std::string::npos || address.find("gold") != std::string::npos)
    return 2;
  return -1;
}

// Rest place P1 is 0; P0 is above the screen, P2 and P3 the bounces.
constexpr double kP0 = -2.2;
// Lifts are multiples of the chest's side and negative is up: with a side of 260 units the first
// bounce rises 91 units and the second about 31.
constexpr double kP2 = -0.35;
constexpr double kP3 = -0.12;

}  // namespace

OpenChestWidget::OpenChestWidget(engine::TweenManager& tweens, QWidget* parent)
    : BoxOpeningWidget(tweens, parent) {}

OpenChestWidget::~OpenChestWidget() {
  // The tweens' setters hold a pointer to this widget, so none may run once it is gone.
  Kill();
}

void OpenChestWidget::Kill() {
  drop_.Kill();
  open_seq_.Kill();
  glow_seq_.Kill();
}

int OpenChestWidget::Px(double units) const {
  return static_cast<int>(units * kit::ui::UnitOf(this));
}

// An unknown address returns false and leaves the present look and any running animation as they
// were. A known one stops the animations and lifts the chest back to its start above the rest
// place.
bool OpenChestWidget::SetBox(const std::string& address) {
  const int look = LookOf(address);
  if (look < 0) return false;
  look_ = look;
  ResetView();
  return true;
}

void OpenChestWidget::SetLift(double lift) {
  lift_ = lift;
  update();
}

void OpenChestWidget::SetScale(double x, double y) {
  scale_x_ = x;
  scale_y_ = y;
  update();
}

void OpenChestWidget::StartDropAnimation() {
  ResetView();
  // Stretches or shortens the whole fall without changing its rhythm; only the 0.2 second wait
  // before it stays fixed. The appended steps add up to about 2.42 times this, so the landing is
  // reported roughly 2.5 seconds after the start.
  const double f = 0.95;
  drop_ = tweens_.CreateSequence();
  drop_.AppendInterval(engine::Seconds(0.2));
  auto lifts = [this](double from, double to) {
    return [this, from, to](double t) { SetLift(from + (to - from) * t); };
  };
  auto scales = [this](double fx, double fy, double x, double y) {
    return [this, fx, fy, x, y](double t) { SetScale(fx + (x - fx) * t, fy + (y - fy) * t); };
  };
  // The tween itself only runs from 0 to 1; the setter maps that onto its own range, so the easing
  // shapes lift and scale in the same way.
  auto tween = [this](std::function<void(double)> setter, double seconds, engine::Easing ease) {
    return tweens_.FromTo(std::move(setter), 0.0, 1.0, engine::Seconds(seconds)).SetEase(ease);
  };
  using engine::Ease;
  // Each step starts from the values where the one before it ended, for lift and for scale alike.
  // Change an end value and the next start value must follow, or the chest jumps. Joined steps
  // change the shape while the chest moves.
  drop_.Append(tween(lifts(kP0, 0), f, Ease::InCubic))
      .Join(tween(scales(1, 1, 1, 1.2), 0.5 * f, Ease::InCubic))
      .Append(tween(scales(1, 1.2, 1.2, 0.8), 0.125 * f, Ease::Linear))
      .Append(tween(lifts(0, kP2), f / 3, Ease::OutSine))
      .Join(tween(scales(1.2, 0.8, 1, 1), f / 5, Ease::OutSine))
      .Append(tween(lifts(kP2, 0), f / 3, Ease::InCubic))
      .Join(tween(scales(1, 1, 1, 1), 0.25 * f, Ease::Linear))
      .Append(tween(scales(1, 1, 1.03, 0.96), 0.125 * f, Ease::Linear))
      .Append(tween(lifts(0, kP3), 0.25 * f, Ease::OutSine))
      .Join(tween(scales(1.03, 0.96, 1, 1), f / 6, Ease::OutSine))
      .Append(tween(lifts(kP3, 0), 0.25 * f, Ease::InSine))
      .AppendCallback([this] {
        if (delegate_ != nullptr) delegate_->OnBoxDropped();
      });
}

void OpenChestWidget::SkipDropAnimation() {
  if (drop_.IsActive()) drop_.Complete();
}

void OpenChestWidget::StartOpenAnimation() {
  open_seq_.Kill();
  auto squash = [this](double fx, double fy, double x, double y, double s, engine::Easing e) {
    return tweens_
        .FromTo([this, fx, fy, x, y](double t) { SetScale(fx + (x - fx) * t, fy + (y - fy) * t); },
                0.0, 1.0, engine::Seconds(s))
        .SetEase(e);
  };
  open_seq_ = tweens_.CreateSequence();
  open_seq_.Append(squash(1, 1, 1.1, 0.9, 0.3, engine::Ease::OutCubic))
      .Append(squash(1.1, 0.9, 1, 1, 0.3, engine::Ease::InCubic))
      .AppendCallback([this] {
        // The picture changes once the squash is over and the chest has its normal shape again,
        // 0.6 seconds in. The glow then needs 0.4 seconds more before the delegate hears of the
        // opening.
        open_ = true;
        update();
      })
      .Append(tweens_.FromTo(
          [this](double g) {
            glow_ = g;
            update();
          },
          0.0, 1.0, engine::Seconds(0.4)))
      .AppendCallback([this] {
        // The glow pulses until it is hidden.
        glow_seq_ = tweens_.CreateSequence();
        auto glow = [this](double g) {
          glow_ = g;
          update();
        };
        // The pulse ends at the 1.0 it began with, so the endless loop shows no step. HideGlow and
        // ResetView stop it by killing the sequence.
        glow_seq_
            .Append(
                tweens_.FromTo(glow, 1.0, 0.7, engine::Seconds(0.6)).SetEase(engine::Ease::InQuad))
            .Append(tweens_.FromTo(glow, 0.7, 1.0, engine::Seconds(1.2))
                        .SetEase(engine::Ease::OutCubic))
            .SetLoops(-1);
        if (delegate_ != nullptr) delegate_->OnBoxOpened();
      });
}

void OpenChestWidget::HideGlow() {
  // The pulse has to stop first, or two sequences would write glow_ at once. The fade starts from
  // the present strength, say 0.8, so the light doesn't flash up before it goes.
  glow_seq_.Kill();
  const double from = glow_;
  glow_seq_ = tweens_.CreateSequence();
  glow_seq_.Append(tweens_.FromTo(
      [this](double g) {
        glow_ = g;
        update();
      },
      from, 0.0, engine::Seconds(0.4)));
}

void OpenChestWidget::ResetView() {
  Kill();
  lift_ = kP0;
  scale_x_ = scale_y_ = 1.0;
  open_ = false;
  glow_ = 0.0;
  SetBottomText({});
  update();
}

void OpenChestWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  PaintBackdrop(p, QColor(0x1d, 0x2f, 0x3a), QColor(0x0d, 0x15, 0x1c));
  // Until a look is chosen only the backdrop is painted.
  if (look_ < 0) return;
  const double side = Px(260);
  const QPointF rest(width() / 2.0, height() * 0.58);
  const QPointF centre(rest.x(), rest.y() + lift_ * side);
  if (glow_ > 0.0) {
    QRadialGradient glow(centre, side * 1.1);
    QColor gold(0xff, 0xd2, 0x4d);
    gold.setAlphaF(0.75 * glow_);
    glow.setColorAt(0, gold);
    gold.setAlphaF(0);
    glow.setColorAt(1, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, side * 1.1, side * 1.1);
  }
  // Scaled about the chest's bottom edge, as it lands on it.
  p.save();
  // The origin moves to the middle of the bottom edge and the box reaches up from it, so a height
  // scale of 0.8 lowers the top by a fifth while the bottom stays on the ground.
  p.translate(centre.x(), centre.y() + side / 2);
  p.scale(scale_x_, scale_y_);
  const QRectF box(-side / 2, -side, side, side);
  QSvgRenderer renderer(ChestLogoPath(look_));
  if (!open_) {
    renderer.render(&p, box);
  } else {
    // The body as it is; the lid (the upper part) tipped back above it.
    p.save();
    // The same picture is drawn twice, cut at 43% of its height: here the lower 57%, then the
    // upper part. The lid's clip is set after its shift and turn, so the cut tilts along with the
    // lid.
    p.setClipRect(QRectF(box.left(), box.top() + side * 0.43, side, side * 0.57));
    renderer.render(&p, box);
    p.restore();
    p.save();
    p.translate(0, -side * 0.22);
    p.rotate(-10);
    p.setClipRect(QRectF(box.left(), box.top(), side, side * 0.43));
    renderer.render(&p, box);
    p.restore();
  }
  p.restore();
}

}  // namespace rewards::ui
