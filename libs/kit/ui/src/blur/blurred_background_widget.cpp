/*
 * Displays a blurred picture of what lies behind a layer, stretched from its reduced size. The
 * core background object receives this widget in three roles, and the overrides here render a
 * snapshot or store the picture, its active flag and its colour. Each setter schedules a repaint,
 * which draws the matching part of the picture and takes just the alpha from the colour. An event
 * filter keeps the widget as large as its parent.
 */
#include "kit/ui/blur/blurred_background_widget.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <atomic>

#include "kit/ui/blur/window_grab.h"

namespace kit::ui {

namespace {

// Counts the pictures currently alive: the constructor below raises it and the destructor lowers
// it.
std::atomic<int> live_pictures{0};

struct QtBlurPicture final : core::IBlurPicture {
  explicit QtBlurPicture(QImage picture) : image(std::move(picture)) { ++live_pictures; }
  ~QtBlurPicture() override { --live_pictures; }
  QImage image;
};

}  // namespace

BlurredBackgroundWidget::BlurredBackgroundWidget(engine::TweenManager& tweens, QWidget* parent,
                                                 QWidget* layer, BlurSettings settings)
    : QWidget(parent), layer_(layer != nullptr ? layer : parent), settings_(settings) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (parent != nullptr) {
    // The filter reacts to later resizes, so the current size has to be copied here.
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
  background_ = std::make_unique<core::BlurredBackground>(tweens, *this, *this, *this);
}

BlurredBackgroundWidget::~BlurredBackgroundWidget() {
  background_.reset();  // before the elements it draws through
}

// Returns null when there is no layer or the blur comes back empty; otherwise the caller owns the
// picture.
std::unique_ptr<core::IBlurPicture> BlurredBackgroundWidget::RenderBlurredSnapshot() {
  if (layer_ == nullptr) return nullptr;
  QImage blurred = BlurTwoPass(GrabBehind(*layer_), settings_);
  if (blurred.isNull()) return nullptr;
  return std::make_unique<QtBlurPicture>(std::move(blurred));
}

void BlurredBackgroundWidget::SetPicture(const core::IBlurPicture* picture) {
  // Held without ownership, so the picture must outlive its use here or be replaced first.
  picture_ = picture;
  update();
}

void BlurredBackgroundWidget::SetImageActive(bool active) {
  image_active_ = active;
  update();
}

void BlurredBackgroundWidget::SetColor(engine::Color color) {
  color_ = color;
  update();
}

QImage BlurredBackgroundWidget::ShownPicture() const {
  // The cast gives null for no picture and for a foreign picture type alike.
  const auto* picture = dynamic_cast<const QtBlurPicture*>(picture_);
  return picture != nullptr && image_active_ ? picture->image : QImage();
}

int BlurredBackgroundWidget::LivePictureCount() {
  return live_pictures.load();
}

void BlurredBackgroundWidget::paintEvent(QPaintEvent*) {
  const auto* picture = dynamic_cast<const QtBlurPicture*>(picture_);
  if (!image_active_ || picture == nullptr || color_.a <= 0.0f) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(std::clamp(color_.a, 0.0f, 1.0f));
  // The picture is of the whole window: the part under this widget is drawn.
  const QPoint at = mapTo(window(), QPoint());
  // The picture is smaller than the window. At 400 wide for a 1600 wide window the scale is 0.25,
  // so a widget at x 200 and 800 wide reads 200 columns starting from 50.
  const QSizeF scale(static_cast<double>(picture->image.width()) / window()->width(),
                     static_cast<double>(picture->image.height()) / window()->height());
  const QRectF source(at.x() * scale.width(), at.y() * scale.height(), width() * scale.width(),
                      height() * scale.height());
  painter.drawImage(QRectF(rect()), picture->image, source);
}

bool BlurredBackgroundWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kit::ui
