#pragma once
// The lobby's themed backdrop with a soft table-felt glow. Main thread (the frame loop's).

#include <QPixmap>
#include <QWidget>

namespace lobby::ui {

class LobbyBackgroundWidget final : public QWidget {
 public:
  LobbyBackgroundWidget();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Stays the bottom layer whatever order the lobby's scenes were loaded in.
  void showEvent(QShowEvent* event) override;

 private:
  QPixmap cache_;  // the whole backdrop at the device's resolution
  QRgb cached_top_ = 0;
  QRgb cached_bottom_ = 0;
  QRgb cached_accent_ = 0;
};

}  // namespace lobby::ui
