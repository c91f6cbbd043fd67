/*
 * Draws a centred row of page dots with a larger highlight over the current one. The dots model
 * holds the count and the highlighted place, while this widget turns places into pixels and
 * repaints after changes. A new count takes effect in two steps: the size hint is renewed at once,
 * and the model hears that the places are laid out from a posted callback.
 */
#include "kit/ui/carousel/page_dots_widget.h"

#include <QPainter>

#include "kit/carousel/carousel_maths.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {
namespace {

constexpr double kSpacing = 26;  // units between dot centres
constexpr double kDot = 12;
constexpr double kHighlight = 18;

}  // namespace

PageDotsWidget::PageDotsWidget(engine::FrameLoop& loop, QWidget* parent)
    : QWidget(parent), loop_(loop) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageDotsWidget::SetDotsCount(int count) {
  if (!dots_.SetDotsCount(count)) return;
  updateGeometry();
  update();
  // The loop may run the callback after the widget is deleted, so it holds a guarded pointer, not
  // this.
  QPointer<PageDotsWidget> self(this);
  loop_.Post([self] {
    if (!self) return;
    self->dots_.OnPlacesLaidOut();
    self->update();
  });
}

void PageDotsWidget::SetCurrentIndex(int index) {
  dots_.SetCurrentIndex(index);
  update();
}

void PageDotsWidget::UpdateDotPositionInstant() {
  dots_.OnPlacesLaidOut();
  update();
}

QPointF PageDotsWidget::PlaceCentre(int place) const {
  const double u = UnitOf(this);
  return {width() / 2.0 + kit::carousel::DotCentre(place, dots_.Count(), kSpacing) * u,
          height() / 2.0};
}

std::optional<QPointF> PageDotsWidget::HighlightCentre() const {
  if (!dots_.HighlightShown() || !dots_.HighlightPlace()) return std::nullopt;
  return PlaceCentre(*dots_.HighlightPlace());
}

QSize PageDotsWidget::sizeHint() const {
  const double u = UnitOf(this);
  // One spacing is added to the row: five dots give 5 * 26 + 26 = 156 units. No dots are measured
  // as one, giving 52.
  return {static_cast<int>((std::max(dots_.Count(), 1) * kSpacing + kSpacing) * u),
          static_cast<int>(kSpacing * u)};
}

void PageDotsWidget::paintEvent(QPaintEvent*) {
  const double u = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.outline);
  for (int i = 0; i < dots_.Count(); ++i) {
    p.drawEllipse(PlaceCentre(i), kDot / 2 * u, kDot / 2 * u);
  }
  // Drawn last, so the 18 unit highlight covers the 12 unit dot beneath it.
  if (const auto centre = HighlightCentre()) {
    p.setBrush(palette.accent);
    p.drawEllipse(*centre, kHighlight / 2 * u, kHighlight / 2 * u);
  }
}

}  // namespace kit::ui
