#pragma once
// One final-score option of the selected mode: its place in the list, the points played to,
// and whether it is the chosen one. Frame loop only.

#include "engine/reactive/reactive_property.h"

namespace matchmaking {

class IFinalScore {
 public:
  virtual ~IFinalScore() = default;
  virtual int Value() const = 0;
  virtual void SetValue(int value) = 0;
  virtual bool IsSelected() const = 0;
  virtual void SetIsSelected(bool selected) = 0;
};

class FinalScore final : public IFinalScore {
 public:
  FinalScore(int index, int value, bool selected)
      : is_selected_reactive_(selected), index_(index), value_(value) {}

  int Index() const { return index_; }
  int Value() const override { return value_; }
  void SetValue(int value) override { value_ = value; }
  bool IsSelected() const override { return is_selected_reactive_.Get(); }
  void SetIsSelected(bool selected) override { is_selected_reactive_.Set(selected); }
  const engine::IReadOnlyReactiveProperty<bool>& IsSelectedReactive() const {
    return is_selected_reactive_;
  }

 private:
  engine::ReactiveProperty<bool> is_selected_reactive_;
  int index_;
  int value_;
};

}  // namespace matchmaking
