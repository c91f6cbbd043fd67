/*
 * Pure calculations for carousels: which item to snap to, where page dots sit, and how a drag
 * moves a panel or ends as a swipe. Offsets are signed distances from the centre, and SnapTarget
 * combines the two nearest-item searches. Nothing here keeps state.
 */
#include "kit/carousel/carousel_maths.h"

#include <cmath>

namespace kit::carousel {

double ItemOffset(double viewport_min, double viewport_size, double centre_shift,
                  double item_pivot) {
  // For a viewport from 0 to 100, no shift and an item pivot at 30, the offset is 20: how far the
  // content must move to centre the item.
  return viewport_min + viewport_size / 2 + centre_shift - item_pivot;
}

std::optional<int> NearestItem(std::span<const double> offsets) {
  std::optional<int> best;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // The strict comparison gives a tie to the lower index; an empty span leaves the result empty.
    if (!best || std::abs(offsets[i]) < std::abs(offsets[static_cast<std::size_t>(*best)])) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::optional<int> NearestItemInDirection(std::span<const double> offsets, bool positive) {
  std::optional<int> best;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const double offset = offsets[i];
    // An item already at the centre is skipped, otherwise it would win the search and the carousel
    // could not move on.
    if (std::abs(offset) <= kCentreTolerance) continue;
    if (positive ? offset < 0 : offset > 0) continue;
    if (!best || std::abs(offset) < std::abs(offsets[static_cast<std::size_t>(*best)])) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool MovesPositive(double horizontal_speed, double vertical_speed) {
  // Standing still counts as positive; one negative speed is enough to make the direction
  // negative.
  return horizontal_speed >= 0 && vertical_speed >= 0;
}

std::optional<int> SnapTarget(std::span<const double> offsets, bool positive,
                              std::optional<int> focused) {
  // At the end of the row nothing lies ahead, so the focused item is kept, and only without one
  // does the nearest item win.
  if (auto ahead = NearestItemInDirection(offsets, positive)) return ahead;
  if (focused) return focused;
  return NearestItem(offsets);
}

double DotCentre(int place, int count, double spacing) {
  // Dots are centred around zero: four dots spaced 10 apart sit at -15, -5, 5 and 15. Dividing by
  // 2.0 keeps the half step for even counts.
  return (place - (count - 1) / 2.0) * spacing;
}

int SwipeDistance(int screen_width_px) {
  return screen_width_px * 15 / 100;
}

DragRelease ClassifyRelease(double travel_x, double travel_y, double seconds,
                            double swipe_distance) {
  // A swipe must be long, quick and more horizontal than vertical; failing one test makes it a
  // plain drag.
  const bool swipe = std::abs(travel_x) > swipe_distance && seconds < kSwipeSeconds &&
                     std::abs(travel_x) > std::abs(travel_y);
  if (!swipe) return DragRelease::Drag;
  return travel_x > 0 ? DragRelease::RightSwipe : DragRelease::LeftSwipe;
}

double DragPanelX(double start_x, double travel_x, double offset, double panel_width) {
  double x = start_x + travel_x;
  if (x > offset) x = offset;
  // With an offset of 20 and a width of 300, the panel stays between -320 and 20.
  if (std::abs(x) > panel_width + offset) x = -panel_width - offset;
  return x;
}

double SwitcherContentX(int index, double page_width) {
  return -index * page_width;
}

}  // namespace kit::carousel
