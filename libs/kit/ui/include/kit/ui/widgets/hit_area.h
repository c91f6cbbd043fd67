#pragma once
// HitArea: an invisible target that takes presses: it draws nothing, lets what is under it
// show through, and reports a click. Main thread.

#include <QWidget>
#include <functional>

namespace kit::ui {

class HitArea : public QWidget {
 public:
  explicit HitArea(QWidget* parent = nullptr);
  std::function<void()> on_clicked;

 protected:
  void paintEvent(QPaintEvent*) override {}
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace kit::ui
