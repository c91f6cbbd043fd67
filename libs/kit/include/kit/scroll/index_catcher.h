#pragma once
// Which item of a horizontal pager is current, worked out from the scroll view's normalised
// position: the position is pushed a fixed shift ahead in the direction of travel before it is
// rounded to an item, so a page becomes current a little before it is centred. Frame loop.

#include <functional>

namespace kit::scroll {

enum class ScrollDirection { Left = 0, Right = 1 };

class IndexCatcher {
 public:
  struct Geometry {
    double content_width = 0;  // the content's size delta
    double item_width = 1;
  };
  using IndexEvent = std::function<void(int)>;

  explicit IndexCatcher(double shift_amplifier = 120) : shift_(shift_amplifier) {}
  void SetOnIndexChange(IndexEvent event) { on_change_ = std::move(event); }

  // Bound to the scroll view's value change (normalised x, 0 at the start).
  void OnScrollValueChange(double normalised_x, Geometry geometry);
  void UpdateDirection(double normalised_x);
  // Raises the event when `index` differs; a listener that sets it again inside wins.
  void SetIndex(int index);

  int CurrentIndex() const { return current_; }
  ScrollDirection Direction() const { return direction_; }
  double CurrentPosition() const { return position_; }

 private:
  double shift_;
  IndexEvent on_change_;
  double position_ = 0;
  int current_ = -1;  // so the first computed index is always reported
  ScrollDirection direction_ = ScrollDirection::Right;
  double previous_x_ = 0;
};

// The index of the point nearest to `target` (straight-line distance; the first of equal
// distances), or -1 for none: which child of a scrolled row sits at the viewport's centre.
struct Point3 {
  double x = 0, y = 0, z = 0;
};
int NearestIndex(const Point3* points, int count, Point3 target);

class CurrentScrollItemReporter {
 public:
  void SetOnIndexChanged(std::function<void(int)> event) { on_change_ = std::move(event); }
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);
  void UpdateIndex(const Point3* children, int count, Point3 viewport);

 private:
  int current_ = 0;
  std::function<void(int)> on_change_;
};

}  // namespace kit::scroll
