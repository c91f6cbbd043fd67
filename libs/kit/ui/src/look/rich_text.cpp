/*
 * Turns text with a small set of angle-bracket tags into HTML. One pass over the matches copies
 * the text between them escaped, swaps known tags for HTML and leaves the rest as visible text. A
 * stack of pending closing tags keeps the output properly nested, even when the input is not.
 */
#include "kit/ui/look/rich_text.h"

#include <QColor>
#include <QRegularExpression>
#include <vector>

namespace kit::ui {

namespace {

QString Escape(QStringView text) {
  return text.toString().toHtmlEscaped();
}

}  // namespace

QString RichTextToHtml(const QString& text, double unit) {
  static const QRegularExpression tag(R"(<(/?)(size|color|b|i|u|br)(?:=([^<>]*))?>)",
                                      QRegularExpression::CaseInsensitiveOption);
  QString html;
  std::vector<QString> open;  // closing HTML of each open tag, innermost last
  qsizetype at = 0;
  auto it = tag.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString name = m.captured(2).toLower();
    const QString value = m.captured(3).trimmed();
    QString replacement;
    bool known = true;
    if (name == "br") {
      replacement = closing ? QString() : QStringLiteral("<br/>");
    } else if (closing) {
      // Size and color both open a span, so a closing color tag ends the innermost span even if
      // size opened it.
      const QString close = name == "size" || name == "color" ? QStringLiteral("</span>")
                                                              : QStringLiteral("</%1>").arg(name);
      // Close the innermost matching tag and whatever is still open inside it.
      auto match = std::find(open.rbegin(), open.rend(), close);
      if (match == open.rend()) {
        known = false;
      } else {
        // Counts the entries below the match, which stay open. With b, i, u open and i closing,
        // the distance is 2 and keep is 1: u and i are closed, b remains.
        const auto keep = std::distance(match, open.rend()) - 1;
        while (static_cast<qsizetype>(open.size()) > keep) {
          replacement += open.back();
          open.pop_back();
        }
      }
    } else if (name == "size") {
      bool ok = false;
      const double size = value.toDouble(&ok);
      if (!ok || size <= 0 || size > 1000) {
        known = false;
      } else {
        // Sizes are scaled by two thirds and by the unit, then cut to whole pixels: 36 at unit 1
        // gives 24px. The result is at least 6.
        replacement = QStringLiteral("<span style=\"font-size:%1px\">")
                          .arg(std::max(6, static_cast<int>(size * 720.0 / 1080.0 * unit)));
        open.push_back(QStringLiteral("</span>"));
      }
    } else if (name == "color") {
      const QColor colour = QColor::fromString(value);
      // QColor also accepts names such as red; only the # forms count here, and a name leaves the
      // tag as text.
      if (!colour.isValid() || !value.startsWith('#')) {
        known = false;
      } else {
        replacement = QStringLiteral("<span style=\"color:%1\">").arg(colour.name());
        open.push_back(QStringLiteral("</span>"));
      }
    } else {
      replacement = QStringLiteral("<%1>").arg(name);
      open.push_back(QStringLiteral("</%1>").arg(name));
    }
    html += Escape(QStringView(text).mid(at, m.capturedStart() - at));
    html += known ? replacement : Escape(m.capturedView());
    at = m.capturedEnd();
  }
  html += Escape(QStringView(text).mid(at));
  while (!open.empty()) {
    html += open.back();
    open.pop_back();
  }
  // Escaping keeps line breaks as they are, so one replacement at the end catches them all.
  html.replace('\n', QStringLiteral("<br/>"));
  return html;
}

}  // namespace kit::ui
