/*
 * Shows what a card holds: a picture painted by the widget, or an emoji in a child view. RectFor()
 * turns a layout in design units into pixels for both, and a resize works it out again. The
 * picture needs Place() and ShowPicture(), in either order; ShowEmoji() brings its own layout,
 * which Place() does not change.
 */
#include "kit/ui/cards/card_preview_widget.h"

#include <QPainter>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/emoji/emoji_content_view.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {

CardPreviewWidget::CardPreviewWidget(engine::FrameLoop& loop, QWidget* parent)
    : QWidget(parent), loop_(loop) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Fills the parent from the start, because a resize event of the parent may not come until
  // later.
  if (parent != nullptr) setGeometry(parent->rect());
}

// One design unit is the widget's width over the design width. The layout's y grows upwards and
// Qt's downwards, hence the minus: at twice the design width, a position of (0, 18) moves the
// centre up by 36 pixels, and a size of 150 becomes 300.
QRectF CardPreviewWidget::RectFor(const core::cards::CardPreviewLayout& layout) const {
  const double k = width() / kCardDesignWidth;
  const QPointF centre = QRectF(rect()).center() +
                         QPointF(layout.anchored_position.x * k, -layout.anchored_position.y * k);
  // A negative modifier counts as 0 and gives an empty box, which paintEvent() then skips.
  const double scale = std::max(0.0f, layout.scale_modifier);
  const QSizeF size(layout.size_delta.x * scale * k, layout.size_delta.y * scale * k);
  return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF CardPreviewWidget::ContentRect() const {
  // The emoji's layout wins once an emoji has been shown; with no layout at all the result is an
  // empty rectangle.
  if (emoji_layout_) return RectFor(*emoji_layout_);
  return layout_ ? RectFor(*layout_) : QRectF();
}

void CardPreviewWidget::Place(const core::cards::CardPreviewLayout& layout) {
  layout_ = layout;
  update();
}

void CardPreviewWidget::ShowPicture(const kit::TexturePtr& picture) {
  picture_ = picture ? ToImage(*picture) : QImage();
  // Set for a null picture too, so that paintEvent() draws the default star and does not leave the
  // card blank.
  shown_ = true;
  update();
}

void CardPreviewWidget::ShowEmoji(std::shared_ptr<const core::emoji::EmojiMould> mould,
                                  const core::cards::CardPreviewLayout& layout) {
  // The former view goes first, so repeated calls do not pile up emoji children.
  delete emoji_;
  emoji_ = new EmojiContentView(loop_, std::move(mould), this);
  emoji_layout_ = layout;
  // toAlignedRect() rounds outwards, so the view covers the whole fractional box.
  emoji_->setGeometry(RectFor(layout).toAlignedRect());
  emoji_->show();
}

void CardPreviewWidget::resizeEvent(QResizeEvent*) {
  if (emoji_ && emoji_layout_) emoji_->setGeometry(RectFor(*emoji_layout_).toAlignedRect());
}

void CardPreviewWidget::paintEvent(QPaintEvent*) {
  if (!shown_ || !layout_) return;
  const QRectF box = RectFor(*layout_);
  if (box.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // A soft shadow the picture stands on.
  const QPointF foot(box.center().x(), box.bottom() - box.height() * 0.04);
  QRadialGradient shadow(foot, box.width() * 0.42);
  shadow.setColorAt(0, QColor(0, 0, 0, 70));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.save();
  painter.translate(foot);
  painter.scale(1.0, 0.22);
  painter.drawEllipse(QPointF(0, 0), box.width() * 0.42, box.width() * 0.42);
  painter.restore();
  if (picture_.isNull()) {
    // The default picture: the kit's star, a little smaller.
    QSvgRenderer star(QStringLiteral(":/kit/icons/star.svg"));
    painter.setOpacity(0.85);
    star.render(&painter, box.adjusted(box.width() * 0.18, box.height() * 0.18, -box.width() * 0.18,
                                       -box.height() * 0.18));
    return;
  }
  // The largest size that fits without stretching: a 200 by 100 picture in a 150 by 150 box
  // becomes 150 by 75, centred below.
  QSizeF fitted = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  painter.drawImage(target, picture_);
}

}  // namespace kit::ui
