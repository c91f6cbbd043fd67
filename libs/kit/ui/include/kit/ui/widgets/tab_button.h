#pragma once
// TabButton: one segment of a row of tabs (checkable; put the row in a QButtonGroup to make it
// exclusive). The chosen tab is a raised green face, the others sit flat on a sunken track
// with muted text; an optional counter marks news on a tab. Main thread.

#include <QPushButton>

namespace kit::ui {

class TabButton : public QPushButton {
 public:
  explicit TabButton(const QString& text, QWidget* parent = nullptr);

  // A counter in the tab's corner; 0 hides it.
  void SetCount(int count);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_ = 0;
};

}  // namespace kit::ui
