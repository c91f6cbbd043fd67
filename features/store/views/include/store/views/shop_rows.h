#pragma once
// The rows of one pack category, three cards to a row: rows once made are kept and shown again
// rather than made anew, so a rebuild after the largest list makes nothing. Plain state; main
// thread.

#include <cstddef>
#include <vector>

namespace store::views {

inline constexpr int kCardsInRow = 3;

class ShopCategoryRows {
 public:
  // The row the card at `index` goes into, made (counted in RowsMade) or shown again.
  int AddCard(int index);
  // Every row hidden (kept); no cards.
  void Reset();
  int RowsMade() const { return static_cast<int>(shown_.size()); }
  bool IsRowShown(int row) const { return row >= 0 && row < RowsMade() && shown_[row]; }
  int RowsShown() const;
  // Cards in each shown row, in row order.
  std::vector<int> CardsPerRow() const;

 private:
  std::vector<bool> shown_;
  std::vector<int> cards_;
};

}  // namespace store::views
