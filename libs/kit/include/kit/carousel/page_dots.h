#pragma once
// The page dots' state: how many places there are, the current page and the place the
// highlight sits on. A new count is laid out by the view first, so the highlight follows on
// the next frame (OnPlacesLaidOut); a new index moves it at once when its place exists.
// Frame loop.

#include <optional>

namespace kit::carousel {

class PageDots {
 public:
  // False (nothing to do) for the current count; else records it and the view must add or
  // remove places, then call OnPlacesLaidOut one frame later.
  bool SetDotsCount(int count);
  void OnPlacesLaidOut();
  void SetCurrentIndex(int index);

  int Count() const { return count_; }
  int Index() const { return index_; }
  bool HighlightShown() const { return count_ > 0; }
  // The place the highlight is on; none before it was first placed.
  std::optional<int> HighlightPlace() const { return place_; }

 private:
  void MoveToIndex();

  int count_ = 0;
  int index_ = 0;
  std::optional<int> place_;
};

}  // namespace kit::carousel
