#pragma once
// RequestButton: a GameButton that shrinks while pressed and, while a request it started is
// out, shows a spinner in place of its label and takes no presses. Main thread (the frame
// loop's).

#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/widgets/animated_button.h"
#include "kit/widgets/loader_animator.h"

namespace kit::ui {

class RequestButton : public GameButton, private kit::IRequestButtonParts {
 public:
  // The tween manager outlives the button.
  RequestButton(engine::TweenManager& tweens, ButtonKind kind, const QString& text,
                QWidget* parent = nullptr);
  ~RequestButton() override;

  kit::RequestAnimatedButton& Animation() { return *animation_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetInteractable(bool interactable) override { setEnabled(interactable); }
  void SetLabelShown(bool shown) override { GameButton::SetLabelShown(shown); }
  void SetLoaderShown(bool shown) override { spinner_->setVisible(shown); }

  Spinner* spinner_;
  std::unique_ptr<kit::LoaderAnimator> loader_;
  std::unique_ptr<kit::RequestAnimatedButton> animation_;
};

}  // namespace kit::ui
