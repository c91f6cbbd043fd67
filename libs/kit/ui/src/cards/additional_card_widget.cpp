/*
 * Shows a card that can be hidden by a locked cover, with a watch button across its lower edge.
 * The core view decides what happens and drives this widget through its setters for scale,
 * visibility and shine. Face and cover share a stage inside a host that can squash them
 * horizontally as one picture. The shine's progress is a single member here: a looping tween
 * writes it and the cover reads it by reference while painting. The core view uses the face, the
 * button's animation and this widget, so it is built last and destroyed first.
 */
#include "kit/ui/cards/additional_card_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/cards/unified_card_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/request_button.h"

namespace kit::ui {

namespace {
constexpr double kButtonWidth = 164;  // units
constexpr double kButtonHeight = 58;
constexpr double kButtonRoom = 24;   // below the card, for the button's lower half
constexpr double kShineSweep = 0.9;  // seconds across the cover
constexpr double kShineRest = 1.1;   // seconds between sweeps
}  // namespace

// Holds the card's stage (face and cover). At full width the stage is shown as it is; narrower,
// the stage is parked outside the host and drawn squashed from a snapshot, so the face and its
// preview flip as one picture.
class AdditionalCardWidget::FlipHost final : public QWidget {
 public:
  explicit FlipHost(QWidget* parent) : QWidget(parent), stage_(new QWidget(this)) {}
  QWidget& Stage() const { return *stage_; }
  void SetScaleX(double sx) {
    sx_ = std::clamp(sx, 0.0, 1.0);
    Place();
    update();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    stage_->resize(size());
    // Direct children alone are sized, as deeper widgets belong to their own parents' layout.
    for (QWidget* child : stage_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      child->setGeometry(stage_->rect());
    }
    Place();
  }
  void paintEvent(QPaintEvent*) override {
    // At full width the live stage is visible by itself, and at zero there is nothing to draw.
    if (Whole() || sx_ <= 0.0) return;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: at ratio 2 a 100 by 150 host needs a 200 by 300
    // pixmap, which the next line maps back to logical size.
    QPixmap snapshot(size() * ratio);
    snapshot.setDevicePixelRatio(ratio);
    snapshot.fill(Qt::transparent);
    // Leaves out the stage's own background, so areas its children don't paint stay transparent.
    stage_->render(&snapshot, QPoint(), QRegion(), QWidget::DrawChildren);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Puts the origin on the vertical centre line, so the scaling closes in from both sides. A 200
    // wide host at 0.5 draws from x 50 to 150.
    painter.translate(width() / 2.0, 0);
    painter.scale(sx_, 1.0);
    painter.drawPixmap(QPointF(-width() / 2.0, 0), snapshot);
  }

 private:
  // The small tolerance lets a scale that ends a rounding error below 1 return to the live stage.
  bool Whole() const { return sx_ >= 0.999; }
  // A host 200 wide parks the stage at x = -1800, where the host's edges clip it away entirely.
  void Place() { stage_->move(Whole() ? QPoint(0, 0) : QPoint(-4 * width() - 1000, 0)); }

