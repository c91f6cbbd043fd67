/*
 * Makes the scene host the central widget, so the window resizes it and deletes it.
 */
#include "engine_backend/main_window.h"

namespace app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), host_(new SceneHostWidget(this)) {
  setWindowTitle("Tessoria");
  setObjectName("MainWindow");
  setMinimumSize(kMinimumSize);
  resize(kDefaultSize);
  setCentralWidget(host_);
}

}  // namespace app
