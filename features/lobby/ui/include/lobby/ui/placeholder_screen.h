#pragma once
// A screen of a feature this build does not have yet, saying so, with a way back.
// Main thread (the frame loop's).

#include <QString>
#include <QWidget>
#include <functional>

namespace kit::ui {
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace lobby::ui {

class PlaceholderScreen final : public QWidget {
 public:
  // The screen's texts in the player's language: the feature's name, the notice, and the
  // button that leaves (saying where it goes).
  struct Texts {
    QString title;
    QString notice;
    QString back;
  };
  // `on_back` runs when the player leaves the screen.
  PlaceholderScreen(const Texts& texts, std::function<void()> on_back);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* text_;
  kit::ui::GameButton* back_;
};

}  // namespace lobby::ui
