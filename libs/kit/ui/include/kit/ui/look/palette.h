#pragma once
// The colours of the product in its two themes, and how a widget finds its theme. Main thread.
//
// A screen's root carries its theme (SetLookTheme); every kit widget below it reads its
// colours through PaletteOf(this), so one call restyles a whole screen. Without a theme on any
// ancestor a widget is drawn in the white theme. Contrast: text on background and surface is at
// least 4.5:1 in both themes; labels on the coloured buttons are large and bold (at least 3:1).

#include <QColor>
#include <QWidget>

#include "core/theming/theme_manager_interface.h"

namespace kit::ui {

using core::theming::Theme;

struct ButtonColours {
  QColor face_top;  // the lit upper edge of the face
  QColor face;      // the face's body
  QColor lip;       // the darker rim below the face that gives it depth
  QColor text;
};

struct Palette {
  QColor background_top;  // the screen's backdrop, a soft vertical gradient
  QColor background_bottom;
  QColor surface;         // cards and popups
  QColor surface_sunken;  // panels inside cards, tracks of bars and switches
  QColor outline;         // hairlines between areas
  QColor text;
  QColor text_muted;
  QColor accent;  // gold: coins, highlights, the active tab's underline
  QColor shadow;  // the soft shadow under raised things
  QColor badge;   // counters and "new" marks
  QColor badge_text;
  QColor fill;  // progress fills
  ButtonColours red;
  ButtonColours green;
  ButtonColours white;
  ButtonColours tab_on;
};

const Palette& PaletteFor(Theme theme);

// The theme of the nearest ancestor (the widget itself included) that carries one.
Theme ThemeOf(const QWidget* widget);
const Palette& PaletteOf(const QWidget* widget);
// Marks `root` with the theme and repaints it and everything below it.
void SetLookTheme(QWidget& root, Theme theme);

}  // namespace kit::ui
