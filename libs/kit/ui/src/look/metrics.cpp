/*
 * Derives one scale factor from a window's size and builds fonts at that scale. UnitOf feeds a
 * widget's window size to UnitFor, and the style overload of LookFont multiplies TextSize by the
 * unit before the other overload makes the font.
 */
#include "kit/ui/look/metrics.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kit::ui {

double UnitFor(double width, double height) {
  // The tighter axis decides, so a layout made for the reference size fits both ways; the unit
  // stops shrinking at 0.5.
  return std::max(0.5, std::min(width / kReferenceWidth, height / kReferenceHeight));
}

double UnitOf(const QWidget* widget) {
  if (widget == nullptr) return 1.0;
  const QWidget* top = widget->window();
  const QSize size = top != nullptr ? top->size() : widget->size();
  // A window with no area yet gets 1.0, not the 0.5 floor.
  if (size.isEmpty()) return 1.0;
  return UnitFor(size.width(), size.height());
}

double TextSize(TextStyle style) {
  switch (style) {
    case TextStyle::Display:
      return 44;
    case TextStyle::Title:
      return 30;
    case TextStyle::Heading:
      return 24;
    case TextStyle::Label:
      return 21;
    case TextStyle::Body:
      return 19;
    case TextStyle::Caption:
      return 15;
  }
  return 19;
}

bool TextBold(TextStyle style) {
  return style != TextStyle::Body && style != TextStyle::Caption;
}

QFont LookFont(double pixel_size, bool bold) {
  QFont font;
  font.setFamilies(QStringList{"DejaVu Sans", "Noto Color Emoji"});
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(pixel_size))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont LookFont(TextStyle style, double unit) {
  return LookFont(TextSize(style) * unit, TextBold(style));
}

}  // namespace kit::ui
