/*
 * Keeps a widget's picture in a pixmap at device resolution. When Stale returns true it has
 * already replaced the picture with a transparent one, which the caller must paint before Show
 * copies it to the widget.
 */
#include "kit/ui/look/picture_cache.h"

#include <cmath>

namespace kit::ui {

bool PictureCacheBase::Stale(const QWidget& widget, bool key_changed) {
  const qreal ratio = widget.devicePixelRatioF();
  if (!key_changed && widget.size() == size_ && ratio == ratio_ && !picture_.isNull()) {
    return false;
  }
  size_ = widget.size();
  ratio_ = ratio;
  picture_ = QPixmap(static_cast<int>(std::ceil(size_.width() * ratio)),
                     static_cast<int>(std::ceil(size_.height() * ratio)));
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::transparent);
  return true;
}

void PictureCacheBase::Show(QWidget& widget) const {
  QPainter painter(&widget);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace kit::ui
