/*
 * Keeps the current dot's place in step with the wanted index and the number of dots. An index out
 * of range is remembered but leaves the place alone, so OnPlacesLaidOut can apply it once enough
 * dots exist.
 */
#include "kit/carousel/page_dots.h"

#include <algorithm>

namespace kit::carousel {

bool PageDots::SetDotsCount(int count) {
  count = std::max(count, 0);
  if (count == count_) return false;
  count_ = count;
  if (place_ && *place_ >= count_) place_.reset();
  return true;
}

void PageDots::OnPlacesLaidOut() {
  MoveToIndex();
}

void PageDots::SetCurrentIndex(int index) {
  index_ = index;
  MoveToIndex();
}

void PageDots::MoveToIndex() {
  if (index_ >= 0 && index_ < count_) place_ = index_;
}

}  // namespace kit::carousel
