#pragma once
// A round white button with a chevron pointing left or right: the carousels' page arrows.
// Drawn in code; 60 units square (the smallest touch target). Main thread.

#include <QPushButton>

namespace kit::ui {

class ArrowButton : public QPushButton {
 public:
  enum class Side { Left, Right };
  explicit ArrowButton(Side side, QWidget* parent = nullptr);
  Side GetSide() const { return side_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Side side_;
};

}  // namespace kit::ui
