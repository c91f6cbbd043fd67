#pragma once
// QtSceneView: a scene's root view backed by a widget, shown by the SceneHostWidget as one
// layer of the main window.
//
// Main thread (the frame loop's). The view owns its widget. Until the host attaches it, the
// widget has no parent and is never shown on its own; what Show, Hide, SetInteractive and
// SetOpacity asked for is applied once it is attached. A layer that takes no input lets
// clicks through to the layers below it and gives up keyboard focus.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "engine/scene/scene_view.h"

class QGraphicsOpacityEffect;

namespace app {

// Where a layer takes pointer input while it is interactive.
enum class LayerInput {
  kWholeLayer,    // everywhere: nothing below it can be clicked (a screen, a modal popup)
  kChildrenOnly,  // only on its direct children's areas; the root must paint nothing itself
                  // (bars over a screen, a corner notification)
};

class QtSceneView final : public engine::ISceneView {
 public:
  explicit QtSceneView(std::unique_ptr<QWidget> root, LayerInput input = LayerInput::kWholeLayer);
  QtSceneView(const QtSceneView&) = delete;
  QtSceneView& operator=(const QtSceneView&) = delete;
  ~QtSceneView() override;

  void Show() override;
  void Hide() override;
  bool IsVisible() const override { return visible_; }
  void SetInteractive(bool interactive) override;
  bool IsInteractive() const override { return interactive_; }
  void SetOpacity(double opacity) override;
  double Opacity() const override { return opacity_; }
  void Raise() override;

  // Null once the widget is gone (its host was destroyed with it).
  QWidget* Widget() const { return root_; }

  // The host's side.
  void AttachTo(QWidget& host);
  void Detach();
  bool IsAttached() const { return attached_; }

 private:
  class ChildrenMask;

  void Apply();

  QPointer<QWidget> root_;
  LayerInput input_;
  std::unique_ptr<ChildrenMask> mask_;
  QPointer<QGraphicsOpacityEffect> opacity_effect_;
  bool attached_ = false;
  bool visible_ = true;
  bool interactive_ = true;
  double opacity_ = 1.0;
};

}  // namespace app
