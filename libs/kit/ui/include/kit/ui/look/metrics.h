#pragma once
// Sizes in logical units, the type scale and the fonts. Main thread.
//
// One unit is one pixel of the 1280 x 720 reference layout; UnitOf() scales it to the window
// the widget sits in (the smaller of width / 1280 and height / 720), so a 1920 x 1080 phone at
// device pixel ratio 1.5 (a 1280 x 720 logical window) draws at 1 and the 4:3 tablet at 0.8.
// Every kit widget sizes its corners, paddings and text through these, never in raw pixels.

#include <QFont>
#include <QWidget>

namespace kit::ui {

// Spacing steps, in units.
inline constexpr double kSpaceXs = 4;
inline constexpr double kSpaceS = 8;
inline constexpr double kSpaceM = 12;
inline constexpr double kSpaceL = 16;
inline constexpr double kSpaceXl = 24;
inline constexpr double kSpaceXxl = 32;
// Corner radii and the smallest touch target, in units.
inline constexpr double kRadiusS = 10;
inline constexpr double kRadiusM = 16;
inline constexpr double kRadiusL = 24;
inline constexpr double kTouchMin = 60;  // 48 logical px on the tablet, the smallest scale

// The reference layout the units are measured in.
inline constexpr double kReferenceWidth = 1280;
inline constexpr double kReferenceHeight = 720;

// The scale of one unit for a window of that size; never below 0.5.
double UnitFor(double width, double height);
// The scale of the window the widget is in (the widget's own size while it has no window).
double UnitOf(const QWidget* widget);

enum class TextStyle {
  Display,  // 44, bold: big numbers, the winner's score
  Title,    // 30, bold: popup titles
  Heading,  // 24, bold: card headings
  Label,    // 21, bold: button labels
  Body,     // 19: running text
  Caption,  // 15: fine print, counters
};

// Size in units and weight of a step of the type scale.
double TextSize(TextStyle style);
bool TextBold(TextStyle style);
// The product's font (DejaVu Sans, colour emoji from Noto Color Emoji) at `pixel_size`.
QFont LookFont(double pixel_size, bool bold);
QFont LookFont(TextStyle style, double unit);

}  // namespace kit::ui
