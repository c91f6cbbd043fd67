/*
 * Records scene layers in attach order and reads their stacking from Qt's child list when the
 * names are asked for. A layer enters through Attach, follows the host's size on each resize, and
 * leaves through Detach.
 */
#include "engine_backend/scene_host_widget.h"

#include <QResizeEvent>
#include <algorithm>

#include "engine/log.h"
#include "engine_backend/qt_scene_view.h"

namespace app {

SceneHostWidget::SceneHostWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("SceneHost");
}

void SceneHostWidget::Attach(std::string_view scene_name, engine::ISceneView& view) {
  auto* qt_view = dynamic_cast<QtSceneView*>(&view);
  if (qt_view == nullptr || qt_view->Widget() == nullptr) {
    engine::Log::Channel(engine::log_channels::kUi)
        .Error("Scene '{}' has a root view that is not a widget: it is not shown", scene_name);
    return;
  }
  qt_view->Widget()->setObjectName(
      QString::fromUtf8(scene_name.data(), static_cast<qsizetype>(scene_name.size())));
  qt_view->AttachTo(*this);
  // The pointer is not owned, so the view has to be detached before it is destroyed; a later
  // resize would otherwise use it.
  layers_.push_back({std::string(scene_name), qt_view});
}

void SceneHostWidget::Detach(std::string_view, engine::ISceneView& view) {
  // Matched by address, since two layers may carry the same scene name. A view that Attach refused
  // is not found and is ignored.
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const Layer& layer) { return layer.view == &view; });
  if (it == layers_.end()) return;
  it->view->Detach();
  layers_.erase(it);
}

std::vector<std::string> SceneHostWidget::LayerNames() const {
  // children() follows the stacking order, bottom first.
  std::vector<std::string> names;
  for (QObject* child : children()) {
    for (const Layer& layer : layers_) {
      if (layer.view->Widget() == child) names.push_back(layer.scene);
    }
  }
  return names;
}

void SceneHostWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Layer& layer : layers_) {
    if (QWidget* widget = layer.view->Widget()) widget->setGeometry(rect());
  }
}

}  // namespace app
