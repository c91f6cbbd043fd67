/*
 * Draws the icons that fly over a screen during an overlay animation. MakeIcon creates an icon
 * widget as a child of the layer and returns a handle, through which the pool shows, fades, moves
 * and raises it. Positions arrive in units from the layer's centre with y upwards and become pixel
 * geometry at once. Each icon also remembers its stage position, so that a resize of the layer can
 * place it again.
 */
#include "kit/ui/overlay_animation/overlay_animation_widget.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"

namespace kit::ui {
namespace {

using core::overlay_animation::IOverlayIconView;
using core::overlay_animation::OverlayIcon;

QString IconPath(OverlayIcon icon) {
  return icon == OverlayIcon::Coin ? QStringLiteral(":/kit/icons/coin.svg")
                                   : QStringLiteral(":/kit/icons/ticket.svg");
}

// The pool's handle on one icon widget; it outlives the widget harmlessly.
class OverlayIconHandle final : public IOverlayIconView {
 public:
  explicit OverlayIconHandle(OverlayIconWidget* widget) : widget_(widget) {}
  void SetActive(bool active) override {
    active_ = active;
    if (widget_) widget_->setVisible(active);
  }
  // Answers from the handle's own flag, so the pool's bookkeeping still works after the widget is
  // gone or while the layer itself is hidden.
  bool IsActive() const override { return active_; }
  // Idle icons stay on the layer, hidden: the layer is the pool's parent too.
  void ReturnToPoolParent() override {}
  void SetOpacity(double opacity) override {
    if (widget_) widget_->SetOpacity(opacity);
  }
  void SetPosition(engine::Vec3 position) override {
    if (widget_) widget_->SetStagePosition(position);
  }
  void SetIcon(OverlayIcon icon) override {
    if (widget_) widget_->SetIcon(icon);
  }
  // The latest icon flies over the earlier ones.
  void AttachToAnimator() override {
    if (widget_) widget_->raise();
  }

 private:
  // Clears itself when Qt deletes the widget along with its parent, which is why each use checks
  // it first.
  QPointer<OverlayIconWidget> widget_;
  bool active_ = false;
};

}  // namespace

OverlayIconWidget::OverlayIconWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void OverlayIconWidget::SetIcon(OverlayIcon icon) {
  if (icon_ == icon) return;
  icon_ = icon;
  update();
}

void OverlayIconWidget::SetOpacity(double opacity) {
  // Clamped before the comparison, so a fade that runs past its end, say from 1.0 to 1.2, causes
  // no repaint.
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  update();
}

void OverlayIconWidget::SetStagePosition(engine::Vec3 position) {
  position_ = position;
  const QWidget* layer = parentWidget();
  if (!layer) return;
  const double unit = UnitOf(this);
  const int side = static_cast<int>(std::lround(kOverlayIconUnits * unit));
  // With a unit of 1 on an 800 by 600 layer, position (100, 50) puts the centre at pixel (500,
  // 250): y is subtracted because widget coordinates grow downwards.
  const double cx = layer->width() / 2.0 + position.x * unit;
  const double cy = layer->height() / 2.0 - position.y * unit;
  setGeometry(static_cast<int>(std::lround(cx - side / 2.0)),
              static_cast<int>(std::lround(cy - side / 2.0)), side, side);
}

void OverlayIconWidget::paintEvent(QPaintEvent*) {
  if (opacity_ <= 0.0) return;
  QSvgRenderer renderer(IconPath(icon_));
  if (!renderer.isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  const double side = std::min(width(), height());
  renderer.render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

OverlayAnimationWidget::OverlayAnimationWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RewardOverlayAnimation"));
}

std::shared_ptr<IOverlayIconView> OverlayAnimationWidget::MakeIcon() {
  return std::make_shared<OverlayIconHandle>(new OverlayIconWidget(this));
}

void OverlayAnimationWidget::resizeEvent(QResizeEvent*) {
  // Icons in flight keep their stage position when the window changes size.
  for (auto* icon : findChildren<OverlayIconWidget*>(Qt::FindDirectChildrenOnly)) {
    icon->SetStagePosition(icon->StagePosition());
  }
}

}  // namespace kit::ui
