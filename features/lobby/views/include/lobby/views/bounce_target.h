#pragma once
// What an attention bounce moves: a widget's local height above its rest place and its
// vertical stretch. Frame loop only.

namespace lobby::views {

class IBounceTarget {
 public:
  virtual ~IBounceTarget() = default;
  // Units up from the parent's origin line; the view maps it to its own coordinates.
  virtual void SetLocalY(double y) = 0;
  virtual double LocalY() const = 0;
  // 1 at rest.
  virtual void SetScaleY(double scale) = 0;
};

}  // namespace lobby::views
