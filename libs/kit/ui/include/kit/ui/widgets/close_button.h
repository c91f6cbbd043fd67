#pragma once
// CloseButton: the round red button with a white cross that closes popups. Its touch area is
// the whole widget (at least the smallest touch target); the disc is drawn inside it. Main
// thread.

#include <QPushButton>

namespace kit::ui {

class CloseButton : public QPushButton {
 public:
  explicit CloseButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kit::ui
