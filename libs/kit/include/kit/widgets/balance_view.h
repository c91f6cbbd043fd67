#pragma once
// BalanceView: a currency amount that counts up or down to a new value, or shows the change
// ("+150", "-50") beside it for a moment. Frame loop.
//
// Every SetBalance kills a count still running and sets the current value at once, so the
// amount never ends on an older target than the last one asked for.

#include <string>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_values.h"

namespace kit {

// The two texts of the view: the amount and the change shown beside it.
class IBalanceTexts {
 public:
  virtual ~IBalanceTexts() = default;
  virtual void SetBalanceText(const std::string& text) = 0;
  virtual void SetBalanceColor(engine::Color color) = 0;
  virtual engine::Color BalanceColor() const = 0;
  virtual void SetTemporalText(const std::string& text) = 0;
  virtual void SetTemporalColor(engine::Color color) = 0;
  virtual engine::Color TemporalColor() const = 0;
};

struct BalanceLook {
  engine::Color default_color{1, 1, 1, 1};
  engine::Color temp_text_default_color{1, 1, 1, 1};
  engine::Color alpha_color{1, 1, 1, 0};  // the transparent one
  engine::Seconds top_up_delay{0.2};
  engine::Seconds top_up_duration{1.0};
  engine::Seconds fade_text{0.4};
  engine::Seconds show_text{0.4};
  engine::Seconds wait_till_hide_temp_text{2.0};
};

class BalanceView {
 public:
  // The texts and the tween manager outlive the view.
  BalanceView(engine::TweenManager& tweens, IBalanceTexts& texts, BalanceLook look = {});
  ~BalanceView();
  BalanceView(const BalanceView&) = delete;
  BalanceView& operator=(const BalanceView&) = delete;

  // Animated: after the delay, counts from the current value to the new one; else shows it at
  // once. The current value is the new one at once either way.
  void SetBalance(int balance_new, bool animate);
  // Shows the change beside the amount, fades the amount to `new_value` and the change away.
  // The current value stays as it is.
  void SetBalanceChange(int add_value, int new_value);
  int CurrentValue() const { return current_value_; }

 private:
  engine::TweenManager& tweens_;
  IBalanceTexts& texts_;
  BalanceLook look_;
  int current_value_ = 0;
  engine::Sequence count_;
  engine::Sequence change_;
};

}  // namespace kit
