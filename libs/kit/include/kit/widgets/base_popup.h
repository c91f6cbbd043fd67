#pragma once
// The popup base: a popup holds the animator that shows and hides it, given by the container.
// Frame loop.

#include <memory>

namespace kit {

class IPopupAnimator {
 public:
  virtual ~IPopupAnimator() = default;
  virtual void AnimateShowing() = 0;
  virtual void AnimateHiding() = 0;
  virtual void Reset() = 0;
};

class BasePopup {
 public:
  virtual ~BasePopup() = default;
  // Called by the container when the popup is built.
  void Construct(std::shared_ptr<IPopupAnimator> popup_animator) {
    popup_animator_ = std::move(popup_animator);
  }
  IPopupAnimator* PopupAnimator() const { return popup_animator_.get(); }

 private:
  std::shared_ptr<IPopupAnimator> popup_animator_;
};

}  // namespace kit
