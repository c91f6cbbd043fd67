#pragma once
// TextLabel: text in the product's type scale and colours, with the rich-text tags of
// rich_text.h (sizes, colours, bold). Its colour follows the theme unless one is set. Main
// thread.

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "kit/ui/look/metrics.h"

namespace kit::ui {

// Gain: an amount just won ("+150"), in the progress fills' colour.
enum class TextRole { Primary, Muted, Accent, OnColour, Gain };

class TextLabel : public QWidget {
 public:
  TextLabel(const QString& text, TextStyle style, QWidget* parent = nullptr);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetRole(TextRole role);
  void SetColour(std::optional<QColor> colour);
  // The whole text drawn at this opacity (0 to 1), whatever its colour; a fade keeps the role's
  // colour, so it still follows the theme.
  void SetOpacity(double opacity);
  double Opacity() const { return opacity_; }
  void SetAlignment(Qt::Alignment alignment);
  void SetWordWrap(bool wrap);
  // One line that ends in an ellipsis where it is wider than the label (names), instead of
  // being cut mid-letter at the edge. Plain text only.
  void SetElided(bool elided);
  // The text as drawn at the current width: the whole text, or its elided form.
  QString ShownText() const;

  QSize sizeHint() const override;
  // Wrapped text may be squeezed to a word; one line keeps its width.
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return wrap_; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString Html() const;
  QColor Colour() const;

  QString text_;
  TextStyle style_;
  TextRole role_ = TextRole::Primary;
  std::optional<QColor> colour_;
  double opacity_ = 1.0;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  bool wrap_ = false;
  bool elided_ = false;
};

}  // namespace kit::ui
