/*
 * Shows a text that is turned into HTML and then measured and drawn through a QTextDocument. The
 * size methods and paintEvent() each build a fresh document with Prepare(), so measuring and
 * painting follow the same rules. Unwrapped text is positioned by hand, while wrapped text is laid
 * out to the widget's width. Setters that can change the size hints refresh the geometry.
 */
#include "kit/ui/widgets/text_label.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/palette.h"
#include "kit/ui/look/rich_text.h"

namespace kit::ui {

namespace {

void Prepare(QTextDocument& doc, const QString& html, const QFont& font, const QColor& colour,
             Qt::Alignment alignment, bool wrap, double width) {
  doc.setDocumentMargin(0);
  doc.setDefaultFont(font);
  QTextOption option;
  // The document gets just the horizontal part; paintEvent() handles the vertical one.
  option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  doc.setDefaultTextOption(option);
  // Must come before setHtml(), because Qt does not apply a new default style sheet to content
  // already in the document.
  doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(colour.name()));
  doc.setHtml(QStringLiteral("<body>%1</body>").arg(html));
  // A width of zero or less leaves the document at its natural width, which sizeHint() asks for
  // with -1.
  if (width > 0) doc.setTextWidth(width);
}

}  // namespace

TextLabel::TextLabel(const QString& text, TextStyle style, QWidget* parent)
    : QWidget(parent), text_(text), style_(style) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::SetText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

void TextLabel::SetRole(TextRole role) {
  role_ = role;
  update();
}

void TextLabel::SetColour(std::optional<QColor> colour) {
  colour_ = colour;
  update();
}

void TextLabel::SetOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  // Compared after clamping, so setting 1.2 on a fully opaque label causes no repaint.
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
}

void TextLabel::SetAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void TextLabel::SetWordWrap(bool wrap) {
  wrap_ = wrap;
  QSizePolicy policy = sizePolicy();
  // This flag makes layouts ask heightForWidth() for the height of wrapped text.
  policy.setHeightForWidth(wrap);
  setSizePolicy(policy);
  updateGeometry();
}

void TextLabel::SetElided(bool elided) {
  elided_ = elided;
  update();
}

QString TextLabel::ShownText() const {
  // Wrapping wins over eliding, and text whose natural width fits comes back whole.
  if (!elided_ || wrap_ || sizeHint().width() <= width()) return text_;
  const QFontMetricsF metrics(LookFont(style_, UnitOf(this)));
  return metrics.elidedText(text_, Qt::ElideRight, std::max(0, width() - 1));
}

QString TextLabel::Html() const {
  return RichTextToHtml(text_, UnitOf(this));
}

QColor TextLabel::Colour() const {
  if (colour_) return *colour_;
  const Palette& palette = PaletteOf(this);
  switch (role_) {
    case TextRole::Primary:
      return palette.text;
    case TextRole::Muted:
      return palette.text_muted;
    case TextRole::Accent:
      return palette.accent;
    case TextRole::OnColour:
      return QColor(255, 255, 255);
    case TextRole::Gain:
      return palette.fill;
  }
  return palette.text;
}

QSize TextLabel::sizeHint() const {
  QTextDocument doc;
  // Measured without wrapping even when wrap_ is set, so the hint is the natural width. Rounding
  // up keeps the last fraction of a pixel from being cut off.
  Prepare(doc, Html(), LookFont(style_, UnitOf(this)), Colour(), alignment_, false, -1);
  const QSizeF size = doc.size();
  return QSize(static_cast<int>(std::ceil(size.width())),
               static_cast<int>(std::ceil(size.height())));
}

QSize TextLabel::minimumSizeHint() const {
  const QSize hint = sizeHint();
  // A wrapping label may narrow to 120 units, or to its natural width if that is less: at unit 1 a
  // hint of 300 gives 120 and a hint of 80 stays 80.
  return wrap_ ? QSize(std::min(hint.width(), static_cast<int>(120 * UnitOf(this))), hint.height())
               : hint;
}

int TextLabel::heightForWidth(int width) const {
  QTextDocument doc;
  Prepare(doc, Html(), LookFont(style_, UnitOf(this)), Colour(), alignment_, wrap_, width);
  return static_cast<int>(std::ceil(doc.size().height()));
}

void TextLabel::paintEvent(QPaintEvent*) {
  QTextDocument doc;
  const QString html = elided_ ? RichTextToHtml(ShownText(), UnitOf(this)) : Html();
  Prepare(doc, html, LookFont(style_, UnitOf(this)), Colour(), alignment_, wrap_, width());
  if (opacity_ <= 0.0) return;
  QPainter painter(this);
  painter.setOpacity(opacity_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double text_height = doc.size().height();
  double y = 0;
  // A text 20 high in a widget 50 high starts at 15 when centred and at 30 when aligned to the
  // bottom. Text taller than the widget gets a negative start.
  if (alignment_ & Qt::AlignVCenter) y = (height() - text_height) / 2.0;
  if (alignment_ & Qt::AlignBottom) y = height() - text_height;
  if (!wrap_) {
    // One line, aligned by hand: the document is as wide as its text.
    doc.setTextWidth(-1);
    // Taken after the fixed text width is lifted, so it is the width of the text itself. With 60
    // in a widget of 100, centring gives x 20 and right alignment x 40.
    const double w = doc.idealWidth();
    double x = 0;
    if (alignment_ & Qt::AlignHCenter) x = (width() - w) / 2.0;
    if (alignment_ & Qt::AlignRight) x = width() - w;
    painter.translate(x, y);
  } else {
    painter.translate(0, y);
  }
  QAbstractTextDocumentLayout::PaintContext context;
  // The layout uses this colour for text that has none of its own from the HTML.
  context.palette.setColor(QPalette::Text, Colour());
  doc.documentLayout()->draw(&painter, context);
}

}  // namespace kit::ui
