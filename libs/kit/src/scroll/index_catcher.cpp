/*
 * Turns scroll positions into item indices and reports changes. IndexCatcher rounds a position
 * biased by the direction of travel, while CurrentScrollItemReporter takes the child nearest to a
 * viewport point. Both remember the current index and stay silent when it is unchanged.
 */
#include "kit/scroll/index_catcher.h"

#include <algorithm>
#include <cmath>

namespace kit::scroll {

void IndexCatcher::OnScrollValueChange(double normalised_x, Geometry geometry) {
  UpdateDirection(normalised_x);
  // With content 1000, items 100 and shift 30, position 0.53 gives 560 / 100, item 6, when moving
  // right, but 500 / 100, item 5, when moving left.
  position_ = geometry.content_width * std::clamp(normalised_x, 0.0, 1.0);
  const double shift = direction_ == ScrollDirection::Right ? shift_ : -shift_;
  const double width = geometry.item_width != 0 ? geometry.item_width : 1;
  // Halves round to the even item (2.5 gives 2).
  SetIndex(static_cast<int>(std::nearbyint((position_ + shift) / width)));
}

void IndexCatcher::UpdateDirection(double normalised_x) {
  direction_ = normalised_x < previous_x_ ? ScrollDirection::Left : ScrollDirection::Right;
  previous_x_ = normalised_x;
}

void IndexCatcher::SetIndex(int index) {
  const bool changed = index != current_;
  const int before = current_;
  if (changed && on_change_) on_change_(index);
  // A listener that set another index during the event keeps it.
  if (current_ == before) current_ = index;
}

// Squared distances are enough for comparing. A tie keeps the lower index, and an empty array
// gives -1, which UpdateIndex ignores.
int NearestIndex(const Point3* points, int count, Point3 target) {
  int best = -1;
  double best_distance = 0;
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x - target.x, dy = points[i].y - target.y,
                 dz = points[i].z - target.z;
    const double distance = dx * dx + dy * dy + dz * dz;
    if (best < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

void CurrentScrollItemReporter::SetCurrentIndex(int index) {
  if (index == current_) return;
  current_ = index;
  if (on_change_) on_change_(index);
}

void CurrentScrollItemReporter::UpdateIndex(const Point3* children, int count, Point3 viewport) {
  const int nearest = NearestIndex(children, count, viewport);
  if (nearest >= 0) SetCurrentIndex(nearest);
}

}  // namespace kit::scroll
