#pragma once
// The root view of a loaded scene, as the engine layer sees it.
//
// Frame loop only. The backend maps it to something drawn (the Qt host: one widget layer of
// the main window); tests use a fake. A view starts visible and interactive; the scene's own
// set-up hides it or takes its input away. A hidden view takes no input whatever its
// interactive flag says.

namespace engine {

class ISceneView {
 public:
  virtual ~ISceneView() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;

  // Whether pointer and key input reaches the view. A visible view that takes no input lets
  // input through to the layers below it.
  virtual void SetInteractive(bool interactive) = 0;
  virtual bool IsInteractive() const = 0;

  // Opacity of the whole layer, 0 (transparent) to 1; values outside are clamped.
  virtual void SetOpacity(double opacity) = 0;
  virtual double Opacity() const = 0;

  // Puts the view above every other scene's view.
  virtual void Raise() = 0;
};

}  // namespace engine
