/*
 * Draws a translucent dim over the whole layer and keeps a spinner turning in its centre. The
 * animator, run by the tween manager of the scene's container, feeds angles to the spinner from
 * construction until the layer is destroyed, so loading and unloading the scene is all it takes to
 * start and stop it.
 */
#include "root/loader_scene.h"

#include <QPainter>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/widgets/loader_animator.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

// The dim over whatever is below, and the spinner in the middle, turning while it exists.
class LoaderLayer final : public QWidget {
 public:
  explicit LoaderLayer(engine::TweenManager& tweens)
      : spinner_(new kit::ui::Spinner(this)),
        animator_(tweens, [this](double degrees) { spinner_->SetAngle(degrees); }) {
    setObjectName("Loader");
    animator_.StartAnimation();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Black at alpha 110 of 255, about 43 percent, so the screen below stays visible.
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
  }
  void resizeEvent(QResizeEvent*) override {
    // With a unit of 1.5 the side is 108 pixels, and in a layer 800 wide the spinner starts at x =
    // 346.
    const int size = static_cast<int>(72 * kit::ui::UnitOf(this));
    spinner_->setGeometry((width() - size) / 2, (height() - size) / 2, size, size);
  }

 private:
  // Declared before the animator, whose callback uses it. On destruction the animator goes first,
  // and the spinner, a child widget, is deleted later by QWidget, so no angle reaches a dead
  // spinner.
  kit::ui::Spinner* spinner_;
  kit::LoaderAnimator animator_;
};

}  // namespace

void RegisterLoaderScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<LoaderLayer>(tweens));
  };
  description.installers.push_back(&InstallRaisedScene);
  registry.Register(std::string(core::SceneNames::Loader), std::move(description));
}

}  // namespace app::root
