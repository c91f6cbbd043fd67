/*
 * Draws one selectable VIP offer and reports taps on it with its duration type. Setters, mouse
 * handlers and tweens change only the stored texts, frame alpha and scale, then ask for a repaint;
 * paintEvent turns that state into pixels. Selection comes from outside through SetSelected: a
 * click runs the callback but doesn't select the tile by itself.
 */
#include "store/ui/vip_offer_tile.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/tween/ease.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace store::ui {
namespace {

using kit::ui::TextStyle;

const QColor kGreen(0x3f, 0xb9, 0x5a);

}  // namespace

VipOfferTile::VipOfferTile(engine::TweenManager& tweens, views::VipDurationType type,
                           QWidget* parent, VipTileTimings timings)
    : QWidget(parent), tweens_(tweens), type_(type), timings_(timings) {
  setCursor(Qt::PointingHandCursor);
}

VipOfferTile::~VipOfferTile() {
  // The tween callbacks capture this, so both must stop before the fields they write are gone.
  frame_.Kill();
  jump_.Kill();
}

void VipOfferTile::SetTexts(const views::VipTileTexts& texts) {
  texts_ = texts;
  update();
}

// Starts from the current alpha, so a release halfway through a press fades back from the level
// reached, without a jump to full. Killing the old fade first keeps two tweens from writing the
// same alpha.
void VipOfferTile::FadeFrame(double to) {
  frame_.Kill();
  frame_ = tweens_.To([this] { return frame_alpha_; },
                      [this](double alpha) {
                        frame_alpha_ = alpha;
                        update();
                      },
                      to, timings_.show_frame);
  frame_.SetEase(engine::Ease::OutQuad);
}

void VipOfferTile::SetSelected(bool selected) {
  // Repeating the current state must not restart the jump or the fade.
  if (selected == selected_) return;
  selected_ = selected;
  // Ends a running press or release fade, which would otherwise keep overwriting the alpha of 1
  // set below.
  frame_.Complete();
  if (!selected) {
    FadeFrame(0);
    return;
  }
  frame_alpha_ = 1;
  jump_.Kill();
  scale_ = 1;
  jump_ = tweens_.CreateSequence();
  const auto set_scale = [this](double s) {
    scale_ = s;
    update();
  };
  jump_.Append(tweens_.To([this] { return scale_; }, set_scale, timings_.jump_scale, timings_.jump)
                   .SetEase(engine::Ease::InCubic));
  jump_.Append(tweens_.To([this] { return scale_; }, set_scale, 1.0, timings_.jump)
                   .SetEase(engine::Ease::OutQuad));
  update();
}

void VipOfferTile::mousePressEvent(QMouseEvent*) {
  if (!selected_) FadeFrame(1);
}

void VipOfferTile::mouseReleaseEvent(QMouseEvent* event) {
  // The fade-out starts before the callback, so if the callback selects this tile, SetSelected
  // ends that fade and the frame stays lit.
  if (!selected_) FadeFrame(0);
  // Qt sends the release here even when the pointer has left the tile; letting go outside cancels
  // the click.
  if (rect().contains(event->position().toPoint()) && on_click_) on_click_(type_);
}

void VipOfferTile::paintEvent(QPaintEvent*) {
  const double u = kit::ui::UnitOf(this);
  const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At rest the body takes 1 / jump_scale of the widget, so the jump fits.
  const QPointF centre = QRectF(rect()).center();
  p.translate(centre);
  // With a jump_scale of 1.2, a resting tile is drawn at 1 / 1.2, about 83%, and reaches 100% at
  // the top of the jump.
  p.scale(scale_ / timings_.jump_scale, scale_ / timings_.jump_scale);
  p.translate(-centre);
  const QRectF body = QRectF(rect()).adjusted(6 * u, 6 * u, -6 * u, -6 * u);
  const double radius = kit::ui::kRadiusM * u;
  kit::ui::PaintSoftShadow(p, body, radius, 8 * u, 3 * u, palette.shadow);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface_sunken);
  p.drawRoundedRect(body, radius, radius);
  if (frame_alpha_ > 0) {
    QColor frame = kGreen;
    frame.setAlphaF(static_cast<float>(frame_alpha_));
    p.setPen(QPen(frame, 5 * u));
    p.setBrush(Qt::NoBrush);
    // Half the pen width is taken off each side, so the stroke's outer edge meets the body's edge.
    p.drawRoundedRect(body.adjusted(2.5 * u, 2.5 * u, -2.5 * u, -2.5 * u), radius, radius);
  }
  const QRectF inner = body.adjusted(10 * u, 14 * u, -10 * u, -14 * u);
  const double band = inner.height() / 4;
  p.setPen(palette.accent);
  p.setFont(kit::ui::LookFont(TextStyle::Label, u));
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), band),
             Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(texts_.special));
  p.setPen(palette.text);
  QFont middle = kit::ui::LookFont(TextStyle::Heading, u);
  p.setFont(middle);
  const QRectF middle_rect(inner.left(), inner.top() + band, inner.width(), band * 2);
  const QString middle_text = QString::fromStdString(texts_.middle);
  // A long price line shrinks until it fits the tile.
  for (int step = 0; step < 6; ++step) {
    const QRectF needed =
        p.fontMetrics().boundingRect(middle_rect.toRect(), Qt::AlignCenter, middle_text);
    if (needed.width() <= middle_rect.width() && needed.height() <= middle_rect.height()) break;
    middle.setPixelSize(std::max(8, middle.pixelSize() * 9 / 10));
    p.setFont(middle);
  }
  p.drawText(middle_rect, Qt::AlignCenter, middle_text);
  p.setPen(palette.text_muted);
  p.setFont(kit::ui::LookFont(TextStyle::Body, u));
  p.drawText(QRectF(inner.left(), inner.bottom() - band, inner.width(), band),
             Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(texts_.bottom));
}

}  // namespace store::ui
