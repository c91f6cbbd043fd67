#pragma once
// MainWindow: the client's one window, landscape, 1280 x 720 by default and resizable; its
// whole area is the stack of scene layers.
//
// Main thread.

#include <QMainWindow>

#include "engine_backend/scene_host_widget.h"

namespace app {

class MainWindow final : public QMainWindow {
 public:
  static constexpr QSize kDefaultSize{1280, 720};
  static constexpr QSize kMinimumSize{640, 360};

  explicit MainWindow(QWidget* parent = nullptr);

  SceneHostWidget& Host() { return *host_; }

 private:
  SceneHostWidget* host_;
};

}  // namespace app
