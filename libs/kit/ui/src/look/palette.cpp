/*
 * Builds one palette per theme from tables and finds the one that applies to a widget. The theme
 * is kept as a dynamic property: SetLookTheme writes it on a root, ThemeOf climbs the parents to
 * read it, and PaletteOf turns the answer into a shared palette.
 */
#include "kit/ui/look/palette.h"

#include <QVariant>

namespace kit::ui {

namespace {

constexpr char kThemeProperty[] = "kitTheme";

// An opaque colour written as 0xRRGGBB.
constexpr QRgb Opaque(unsigned rgb) {
  // QColor::fromRgba in Make reads the alpha byte, so without these bits a plain 0xe8f1ec would be
  // fully transparent.
  return 0xff000000u | rgb;
}

// Each colour of the palette in the white and the black theme.
struct ColourRow {
  QColor Palette::*field;
  QRgb white;
  QRgb black;
};

const ColourRow kColours[] = {
    {&Palette::background_top, Opaque(0xe8f1ec), Opaque(0x1a2823)},
    {&Palette::background_bottom, Opaque(0xcfe0d7), Opaque(0x0d1512)},
    {&Palette::surface, Opaque(0xfaf6ec), Opaque(0x22312b)},
    {&Palette::surface_sunken, Opaque(0xe9e2d2), Opaque(0x16211d)},
    {&Palette::outline, Opaque(0xd6ccb6), Opaque(0x33453d)},
    {&Palette::text, Opaque(0x1d2a25), Opaque(0xeef3f0)},
    {&Palette::text_muted, Opaque(0x56645e), Opaque(0xa3b3ac)},
    {&Palette::accent, Opaque(0xf2a922), Opaque(0xf5b83a)},
    {&Palette::shadow, qRgba(24, 44, 36, 70), qRgba(0, 0, 0, 120)},
    {&Palette::badge, Opaque(0xe23c44), Opaque(0xf0474f)},
    {&Palette::badge_text, Opaque(0xffffff), Opaque(0xffffff)},
    {&Palette::fill, Opaque(0x27a25c), Opaque(0x3cc274)},
};

// A button's face top, face, lip and text, in the white and the black theme.
struct ButtonRow {
  ButtonColours Palette::*field;
  unsigned white[4];
  unsigned black[4];
};

const ButtonRow kButtons[] = {
    {&Palette::red,
     {0xf36b6f, 0xd8383f, 0x9e2329, 0xffffff},
     {0xf06a6e, 0xd3353c, 0x861c22, 0xffffff}},
    {&Palette::green,
     {0x4fcf83, 0x1f9a55, 0x146a3a, 0xffffff},
     {0x50cc84, 0x1d9450, 0x0f5a30, 0xffffff}},
    {&Palette::white,
     {0xffffff, 0xf3f0e8, 0xbdb49f, 0x1d2a25},
     {0xf4f6f5, 0xdfe5e2, 0x86948e, 0x16211d}},
    {&Palette::tab_on,
     {0x3c8f6b, 0x2b7757, 0x1b5139, 0xffffff},
     {0x4aa37d, 0x35896a, 0x1d5a43, 0xffffff}},
};

Palette Make(Theme theme) {
  const bool black = theme == Theme::Black;
  Palette p;
  for (const auto& row : kColours) p.*row.field = QColor::fromRgba(black ? row.black : row.white);
  for (const auto& row : kButtons) {
    const unsigned* rgb = black ? row.black : row.white;
    // The four columns fill ButtonColours by position, so their order in kButtons must match its
    // fields.
    p.*row.field = {QColor::fromRgb(rgb[0]), QColor::fromRgb(rgb[1]), QColor::fromRgb(rgb[2]),
                    QColor::fromRgb(rgb[3])};
  }
  return p;
}

}  // namespace

const Palette& PaletteFor(Theme theme) {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const Palette white = Make(Theme::White);
  static const Palette black = Make(Theme::Black);
  return theme == Theme::Black ? black : white;
}

Theme ThemeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    // The nearest widget with the property wins, so a subtree can carry its own theme, and a
    // dialog inherits through its parent.
    const QVariant value = w->property(kThemeProperty);
    // Relies on SetLookTheme storing Black as 1; any other stored value reads as White.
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
  // Descendants look the theme up when they paint, and those that are windows of their own are not
  // covered by the root's repaint.
  for (QWidget* child : root.findChildren<QWidget*>()) child->update();
}

}  // namespace kit::ui
