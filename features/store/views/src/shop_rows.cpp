/*
 * Tracks which rows are shown and how many cards each holds, in two vectors that grow together and
 * never shrink.
 */
#include "store/views/shop_rows.h"

#include <algorithm>

namespace store::views {

int ShopCategoryRows::AddCard(int index) {
  const int row = std::max(0, index) / kCardsInRow;
  // Skipped rows are made hidden: index 7 on an empty list makes three rows and shows only row 2.
  while (RowsMade() <= row) {
    shown_.push_back(false);
    cards_.push_back(0);
  }
  shown_[row] = true;
  ++cards_[row];
  return row;
}

void ShopCategoryRows::Reset() {
  std::fill(shown_.begin(), shown_.end(), false);
  std::fill(cards_.begin(), cards_.end(), 0);
}

int ShopCategoryRows::RowsShown() const {
  return static_cast<int>(std::count(shown_.begin(), shown_.end(), true));
}

std::vector<int> ShopCategoryRows::CardsPerRow() const {
  std::vector<int> counts;
  for (int row = 0; row < RowsMade(); ++row) {
    if (shown_[row]) counts.push_back(cards_[row]);
  }
  return counts;
}

}  // namespace store::views
