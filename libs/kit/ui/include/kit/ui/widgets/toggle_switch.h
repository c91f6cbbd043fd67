#pragma once
// ToggleSwitch: an on/off switch (the settings' sound, music and theme switches): a rounded
// track, green when on, and a white knob that sits at the side of the state. Main thread.

#include <QAbstractButton>

namespace kit::ui {

class ToggleSwitch : public QAbstractButton {
 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kit::ui
