#pragma once
// PictureCache: a widget's last drawn picture, kept while what it was drawn from stays the same.
// A control over an animated scene is recomposed on each of the scene's frames; blitting its
// picture costs far less than drawing its shadow, gradients and icon again. The key holds every
// state the drawing reads (an `operator==` struct); the widget's size and pixel ratio are
// checked here. Main thread.

#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <optional>
#include <utility>

namespace kit::ui {

class PictureCacheBase {
 protected:
  // Whether the picture must be drawn again for `widget`'s size and ratio; if so, it is made
  // anew, clear, for the caller to draw into.
  bool Stale(const QWidget& widget, bool key_changed);
  void Show(QWidget& widget) const;
  QPixmap& Picture() { return picture_; }

 private:
  QPixmap picture_;
  QSize size_;
  qreal ratio_ = 0;
};

template <typename Key>
class PictureCache : private PictureCacheBase {
 public:
  // Draws the picture onto `widget` (from its paintEvent), first calling `paint(QPainter&)` to
  // draw it again when `key`, the size or the ratio changed since the last time.
  template <typename Paint>
  void Draw(QWidget& widget, const Key& key, Paint&& paint) {
    if (Stale(widget, !key_ || !(*key_ == key))) {
      QPainter painter(&Picture());
      std::forward<Paint>(paint)(painter);
      key_ = key;
    }
    Show(widget);
  }
  // Forgets the picture: the next Draw paints again (a change the key cannot see).
  void Clear() { key_.reset(); }

 private:
  std::optional<Key> key_;
};

}  // namespace kit::ui
