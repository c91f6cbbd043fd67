/*
 * Adds a spinner and press animations to the game button. Two animators write into the widget
 * through callbacks, one turning the spinner and the other scaling the face.
 */
#include "kit/ui/widgets/request_button.h"

#include <QMouseEvent>

namespace kit::ui {

RequestButton::RequestButton(engine::TweenManager& tweens, ButtonKind kind, const QString& text,
                             QWidget* parent)
    : GameButton(kind, text, parent), spinner_(new Spinner(this)) {
  spinner_->hide();
  // The loader has to exist first, because the button animation is built with a reference to it;
  // the destructor goes in reverse.
  loader_ = std::make_unique<kit::LoaderAnimator>(
      tweens, [this](double angle) { spinner_->SetAngle(angle); });
  animation_ = std::make_unique<kit::RequestAnimatedButton>(
      tweens, [this](engine::Vec3 s) { SetPressScale(s.x); },
      static_cast<kit::IRequestButtonParts&>(*this), *loader_);
}

// The animations write into this widget; they end first.
RequestButton::~RequestButton() {
  animation_.reset();
  loader_.reset();
}

void RequestButton::mousePressEvent(QMouseEvent* event) {
  GameButton::mousePressEvent(event);
  animation_->PointerDown(isEnabled());
}

void RequestButton::mouseReleaseEvent(QMouseEvent* event) {
  // The base call emits clicked, so isEnabled() below already reflects what a directly connected
  // handler changed.
  GameButton::mouseReleaseEvent(event);
  animation_->PointerUp(isEnabled());
}

void RequestButton::resizeEvent(QResizeEvent* event) {
  GameButton::resizeEvent(event);
  const int side = height() / 2;
  // Centred, then lifted by a twentieth of the height: a 200 by 60 button puts a 30 by 30 spinner
  // at 85, 12.
  spinner_->setGeometry((width() - side) / 2, (height() - side) / 2 - height() / 20, side, side);
}

}  // namespace kit::ui
