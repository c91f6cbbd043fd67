/*
 * Paints a sprite fitted and turned inside a widget, and ties each loader to the widget it writes
 * into. The two loader views build their loader in the constructor around a child
 * SpriteImageWidget, but start it only when first shown. LoadedSpriteReplacerView is the picture
 * itself and hands itself to its replacer.
 */
#include "kit/ui/assets/sprite_views.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {

SpriteImageWidget::SpriteImageWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpriteImageWidget::SetSprite(TexturePtr sprite) {
  // A null sprite leaves a null image, which paintEvent skips, so the old picture disappears.
  picture_ = sprite ? ToImage(*sprite) : QImage();
  update();
}

void SpriteImageWidget::SetAngle(double degrees) {
  angle_ = degrees;
  update();
}

void SpriteImageWidget::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A 200x100 picture in a 100x100 widget is drawn 100x50. The fit ignores the angle, so a turned
  // picture's corners can be clipped at the widget's edge.
  const QSizeF fitted = QSizeF(picture_.size()).scaled(size(), Qt::KeepAspectRatio);
  // With the origin at the centre, the picture turns about its own middle.
  p.translate(width() / 2.0, height() / 2.0);
  // The turn is counter-clockwise in degrees, as the loader animator writes it.
  p.rotate(-angle_);
  p.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()),
              picture_);
}

AdvancedSpriteView::AdvancedSpriteView(engine::FrameLoop& loop, engine::TweenManager& tweens,
                                       SpriteSource source, QWidget* parent, bool anim_on_start)
    : QWidget(parent), image_(new SpriteImageWidget(this)), spinner_(new Spinner(this)) {
  // An explicit hide keeps the child hidden when its parent is shown.
  spinner_->hide();
  spinner_object_.spinner = spinner_;
  animator_ = std::make_unique<LoaderAnimator>(
      tweens, [spinner = spinner_](double angle) { spinner->SetAngle(angle); });
  // Comes last because it takes references to the image, the spinner object and the animator.
  loader_ = std::make_unique<AdvancedSpriteLoader>(loop, std::move(source), *image_,
                                                   spinner_object_, *animator_, anim_on_start);
}

AdvancedSpriteView::~AdvancedSpriteView() {
  loader_.reset();  // before the parts it writes into
}

void AdvancedSpriteView::showEvent(QShowEvent*) {
  // Showing the view again after a hide doesn't start a second load.
  if (std::exchange(started_, true)) return;
  loader_->Start();
}

void AdvancedSpriteView::resizeEvent(QResizeEvent*) {
  image_->setGeometry(rect());
  // In a 200x120 view the spinner is 60 square at (70, 30).
  const int side = std::min(width(), height()) / 2;
  spinner_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

SpriteLoaderView::SpriteLoaderView(engine::FrameLoop& loop, engine::TweenManager& tweens,
                                   SpriteSource source, TexturePtr loader_sprite, QWidget* parent)
    : QWidget(parent), image_(new SpriteImageWidget(this)) {
  loader_ = std::make_unique<SpriteLoader>(loop, tweens, std::move(source), *image_,
                                           std::move(loader_sprite));
}

SpriteLoaderView::~SpriteLoaderView() {
  // The image is a child, deleted later by QWidget's destructor, so it outlives the loader.
  loader_.reset();
}

void SpriteLoaderView::showEvent(QShowEvent*) {
  if (std::exchange(started_, true)) return;
  loader_->Start();
}

void SpriteLoaderView::resizeEvent(QResizeEvent*) {
  image_->setGeometry(rect());
}

// The base is built before the replacer and destroyed after it, so the reference stays valid
// throughout.
LoadedSpriteReplacerView::LoadedSpriteReplacerView(SpriteSource source, TexturePtr default_sprite,
                                                   QWidget* parent)
    : SpriteImageWidget(parent),
      replacer_(std::make_unique<LoadedSpriteReplacer>(std::move(source), *this,
                                                       std::move(default_sprite))) {}

}  // namespace kit::ui
