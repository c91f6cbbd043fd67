#pragma once
// The two bar models of "Lobby_Bars": each holds the reactive layout type of its bar (Main at
// first); the bottom bar also the highlighted button (Home at first). Features switch them by
// firing the bar signals. Frame loop only.

#include <tuple>

#include "core/feature_signals/bar_signals.h"
#include "engine/reactive/reactive_property.h"

namespace lobby {

class IBar {
 public:
  virtual ~IBar() = default;
  virtual void SetType(core::BarType type) = 0;
  virtual const engine::IReadOnlyReactiveProperty<core::BarType>& TypeReactive() const = 0;
};

class Bar : public IBar {
 public:
  void SetType(core::BarType type) override { type_.Set(type); }
  const engine::IReadOnlyReactiveProperty<core::BarType>& TypeReactive() const override {
    return type_;
  }

 private:
  engine::ReactiveProperty<core::BarType> type_{core::BarType::Main};
};

class TopBar final : public Bar {
 public:
  using Interfaces = std::tuple<IBar>;
};

class IBottomBar : public virtual IBar {
 public:
  using Button = core::SetBottomBarButtonSignal::BottomBarButton;
  virtual void SetActiveButton(Button button) = 0;
  virtual const engine::IReadOnlyReactiveProperty<Button>& ActiveButtonReactive() const = 0;
};

class BottomBar final : public IBottomBar {
 public:
  // Only the bottom bar's own interface: IBar is the top bar's in the bars' container.
  using Interfaces = std::tuple<IBottomBar>;
  void SetType(core::BarType type) override { type_.Set(type); }
  const engine::IReadOnlyReactiveProperty<core::BarType>& TypeReactive() const override {
    return type_;
  }
  void SetActiveButton(Button button) override { button_.Set(button); }
  const engine::IReadOnlyReactiveProperty<Button>& ActiveButtonReactive() const override {
    return button_;
  }

 private:
  engine::ReactiveProperty<core::BarType> type_{core::BarType::Main};
  engine::ReactiveProperty<Button> button_{Button::Home};
};

}  // namespace lobby
