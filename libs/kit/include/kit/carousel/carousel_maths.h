#pragma once
// The pure decisions of the shop's carousels, apart from any widget: where an item sits
// relative to the viewport's centre, which item a released scroll snaps to, where the page
// dots' highlight goes, when a drag is a swipe and how far a dragged panel may go. Any thread.

#include <optional>
#include <span>

namespace kit::carousel {

// How far the content must move along the scroll axis to bring the item's pivot to the
// viewport's centre (its minimum plus half its size, plus the designer's shift): positive when
// the item lies before the centre.
double ItemOffset(double viewport_min, double viewport_size, double centre_shift,
                  double item_pivot);

// The item with the smallest absolute offset (the first of equals); none without items.
std::optional<int> NearestItem(std::span<const double> offsets);

// Among the items not already at the centre (offset within kCentreTolerance of 0), the one
// with the smallest absolute offset on the side of `positive` (offset >= 0) or not (<= 0).
std::optional<int> NearestItemInDirection(std::span<const double> offsets, bool positive);
inline constexpr double kCentreTolerance = 1e-5;

// The direction a scroll is still moving in: positive when both speeds are 0 or more.
bool MovesPositive(double horizontal_speed, double vertical_speed);

// The item a released scroll settles on: the nearest in the direction of the remaining
// movement, else the one already focused, else the nearest.
std::optional<int> SnapTarget(std::span<const double> offsets, bool positive,
                              std::optional<int> focused);

// The centre of dot place `place` of `count` places laid in a centred row `spacing` apart,
// relative to the row's centre.
double DotCentre(int place, int count, double spacing);

// The least horizontal travel of a swipe on a screen `screen_width_px` wide (15 %, integer
// division).
int SwipeDistance(int screen_width_px);

enum class DragRelease { Drag, LeftSwipe, RightSwipe };

// A release is a swipe when it travelled further than `swipe_distance` horizontally, in under
// half a second, and more horizontally than vertically; its side is where the pointer went.
DragRelease ClassifyRelease(double travel_x, double travel_y, double seconds,
                            double swipe_distance);
inline constexpr double kSwipeSeconds = 0.5;

// The x of a dragged panel: its start plus the pointer's travel, never beyond `offset`
// (the resting place of the first page) and never further out than the panel's width plus
// `offset` on the other side.
double DragPanelX(double start_x, double travel_x, double offset, double panel_width);

// Where a switcher's content rests to show page `index` of pages `page_width` wide.
double SwitcherContentX(int index, double page_width);

}  // namespace kit::carousel
