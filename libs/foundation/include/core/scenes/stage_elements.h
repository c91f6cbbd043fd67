#pragma once
// What the scene activities move and switch, seen without the drawing toolkit: canvases,
// objects, groups that fade, transforms, and the blurred background behind a popup. The Qt
// views implement these over widgets; the root view of a scene serves as a canvas and a
// group through the adapters below. Frame loop only.

#include <functional>
#include <memory>
#include <utility>

#include "core/utils/ui_alpha.h"
#include "engine/scene/scene_view.h"
#include "engine/tween/tween_values.h"

namespace core {

class GlobalCamera;

// A drawn layer: enabled layers are drawn and take input.
class ICanvas {
 public:
  virtual ~ICanvas() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  // The camera the layer is drawn with; the desktop draws every layer in the one window.
  virtual void SetWorldCamera(const GlobalCamera& /*camera*/) {}
};

// An object of a scene that is shown (active) or hidden with everything under it.
class IStageObject {
 public:
  virtual ~IStageObject() = default;
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
};

// A group whose alpha fades; it blocks input behind it only while it takes touches.
class ICanvasGroup {
 public:
  virtual ~ICanvasGroup() = default;
  virtual void SetAlpha(float alpha) = 0;
  virtual float Alpha() const = 0;
  virtual void SetBlocksRaycasts(bool blocks) = 0;
  virtual bool BlocksRaycasts() const = 0;
};

// Sets the alpha and the input blocking by the fade rule (input blocked only when opaque).
inline void SetAlphaAndRaycast(ICanvasGroup& group, float alpha) {
  const utils::GroupAlpha value = utils::AlphaAndRaycast(alpha);
  group.SetAlpha(value.alpha);
  group.SetBlocksRaycasts(value.blocks_touches);
}

// Position and scale in the parent's space (the units of the reference layout).
class IStageTransform {
 public:
  virtual ~IStageTransform() = default;
  virtual engine::Vec3 LocalPosition() const = 0;
  virtual void SetLocalPosition(engine::Vec3 position) = 0;
  virtual engine::Vec3 LocalScale() const = 0;
  virtual void SetLocalScale(engine::Vec3 scale) = 0;
};

// The blurred copy of the screen behind a popup.
class IBlurredBackground {
 public:
  virtual ~IBlurredBackground() = default;
  // Switches its object on or off without an animation.
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
  // Takes a new snapshot and shows it at once, then calls on_shown (may be empty).
  virtual void Show(std::function<void()> on_shown) = 0;
  // Fades it out, then calls on_hidden (may be empty).
  virtual void Hide(std::function<void()> on_hidden) = 0;
};

// A scene's root view used as its canvas: enabled is shown.
class SceneViewCanvas final : public ICanvas {
 public:
  explicit SceneViewCanvas(engine::ISceneView& view) : view_(view) {}
  void SetEnabled(bool enabled) override {
    if (enabled) {
      view_.Show();
    } else {
      view_.Hide();
    }
  }
  bool IsEnabled() const override { return view_.IsVisible(); }

 private:
  engine::ISceneView& view_;
};

// A scene's root view used as its fading group: alpha is the layer's opacity, and a layer
// that does not block takes no input.
class SceneViewCanvasGroup final : public ICanvasGroup {
 public:
  explicit SceneViewCanvasGroup(engine::ISceneView& view) : view_(view) {}
  void SetAlpha(float alpha) override { view_.SetOpacity(alpha); }
  float Alpha() const override { return static_cast<float>(view_.Opacity()); }
  void SetBlocksRaycasts(bool blocks) override { view_.SetInteractive(blocks); }
  bool BlocksRaycasts() const override { return view_.IsInteractive(); }

 private:
  engine::ISceneView& view_;
};

// The one camera every scene canvas is drawn with: on the desktop, the window's reference
// layout size.
class GlobalCamera {
 public:
  GlobalCamera(int reference_width, int reference_height)
      : reference_width_(reference_width), reference_height_(reference_height) {}
  int ReferenceWidth() const { return reference_width_; }
  int ReferenceHeight() const { return reference_height_; }

 private:
  int reference_width_;
  int reference_height_;
};

}  // namespace core
