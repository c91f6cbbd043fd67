#pragma once
// ThemedWidget: the base of widgets that restyle themselves in code. Main thread (the frame
// loop's).
//
// Each time the widget is shown it takes the current theme one frame later (SetTheme); every
// change reaches it while it exists, shown or not. Subclasses restyle in SetTheme and repaint.

#include <QWidget>

#include "kit/theme/theme_target.h"

namespace kit::ui {

class ThemedWidget : public QWidget, public core::theming::ThemeAbstractTarget {
 public:
  explicit ThemedWidget(core::theming::ThemeController& controller, QWidget* parent = nullptr)
      : QWidget(parent), ThemeAbstractTarget(controller) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    OnEnable();
  }
};

}  // namespace kit::ui