  QWidget* stage_;
  double sx_ = 1.0;
};

// The card's locked back, drawn where the face's card sits.
class AdditionalCardWidget::Cover final : public QWidget {
 public:
  // Both references are kept, so the face and the progress value must outlive the painting of this
  // cover.
  Cover(const UnifiedCardWidget& face, const double& shine, QWidget* parent)
      : QWidget(parent), face_(face), shine_(shine) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Face and cover both fill the stage, so the face's rectangle is valid in this widget's
    // coordinates too.
    const QRectF face = face_.Face();
    const double k = face_.DesignScale();
    const Palette& palette = PaletteOf(this);
    const bool black = ThemeOf(this) == Theme::Black;
    const double radius = 18 * k;
    PaintSoftShadow(p, face, radius, 10 * k, 4 * k, palette.shadow);
    // The gold rim, then the deep back inside it.
    QLinearGradient rim(face.topLeft(), face.bottomLeft());
    rim.setColorAt(0, Shade(palette.accent, 0.3));
    rim.setColorAt(1, Shade(palette.accent, -0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(face, radius, radius);
    const QRectF inner = face.adjusted(6 * k, 6 * k, -6 * k, -6 * k);
    QPainterPath path;
    // The inset is 6 and the radius shrinks by 5, which keeps the gold rim close to even around
    // the corners.
    path.addRoundedRect(inner, radius - 5 * k, radius - 5 * k);
    QLinearGradient back(inner.topLeft(), inner.bottomLeft());
    back.setColorAt(0, black ? QColor(0x24544a) : QColor(0x2f7a63));
    back.setColorAt(1, black ? QColor(0x0f2a24) : QColor(0x17473a));
    p.setBrush(back);
    p.drawPath(path);
    p.save();
    p.setClipPath(path);
    // A faint golden lattice.
    QColor line = palette.accent;
    line.setAlpha(black ? 40 : 55);
    p.setPen(QPen(line, std::max(1.0, 1.2 * k)));
    const double step = 22 * k;
    // Starts one height left of the card because each diagonal shifts by that much on its way
    // down. Otherwise a corner would be left without lines.
    for (double x = inner.left() - inner.height(); x < inner.right(); x += step) {
      p.drawLine(QPointF(x, inner.top()), QPointF(x + inner.height(), inner.bottom()));
      p.drawLine(QPointF(x + inner.height(), inner.top()), QPointF(x, inner.bottom()));
    }
    // A glow behind the emblem.
    const QPointF centre = inner.center() - QPointF(0, 8 * k);
    QRadialGradient glow(centre, 70 * k);
    QColor gold = palette.accent;
    gold.setAlpha(110);
    glow.setColorAt(0, gold);
    gold.setAlpha(0);
    glow.setColorAt(1, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 70 * k, 70 * k);
    PaintPadlock(p, centre, k, palette);
    // Painted after the padlock so that the light passes over it, and within the clip so that it
    // can't spill onto the rim.
    PaintShine(p, inner);
    p.restore();
    // A fine inner line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Shade(palette.accent, 0.2), std::max(1.0, 1.6 * k)));
    p.drawRoundedRect(inner.adjusted(3 * k, 3 * k, -3 * k, -3 * k), radius - 7 * k, radius - 7 * k);
  }

 private:
  static void PaintPadlock(QPainter& p, QPointF c, double k, const Palette& palette) {
    // The emblem's disc.
    p.setPen(QPen(Shade(palette.accent, -0.4), 3 * k));
    QLinearGradient disc(c - QPointF(0, 40 * k), c + QPointF(0, 40 * k));
    disc.setColorAt(0, QColor(0x1c, 0x3b, 0x33));
    disc.setColorAt(1, QColor(0x0b, 0x1d, 0x18));
    p.setBrush(disc);
    p.drawEllipse(c, 40 * k, 40 * k);
    // The shackle, then the body with its keyhole.
    QLinearGradient metal(c - QPointF(0, 24 * k), c + QPointF(0, 22 * k));
    metal.setColorAt(0, Shade(palette.accent, 0.45));
    metal.setColorAt(1, Shade(palette.accent, -0.25));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(metal), 6 * k, Qt::SolidLine, Qt::RoundCap));
    // Half a turn from 0 degrees draws the upper half of the ellipse. The box starts at -26 and is
    // 28 high, so the arc ends at -12, where the two straight legs begin.
    p.drawArc(QRectF(c.x() - 12 * k, c.y() - 26 * k, 24 * k, 28 * k), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - 12 * k, c.y() - 12 * k), QPointF(c.x() - 12 * k, c.y() - 4 * k));
    p.drawLine(QPointF(c.x() + 12 * k, c.y() - 12 * k), QPointF(c.x() + 12 * k, c.y() - 4 * k));
    p.setPen(QPen(Shade(palette.accent, -0.45), std::max(1.0, 1.5 * k)));
    p.setBrush(metal);
    // The top at -6 covers the legs, which reach down to -4, so the shackle seems to enter the
    // body.
    const QRectF body(c.x() - 20 * k, c.y() - 6 * k, 40 * k, 30 * k);
    p.drawRoundedRect(body, 6 * k, 6 * k);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x28, 0x08));
    p.drawEllipse(QPointF(c.x(), c.y() + 5 * k), 4 * k, 4 * k);
    p.drawRect(QRectF(c.x() - 1.6 * k, c.y() + 5 * k, 3.2 * k, 10 * k));
  }

  // A slanted band of light, from left of the card to right of it as the shine runs.
  void PaintShine(QPainter& p, const QRectF& inner) const {
    // Negative progress means no shine; StopShine sets -1 for this.
    if (shine_ < 0) return;
    const double band = inner.width() * 0.45;
    // With an inner width of 200 the band is 90, and its centre runs from -90 at progress 0
    // through 100 at 0.5 to 290 at 1, measured from the left edge.
    const double x = inner.left() - band + shine_ * (inner.width() + 2 * band);
    p.save();
    p.translate(x, inner.center().y());
    p.rotate(18);
    QLinearGradient light(QPointF(-band / 2, 0), QPointF(band / 2, 0));
    light.setColorAt(0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, 120));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    // Twice the card's height, so the tilted band still reaches past the top and bottom.
    p.drawRect(QRectF(-band / 2, -inner.height(), band, inner.height() * 2));
    p.restore();
  }

  const UnifiedCardWidget& face_;
  const double& shine_;
};

