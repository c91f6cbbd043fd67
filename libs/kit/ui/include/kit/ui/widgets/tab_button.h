#pragma once
// TabButton: one segment of a row of tabs (checkable; put the row in a QButtonGroup to make it
// exclusive). The chosen tab is a raised green face, the others sit flat on a sunken track
// with muted text; an optional counter marks news on a tab. Main thread.
//
// Animated (AnimateWith), a tab that becomes the chosen one lifts and grows its label and fades
// a dot in under it; the others play it back.

#include <QPushButton>
#include <memory>

#include "kit/widgets/tab_motion.h"

namespace kit::ui {

// The switch for a tab whose icon is its label: a small lift and growth, the dot under it.
inline TabMotionSettings LabelTabMotion() {
  TabMotionSettings settings;
  settings.scale_active = 1.06;
  settings.position_active = {0, -3};
  return settings;
}

class TabButton : public QPushButton {
 public:
  explicit TabButton(const QString& text, QWidget* parent = nullptr);
  ~TabButton() override;

  // Plays the switch on the tweens (which outlive the tab) whenever the checked state changes;
  // positions are in units.
  void AnimateWith(engine::TweenManager& tweens, TabMotionSettings settings = LabelTabMotion());
  // The label's offset in units, its scale and the dot's alpha, as painted now.
  engine::Vec2 LabelOffset() const { return look_.position; }
  double LabelScale() const { return look_.scale; }
  double DotAlpha() const { return look_.dot; }

  // With false a click leaves the checked state to the owner (a tab row driven by its model).
  void SetChecksOnClick(bool checks) { checks_on_click_ = checks; }
  // A counter in the tab's corner; 0 hides it.
  void SetCount(int count);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;

 private:
  struct Look final : ITabLook {
    engine::Vec2 IconPosition() const override { return position; }
    void SetIconPosition(engine::Vec2 p) override;
    double IconScale() const override { return scale; }
    void SetIconScale(double s) override;
    double DotAlpha() const override { return dot; }
    void SetDotAlpha(double a) override;
    void SetIconActive(bool) override {}
    TabButton* owner = nullptr;
    engine::Vec2 position{0, 0};
    double scale = 1;
    double dot = 0;
  };

  int count_ = 0;
  bool checks_on_click_ = true;
  Look look_;
  std::unique_ptr<TabMotion> motion_;
};

}  // namespace kit::ui
