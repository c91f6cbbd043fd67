#pragma once
// The rate-us popup's model: whether the server asks for the popup, and the rating chosen.
// Frame loop.

#include <cstdint>
#include <tuple>

#include "engine/reactive/reactive_property.h"

namespace lobby {

enum class RateUsState : std::int32_t { None = 0, Disappointed = 1, Average = 2, Excellent = 3 };

class IRateUsModel {
 public:
  virtual ~IRateUsModel() = default;
  virtual RateUsState State() const = 0;
  virtual void SetState(RateUsState state) = 0;
  // The server asks for the popup (set from every player-info event).
  virtual bool NeedToShow() const = 0;
  virtual void SetNeedToShow(bool value) = 0;
};

class IReactiveRateUsModel {
 public:
  virtual ~IReactiveRateUsModel() = default;
  virtual const engine::IReadOnlyReactiveProperty<RateUsState>& StateReactive() const = 0;
};

class RateUsModel final : public IRateUsModel, public IReactiveRateUsModel {
 public:
  using Interfaces = std::tuple<IRateUsModel, IReactiveRateUsModel>;

  RateUsState State() const override { return state_.Get(); }
  void SetState(RateUsState state) override { state_.Set(state); }
  bool NeedToShow() const override { return need_to_show_; }
  void SetNeedToShow(bool value) override { need_to_show_ = value; }
  const engine::IReadOnlyReactiveProperty<RateUsState>& StateReactive() const override {
    return state_;
  }

 private:
  engine::ReactiveProperty<RateUsState> state_{RateUsState::None};
  bool need_to_show_ = false;
};

}  // namespace lobby
