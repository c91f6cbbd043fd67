#pragma once
// GameButton: the product's push button, a raised, rounded face in red, green or white with a
// bold label and an optional icon, drawn in code (no platform look). Main thread.
//
// It is a QPushButton, so clicks, shortcuts and findChild work as usual; only the drawing is
// ours. The press scale (SetPressScale) is driven by an animated-button binding; without one
// the face only sinks onto its lip while pressed.

#include <QFont>
#include <QPushButton>
#include <QString>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/look/picture_cache.h"

namespace kit::ui {

enum class ButtonKind { Red, Green, White };

class GameButton : public QPushButton {
 public:
  explicit GameButton(ButtonKind kind, const QString& text = {}, QWidget* parent = nullptr);

  void SetKind(ButtonKind kind);
  ButtonKind Kind() const { return kind_; }
  // An SVG (file or Qt resource) drawn before the label.
  void SetIconPath(const QString& svg);
  // The face's scale about its centre (1 at rest).
  void SetPressScale(double scale);
  double PressScale() const { return press_scale_; }
  // Hides the label (a loader spins in its place while a request is out).
  void SetLabelShown(bool shown);
  bool LabelShown() const { return label_shown_; }
  // The type style of the label (Label by default); a big call to action takes Title or
  // Display. A label too long for the face shrinks to fit, down to a readable size; past
  // that it ends in an ellipsis (FitLabel).
  void SetLabelStyle(TextStyle style);
  TextStyle LabelStyle() const { return label_style_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The label as the face last drew it (tests).
  const QString& ShownLabel() const { return shown_label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintFace(QPainter& painter);

  // Everything the face is drawn from: the button sits over animated screens, which recompose
  // it on each of their frames.
  struct Look {
    ButtonKind kind;
    QString text;
    QString icon;
    double press_scale;
    bool label_shown;
    TextStyle label_style;
    bool enabled;
    bool down;
    double unit;
    const Palette* palette;
    bool operator==(const Look&) const = default;
  };

  ButtonKind kind_;
  QString icon_path_;
  double press_scale_ = 1.0;
  bool label_shown_ = true;
  TextStyle label_style_ = TextStyle::Label;
  QString shown_label_;
  PictureCache<Look> picture_;
};

// A label that fits `room` pixels: the font shrinks in steps down to `smallest` times its
// size, and a label still too wide is cut with an ellipsis at that size.
struct FittedLabel {
  QFont font;
  QString text;
};
FittedLabel FitLabel(const QString& text, QFont font, double room, double smallest = 0.55);

}  // namespace kit::ui
