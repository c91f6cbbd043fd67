#pragma once
// GradualSpriteChanger: two pictures over one another, cross-faded by one value: 1 shows only
// the first, 0 only the second. Only a fully shown picture takes the pointer. Main thread.

#include <QWidget>

namespace kit::ui {

// Whether two values are equal up to rounding: the difference is below the larger of 1e-6
// times the larger magnitude and 8 times the smallest float step.
bool NearlyEqual(float a, float b);

class GradualSpriteChanger : public QWidget {
 public:
  // Both children are taken over and laid over the whole widget.
  GradualSpriteChanger(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  void SetValue(float contribution);
  double FirstOpacity() const { return first_opacity_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* first_;
  QWidget* second_;
  double first_opacity_ = 1;
};

}  // namespace kit::ui
