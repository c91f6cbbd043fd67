#pragma once
// The blur's demonstration layer: a Blur button, and an Unblur button that appears once the
// blur is shown. Main thread (the frame loop's).
//
// Blur() shows the blurred background and then activates the Unblur button; Unblur()
// deactivates the button and fades the blur out. Meant for the buttons of a demonstration
// scene; nothing else calls them.

#include <QPushButton>
#include <QWidget>

#include "engine/tween/tween_manager.h"
#include "kit/ui/blur/blurred_background_widget.h"

namespace kit::ui {

class BlurredBackgroundDemo final : public QWidget {
 public:
  explicit BlurredBackgroundDemo(engine::TweenManager& tweens, QWidget* parent = nullptr);

  void Blur();
  void Unblur();

  BlurredBackgroundWidget& BlurWidget() const { return *blur_; }
  QPushButton& BlurButton() const { return *blur_button_; }
  QPushButton& UnblurButton() const { return *unblur_button_; }

 private:
  BlurredBackgroundWidget* blur_;
  QPushButton* blur_button_;
  QPushButton* unblur_button_;
};

}  // namespace kit::ui
