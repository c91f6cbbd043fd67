#pragma once
// SceneHostWidget: the window's stack of scene layers.
//
// Main thread. Every attached scene view is a layer covering the whole widget, stacked in
// attach (load) order, the newest on top; Raise() on a view brings it above the others. A
// view that is not a QtSceneView cannot be shown here: it is logged and left out.

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_host.h"

namespace app {

class QtSceneView;

class SceneHostWidget final : public QWidget, public engine::ISceneHost {
 public:
  explicit SceneHostWidget(QWidget* parent = nullptr);

  void Attach(std::string_view scene_name, engine::ISceneView& view) override;
  void Detach(std::string_view scene_name, engine::ISceneView& view) override;

  // Scene names of the attached layers, bottom first, as they are stacked now.
  std::vector<std::string> LayerNames() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Layer {
    std::string scene;
    QtSceneView* view;
  };
  std::vector<Layer> layers_;
};

}  // namespace app
