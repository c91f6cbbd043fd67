#pragma once
// The reward cards opening ("Empty_Opening"): its state, the cards of the claim now shown and
// the position of the card now flying or last shown (-1 before the first). Commands write
// through ICardsOpening, the presenter reads ICardsOpeningReactive. Frame loop only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "kit/cards/card_from_pack.h"

namespace tournaments::opening {

enum class CardsOpeningState : std::int32_t { Start = 0, ShowingPrizes = 1, End = 2 };

using Card = std::shared_ptr<core::cards::ICardFromPack>;

class ICardsOpening {
 public:
  virtual ~ICardsOpening() = default;
  virtual CardsOpeningState OpeningState() const = 0;
  virtual void SetOpeningState(CardsOpeningState state) = 0;
  virtual engine::ReactiveCollection<Card>& Prizes() = 0;
  virtual int CurrentPrizeIndex() const = 0;
  virtual void SetCurrentPrizeIndex(int index) = 0;
};

class ICardsOpeningReactive {
 public:
  virtual ~ICardsOpeningReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<CardsOpeningState>& OpeningStateReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveCollection<Card>& PrizesReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& CurrentPrizeIndexReactive() const = 0;
};

class CardsOpening final : public ICardsOpening, public ICardsOpeningReactive {
 public:
  using Interfaces = std::tuple<ICardsOpening, ICardsOpeningReactive>;

  CardsOpeningState OpeningState() const override { return state_.Get(); }
  void SetOpeningState(CardsOpeningState state) override { state_.Set(state); }
  engine::ReactiveCollection<Card>& Prizes() override { return prizes_; }
  int CurrentPrizeIndex() const override { return index_.Get(); }
  void SetCurrentPrizeIndex(int index) override { index_.Set(index); }

  const engine::IReadOnlyReactiveProperty<CardsOpeningState>& OpeningStateReactive()
      const override {
    return state_;
  }
  const engine::IReadOnlyReactiveCollection<Card>& PrizesReactive() const override {
    return prizes_;
  }
  const engine::IReadOnlyReactiveProperty<int>& CurrentPrizeIndexReactive() const override {
    return index_;
  }

 private:
  engine::ReactiveProperty<CardsOpeningState> state_{CardsOpeningState::Start};
  engine::ReactiveCollection<Card> prizes_;
  engine::ReactiveProperty<int> index_{-1};
};

// The opening's own signals, declared on its container.
struct NextPrizeCardSignal {};
struct CloseChestOpeningSignal {};

}  // namespace tournaments::opening
