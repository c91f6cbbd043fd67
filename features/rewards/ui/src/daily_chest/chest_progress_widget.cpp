/*
 * Paints a chest picture with a column beside it: an optional title above a bar with its caption,
 * or the caption alone. The setters only store a value and ask for a repaint, and paintEvent works
 * everything out from the widget's size and those values, so they can be called in any order.
 */
#include "rewards/ui/daily_chest/chest_progress_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace rewards::ui {

QString ChestLogoPath(int chest) {
  static const char* const kPaths[] = {":/rewards/chest_bronze.svg", ":/rewards/chest_silver.svg",
                                       ":/rewards/chest_gold.svg"};
  // An index outside the table takes the nearest end: -1 gives the bronze chest and 7 the gold
  // one.
  return kPaths[std::clamp(chest, 0, 2)];
}

ChestProgressWidget::ChestProgressWidget(QWidget* parent) : QWidget(parent) {
  // Presses go through to what lies beneath, so a button that carries this widget still gets them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChestProgressWidget::SetOnButtonFace(bool on_face) {
  on_button_face_ = on_face;
  update();
}

void ChestProgressWidget::SetTitle(const QString& title) {
  title_ = title;
  update();
}

void ChestProgressWidget::SetBar(double fraction) {
  // Keeps the fill within its track: 1.3 is stored as 1.
  bar_ = std::clamp(fraction, 0.0, 1.0);
  update();
}

void ChestProgressWidget::SetCaption(const std::string& caption) {
  caption_ = QString::fromStdString(caption);
  update();
}

void ChestProgressWidget::SetBarShown(bool shown) {
  bar_shown_ = shown;
  update();
}

void ChestProgressWidget::SetLogo(int chest) {
  logo_ = chest;
  update();
}

void ChestProgressWidget::SetLogoShown(bool shown) {
  logo_shown_ = shown;
  update();
}

void ChestProgressWidget::SetLogoDimmed(bool dimmed) {
  logo_dimmed_ = dimmed;
  update();
}

void ChestProgressWidget::SetLogoScale(double scale) {
  logo_scale_ = scale;
  update();
}

void ChestProgressWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
  const QColor text = on_button_face_ ? palette.white.text : palette.text;
  const double unit = kit::ui::UnitOf(this);
  const QRectF all = rect();
  const double side = all.height();

  if (logo_shown_) {
    // Scaled about the middle of a square slot as high as the widget: at height 80 a scale of 0.5
    // gives a picture of 40 with 20 free on each side. The text column is placed from the slot, so
    // it stays still while the scale changes.
    const double s = side * logo_scale_;
    const QRectF logo(all.left() + (side - s) / 2, all.top() + (side - s) / 2, s, s);
    QSvgRenderer renderer(ChestLogoPath(logo_));
    painter.save();
    if (logo_dimmed_) painter.setOpacity(0.35);
    renderer.render(&painter, logo);
    painter.restore();
  }

  const double left = all.left() + side + 8 * unit;
  // On a widget too narrow for the column the width stops at zero instead of turning negative.
  const QRectF column(left, all.top(), std::max(0.0, all.right() - left), all.height());
  QRectF bar_area = column;
  if (!title_.isEmpty()) {
    const QRectF title(column.left(), column.top(), column.width(), column.height() * 0.5);
    // The font is set before the text is shortened, because the painter's metrics measure with the
    // current font.
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
    painter.setPen(text);
    painter.drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(title_, Qt::ElideRight, static_cast<int>(title.width())));
    bar_area = QRectF(column.left(), title.bottom(), column.width(), column.height() * 0.5);
  }
  // The cap keeps the bar slim in a tall widget. At one pixel per unit, a height of 96 without a
  // title gives 30, and a height of 64 with a title gives 80% of the lower half, 25.6.
  const double bar_height = std::min(bar_area.height() * 0.8, 30 * unit);
  const QRectF track(bar_area.left(), bar_area.center().y() - bar_height / 2, bar_area.width(),
                     bar_height);
  if (bar_shown_) {
    const double radius = bar_height / 2;
    painter.setPen(Qt::NoPen);
    // A dark track in both themes, so the white caption reads on it and on the fill.
    painter.setBrush(QColor(0x2c, 0x3a, 0x34));
    painter.drawRoundedRect(track, radius, radius);
    if (bar_ > 0.0) {
      // The fill is a plain rectangle cut to the track's rounded shape, so even a very small
      // fraction follows the round left end instead of sticking out of it.
      QPainterPath clip;
      clip.addRoundedRect(track, radius, radius);
      painter.save();
      painter.setClipPath(clip);
      painter.setBrush(palette.fill);
      painter.drawRect(QRectF(track.left(), track.top(), track.width() * bar_, track.height()));
      painter.restore();
    }
  }
  if (bar_shown_) {
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit * 0.8));
    kit::ui::PaintLabel(painter, track, caption_, Qt::white, unit, true);
  } else {
    // Without a bar the caption is ordinary text, left-aligned where the track would be and in the
    // text colour, since the dark track isn't there behind it.
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
    painter.setPen(text);
    painter.drawText(track, Qt::AlignLeft | Qt::AlignVCenter, caption_);
  }
}

}  // namespace rewards::ui
