/*
 * Marks widgets with a tag kept as a Qt property and finds them again by searching the whole
 * window of an anchor widget. The answer is the widget's centre in window pixels.
 */
#include "kit/ui/pointer_hint/widget_tag_locator.h"

#include <QString>
#include <QVariant>

namespace kit::ui {

void SetWidgetTag(QWidget& widget, std::string_view tag) {
  widget.setProperty(kTagProperty,
                     QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())));
}

std::optional<engine::Vec3> WidgetTagLocator::FindActivePosition(std::string_view tag) const {
  // An untagged widget's property reads as an empty string, so an empty tag would match it.
  if (!anchor_ || tag.empty()) return std::nullopt;
  QWidget* window = anchor_->window();
  const QString wanted = QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->property(kTagProperty).toString() != wanted) continue;
    // Skips a widget that is hidden, or has a hidden ancestor, inside the window; a later one with
    // the same tag may still match.
    if (!widget->isVisibleTo(window)) continue;
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    return engine::Vec3{static_cast<float>(centre.x()), static_cast<float>(centre.y()), 0.0f};
  }
  return std::nullopt;
}

}  // namespace kit::ui
