#pragma once
// Surfaces: Card (a raised, rounded sheet with a soft shadow: popups, list items), Panel (a
// sunken, rounded area inside a card) and Backdrop (a screen's themed background). Main thread.
//
// A card draws its shadow inside its own rectangle; ContentMargins() is the room its shadow
// and padding take, for the card's layout.

#include <QMargins>
#include <QWidget>

namespace kit::ui {

class Card : public QWidget {
 public:
  explicit Card(QWidget* parent = nullptr);
  // Shadow room plus the card's padding, in this widget's current scale.
  QMargins ContentMargins() const;
  // The card's face (its shadow excluded).
  QRectF Face() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

class Panel : public QWidget {
 public:
  explicit Panel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class Backdrop : public QWidget {
 public:
  explicit Backdrop(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kit::ui
