#pragma once
// The reward cards opening as its presenter sees it: the cards of this opening, the card area
// that flies them one at a time into their slots, the counter of cards still to come, the
// bottom text and the one button of the screen. Passive: the presses and the end of each
// card's flight go out through the delegate. Main thread (the frame loop's).

#include <memory>
#include <string>

#include "kit/cards/card_from_pack.h"

namespace tournaments::views {

class ICardsOpeningDelegate {
 public:
  virtual ~ICardsOpeningDelegate() = default;
  virtual void OnButtonPressed() = 0;
  // A card has finished its flight (also one landed early).
  virtual void OnPrizeCardShown() = 0;
};

class ICardsOpeningView {
 public:
  virtual ~ICardsOpeningView() = default;
  virtual void SetDelegate(ICardsOpeningDelegate* delegate) = 0;
  virtual void AddPrize(std::shared_ptr<core::cards::ICardFromPack> card) = 0;
  // The cards forgotten and the card area emptied.
  virtual void ResetPrizes() = 0;
  // The slots of the cards held, the loader hidden, the counter shown.
  virtual void PrepareView() = 0;
  // Flies the card after a short pause; nothing for a negative index.
  virtual void AnimatePrizeCard(int index) = 0;
  virtual void SetCardsCounter(const std::string& text) = 0;
  // The bottom text shown and the counter hidden.
  virtual void SetEndState(const std::string& bottom_text) = 0;
  // Lands the flying card at once (nothing when none flies).
  virtual void SkipCurrentSequence() = 0;
  // The bottom text emptied and the card area emptied.
  virtual void ResetView() = 0;
  virtual void ShowLoader(bool shown) = 0;
};

}  // namespace tournaments::views
