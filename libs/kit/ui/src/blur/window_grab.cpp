/*
 * Renders into an image what lies behind a widget in its window, leaving out the widget itself. It
 * walks from the window down to the layer, painting at each level the parent and then the siblings
 * stacked below the path.
 */
#include "kit/ui/blur/window_grab.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace kit::ui {

QImage GrabBehind(const QWidget& layer) {
  const QWidget* window = layer.window();
  // An empty window still gets one pixel, so the painter has a valid image.
  QImage image(window->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  if (window == &layer) return image;

  std::vector<const QWidget*> path;  // the window first, the layer last
  for (const QWidget* w = &layer; w != nullptr; w = w->parentWidget()) {
    path.push_back(w);
    if (w == window) break;
  }
  std::reverse(path.begin(), path.end());

  QPainter painter(&image);
  // Stops before the last entry, which is the layer.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const QWidget* level = path[i];
    const QWidget* next = path[i + 1];
    const QPoint level_at = level == window ? QPoint() : level->mapTo(window, QPoint());
    // DrawChildren is left out, since the loop below picks the children itself.
    const_cast<QWidget*>(level)->render(&painter, level_at, QRegion(),
                                        QWidget::DrawWindowBackground);
    // Children are stacked in the order of the list, the first at the bottom.
    for (QObject* child : level->children()) {
      auto* sibling = qobject_cast<QWidget*>(child);
      // Later siblings lie above the path and would cover the layer, not sit behind it.
      if (sibling == next) break;
      if (sibling == nullptr || sibling->isWindow() || !sibling->isVisibleTo(level)) continue;
      sibling->render(&painter, sibling->mapTo(window, QPoint()), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
  }
  return image;
}

}  // namespace kit::ui