AdditionalCardWidget::AdditionalCardWidget(engine::TweenManager& tweens,
                                           core::cards::CardsProvider& provider,
                                           CardViewFactory& factory, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  content_ = new FlipHost(this);
  auto face_handle = factory.MakeFaceIn(&content_->Stage());
  // The widget pointer is taken now because the handle is moved into the card view below.
  face_widget_ = face_handle->Widget();
  // Made after the face in the same stage, so it is stacked above and hides it.
  cover_ = new Cover(*face_widget_, shine_progress_, &content_->Stage());
  face_ = std::make_unique<core::cards::UnifiedCardView>(std::move(face_handle));
  button_ = new RequestButton(tweens, ButtonKind::Green, QStringLiteral("\u25B6  Watch"), this);
  button_->setObjectName("AdditionalCardWatchButton");
  logic_ = std::make_unique<core::cards::AdditionalCardView>(tweens, *this, *face_,
                                                             button_->Animation(), provider);
  connect(button_, &QPushButton::clicked, this, [this] { logic_->Click(); });
  // Runs once all the widgets exist, since the setters it can reach use the host, cover and
  // button.
  logic_->ResetView();
}

AdditionalCardWidget::~AdditionalCardWidget() {
  logic_.reset();  // its tweens write into the widgets
  // The sweep's callback captures this widget, so it must not run on into destruction.
  shine_.Kill();
  face_.reset();
}

QSize AdditionalCardWidget::sizeHint() const {
  const QSize face = face_widget_->sizeHint();
  return QSize(face.width(), face.height() + static_cast<int>(kButtonRoom * UnitOf(this)));
}

// Tells how much larger the whole widget is than its card. A 200 by 300 card with 24 pixels of
// button room gives 1 and 1.08; an empty face size gives 1 and 1, avoiding a division by zero.
QSizeF AdditionalCardWidget::OverFace() const {
  const QSize face = face_widget_->sizeHint();
  if (face.height() <= 0 || face.width() <= 0) return {1, 1};
  const QSize whole = sizeHint();
  return {double(whole.width()) / face.width(), double(whole.height()) / face.height()};
}

void AdditionalCardWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void AdditionalCardWidget::Relayout() {
  const double unit = UnitOf(this);
  const int room = static_cast<int>(kButtonRoom * unit);
  // A widget shorter than the button's room gets a host of height 0, not a negative one.
  content_->setGeometry(QRect(0, 0, width(), std::max(0, height() - room)));
  content_->SetScaleX(content_scale_.x);
  // The button sits across the card's lower edge.
  const QRectF face = UnifiedCardWidget::FaceIn(QSizeF(content_->size()));
  // No wider than the card's face: a small card's button would otherwise stick out past it.
  const QSize button(
      std::min(static_cast<int>(kButtonWidth * unit), static_cast<int>(face.width())),
      static_cast<int>(kButtonHeight * unit));
  const QPoint centre(width() / 2, static_cast<int>(face.bottom()));
  // Stored unscaled, so each scale starts from the full size and repeated steps don't add up. The
  // call below then applies the current scale to the new home.
  button_home_ = QRect(centre - QPoint(button.width() / 2, button.height() / 2), button);
  SetScalerScale(scaler_scale_);
}

void AdditionalCardWidget::SetContentScale(engine::Vec3 scale) {
  content_scale_ = scale;
  content_->SetScaleX(scale.x);
}

void AdditionalCardWidget::SetScalerScale(engine::Vec3 scale) {
  scaler_scale_ = scale;
  // Negative scales count as 0. At 0.5 a 164 wide button becomes 82 wide, still around its home
  // centre.
  const QSize size(static_cast<int>(std::lround(button_home_.width() * std::max(0.0f, scale.x))),
                   static_cast<int>(std::lround(button_home_.height() * std::max(0.0f, scale.y))));
  button_->setGeometry(
      QRect(button_home_.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

void AdditionalCardWidget::SetFaceShown(bool shown) {
  face_widget_->setVisible(shown);
  // While squashed, the card is seen through the host's snapshot, so the host has to repaint to
  // show the change.
  content_->update();
}

void AdditionalCardWidget::SetLockedShown(bool shown) {
  cover_->setVisible(shown);
  content_->update();
}

void AdditionalCardWidget::SetButtonShown(bool shown) {
  button_->setVisible(shown);
}

void AdditionalCardWidget::SetShine(double progress) {
  shine_progress_ = progress;
  // The cover holds a reference to the progress and can't tell that it changed, so it has to be
  // asked to repaint.
  cover_->update();
}

void AdditionalCardWidget::PlayShine() {
  // Ends a running loop first; two sweeps would otherwise both write the progress.
  shine_.Kill();
  SetShine(0);
  auto sweep =
      tweens_.FromTo([this](float v) { SetShine(v); }, 0.0f, 1.0f, engine::Seconds(kShineSweep));
  // One round takes 0.9 seconds of sweep and 1.1 of rest, 2 in all, and repeats until killed.
  // During the rest the progress stays at 1, with the band's centre beyond the right edge.
  shine_ = tweens_.CreateSequence();
  shine_.Append(sweep)
      .AppendInterval(engine::Seconds(kShineRest))
      .SetLoops(-1, engine::LoopType::Restart);
}

void AdditionalCardWidget::StopShine() {
  shine_.Kill();
  shine_ = {};
  // The killed tween may have stopped halfway, so the light is switched off explicitly.
  SetShine(-1);
}

}  // namespace kit::ui
