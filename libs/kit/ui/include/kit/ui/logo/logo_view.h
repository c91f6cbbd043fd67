#pragma once
// The game's wordmark with its intro: the letters of "TESSORIA" as the logo's parts (the head
// "T", the middle letters, and the tail: a standing domino for the "I" and the "A"), drawn in
// gold with a dark outline, and the crown above the head that hops once the intro has played.
// Main thread; the tween manager outlives the view.

#include <QWidget>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/logo/logo_animation.h"

namespace kit::ui {

class LogoView final : public QWidget {
 public:
  explicit LogoView(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~LogoView() override;

  // The intro, then the crown's hop.
  void StartLogoAnimation();
  void ResetLogoAnimation();
  logo::LogoAnimation& Animation() { return *animation_; }
  logo::CrownAnimation& Crown() { return *crown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<logo::LogoAnimation> animation_;
  std::unique_ptr<logo::CrownAnimation> crown_;
  double width_ = 0;  // the wordmark's width in logo units (letters are 100 high)
};

}  // namespace kit::ui
