#pragma once
// Spinner: the loader's picture, a ring of fading dots turned by a LoaderAnimator. Main thread.

#include <QWidget>

namespace kit::ui {

class Spinner : public QWidget {
 public:
  explicit Spinner(QWidget* parent = nullptr);
  // Degrees, as the loader animator writes them (0 to -360).
  void SetAngle(double degrees);
  void SetColour(const QColor& colour);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double angle_ = 0;
  QColor colour_ = QColor(255, 255, 255);
};

}  // namespace kit::ui
