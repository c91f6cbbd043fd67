#pragma once
// What the scroll behaviours see of a horizontal scroll view: the content's local x (0 at the
// start, negative as it scrolls on), the widths and the view's own fling. Frame loop.

namespace kit::scroll {

class IScrollContent {
 public:
  virtual ~IScrollContent() = default;
  virtual double ContentX() const = 0;
  virtual void SetContentX(double x) = 0;
  virtual double ContentWidth() const = 0;
  virtual double ViewportWidth() const = 0;
  // The view's own horizontal velocity (units per second) and a stop of its inertia.
  virtual double VelocityX() const = 0;
  virtual void StopMovement() = 0;
};

}  // namespace kit::scroll
