#pragma once
// The profile card's experience bar. Main thread (the frame loop's).

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "kit/ui/look/palette.h"
#include "kit/widgets/progress_bar.h"

namespace lobby::ui {

// The experience bar: a sunken track with a gold fill. As a progress bar's fill its width is
// the fraction of a track 1 wide.
class ExperienceBar final : public QWidget, public kit::IProgressFill {
 public:
  explicit ExperienceBar(QWidget* parent) : QWidget(parent) {}
  void SetFillWidth(double width) override { SetFraction(width); }
  double FillWidth() const override { return fraction_; }
  void SetFillShown(bool) override {}
  void SetFraction(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
  }
  double Fraction() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(track, r, r);
    if (fraction_ > 0) {
      QRectF fill = track;
      fill.setWidth(std::max(track.height(), track.width() * fraction_));
      QLinearGradient shade(fill.topLeft(), fill.bottomLeft());
      shade.setColorAt(0, palette.accent.lighter(125));
      shade.setColorAt(1, palette.accent);
      p.setBrush(shade);
      p.drawRoundedRect(fill, r, r);
    }
  }

 private:
  double fraction_ = 0;
};

}  // namespace lobby::ui
