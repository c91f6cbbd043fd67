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

class Card;

// A popup's close button half over the top right corner of its card's face (the button is the
// card's child): placed now and again whenever the card is resized.
void PinToCardCorner(CloseButton& button, Card& card);
// Places it there once, after a layout change of the popup's own.
void PlaceOnCardCorner(CloseButton& button, const Card& card);

}  // namespace kit::ui
