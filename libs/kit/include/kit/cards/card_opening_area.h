#pragma once
// The card area of an opening: the cards of this opening, the slot of each, the card now
// flying and the card views made so far. A card's turn starts with a pause, then its view is
// made by the cards provider and flown into its slot; the end of every flight (also one
// completed early) is reported. The openings give their own flight timings, slot rules and
// sounds. Frame loop only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/card_flight.h"
#include "kit/cards/card_slots.h"
#include "kit/cards/cards_provider.h"
#include "kit/sound/sound_player.h"

namespace core::cards {

// What the views draw of the area.
class ICardOpeningAreaView {
 public:
  virtual ~ICardOpeningAreaView() = default;
  // Hides every slot, shows those the plan takes and scales the slot area.
  virtual void ShowSlots(const CardSlotPlan& plan) = 0;
  // The way of a card into the slot, in the units of the flying cards.
  virtual CardFlightPath PathTo(const CardSlot& slot, const CardSlotPlan& plan) = 0;
  // Shows a face the provider made as a flying card (under the area's first parent).
  virtual std::unique_ptr<IFlyingCardView> Adopt(UnifiedCardView& face) = 0;
};

struct CardFlightSounds {
  Sounds started = Sounds::Card1;
  Sounds reached_show_place = Sounds::CardCompete;
  Sounds leaves_for_slot = Sounds::Card3;
};

struct CardOpeningAreaSettings {
  CardFlightTimings timings;
  CardSlotRules slots;
  CardFlightSounds sounds;
};

class CardOpeningArea {
 public:
  // Everything given outlives the area; `sounds` may be null (silent).
  CardOpeningArea(engine::TweenManager& tweens, ICardOpeningAreaView& view, CardsProvider& provider,
                  ISoundPlayer* sounds, CardOpeningAreaSettings settings = {});
  ~CardOpeningArea();
  CardOpeningArea(const CardOpeningArea&) = delete;
  CardOpeningArea& operator=(const CardOpeningArea&) = delete;

  // The cards of this opening, in dealing order.
  void AddCard(std::shared_ptr<ICardFromPack> card) { cards_.push_back(std::move(card)); }
  void ClearCards() { cards_.clear(); }
  std::size_t CardCount() const { return cards_.size(); }

  // Plans a slot for every card held, plus `extra` more for cards dealt after them (a pack's
  // extra card), and shows the slots.
  void SetupSlots(int extra = 0);
  const CardSlotPlan& Plan() const { return plan_; }

  // The turn of card `index`: after the pause its view is made and flown. An index without a
  // card, or a card the provider cannot make, ends its turn after the pause without a view.
  void Animate(int index);
  // The turn of a card the caller owns (the pack's extra card), in the slot after the held
  // cards: after the pause `before` runs, then the card flies like the others but plays no
  // additional animation. The card outlives its flight, or the caller resets the area first.
  void AnimateOwn(IFlyingCardView& card, std::function<void()> before = {});
  // Lands the flying card at once; nothing during a pause or between flights.
  void CompleteCurrent();
  // Stops any pause or flight (without reporting it) and destroys every card view made.
  void Reset();

  // Every end of a card's turn.
  engine::Observable<engine::Unit> OnCardShown() const { return shown_.AsObservable(); }
  bool IsFlying() const { return flight_.IsActive(); }
  std::size_t CardViewCount() const { return made_.size(); }

 private:
  struct Made {
    std::unique_ptr<UnifiedCardView> face;
    std::unique_ptr<IFlyingCardView> flying;
  };
  void StartFlight(int index);
  void Fly(IFlyingCardView& card, std::size_t index, std::function<void()> additional);
  void EnsurePlan(std::size_t index);
  void Play(Sounds sound) const;

  engine::TweenManager& tweens_;
  ICardOpeningAreaView& view_;
  CardsProvider& provider_;
  ISoundPlayer* sounds_;
  CardOpeningAreaSettings settings_;
  std::vector<std::shared_ptr<ICardFromPack>> cards_;
  CardSlotPlan plan_;
  int extra_slots_ = 0;
  std::vector<Made> made_;
  engine::Sequence pause_;
  engine::Sequence flight_;
  engine::Subject<engine::Unit> shown_;
};

}  // namespace core::cards
