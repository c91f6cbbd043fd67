#include "kit/ui/look/palette.h"

#include <QVariant>

namespace kit::ui {

namespace {

constexpr char kThemeProperty[] = "kitTheme";

QColor Rgb(unsigned rgb) {
  return QColor::fromRgb(rgb);
}

Palette MakeWhite() {
  Palette p;
  p.background_top = Rgb(0xe8f1ec);
  p.background_bottom = Rgb(0xcfe0d7);
  p.surface = Rgb(0xfaf6ec);
  p.surface_sunken = Rgb(0xe9e2d2);
  p.outline = Rgb(0xd6ccb6);
  p.text = Rgb(0x1d2a25);
  p.text_muted = Rgb(0x56645e);
  p.accent = Rgb(0xf2a922);
  p.shadow = QColor(24, 44, 36, 70);
  p.badge = Rgb(0xe23c44);
  p.badge_text = Rgb(0xffffff);
  p.fill = Rgb(0x27a25c);
  p.red = {Rgb(0xf36b6f), Rgb(0xd8383f), Rgb(0x9e2329), Rgb(0xffffff)};
  p.green = {Rgb(0x4fcf83), Rgb(0x1f9a55), Rgb(0x146a3a), Rgb(0xffffff)};
  p.white = {Rgb(0xffffff), Rgb(0xf3f0e8), Rgb(0xbdb49f), Rgb(0x1d2a25)};
  p.tab_on = {Rgb(0x3c8f6b), Rgb(0x2b7757), Rgb(0x1b5139), Rgb(0xffffff)};
  return p;
}

Palette MakeBlack() {
  Palette p;
  p.background_top = Rgb(0x1a2823);
  p.background_bottom = Rgb(0x0d1512);
  p.surface = Rgb(0x22312b);
  p.surface_sunken = Rgb(0x16211d);
  p.outline = Rgb(0x33453d);
  p.text = Rgb(0xeef3f0);
  p.text_muted = Rgb(0xa3b3ac);
  p.accent = Rgb(0xf5b83a);
  p.shadow = QColor(0, 0, 0, 120);
  p.badge = Rgb(0xf0474f);
  p.badge_text = Rgb(0xffffff);
  p.fill = Rgb(0x3cc274);
  p.red = {Rgb(0xf06a6e), Rgb(0xd3353c), Rgb(0x861c22), Rgb(0xffffff)};
  p.green = {Rgb(0x50cc84), Rgb(0x1d9450), Rgb(0x0f5a30), Rgb(0xffffff)};
  p.white = {Rgb(0xf4f6f5), Rgb(0xdfe5e2), Rgb(0x86948e), Rgb(0x16211d)};
  p.tab_on = {Rgb(0x4aa37d), Rgb(0x35896a), Rgb(0x1d5a43), Rgb(0xffffff)};
  return p;
}

}  // namespace

const Palette& PaletteFor(Theme theme) {
  static const Palette white = MakeWhite();
  static const Palette black = MakeBlack();
  return theme == Theme::Black ? black : white;
}

Theme ThemeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant value = w->property(kThemeProperty);
    if (value.isValid()) return value.toInt() == 1 ? Theme::Black : Theme::White;
  }
  return Theme::White;
}

const Palette& PaletteOf(const QWidget* widget) {
  return PaletteFor(ThemeOf(widget));
}

void SetLookTheme(QWidget& root, Theme theme) {
  root.setProperty(kThemeProperty, static_cast<int>(theme));
  root.update();
  for (QWidget* child : root.findChildren<QWidget*>()) child->update();
}

}  // namespace kit::ui
