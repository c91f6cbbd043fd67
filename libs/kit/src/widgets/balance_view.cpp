/*
 * Shows a balance, with an optional count to a new value and a separate flash of the amount gained
 * or lost. SetBalance and SetBalanceChange each own one sequence and stop only their own earlier
 * run. The lambdas refer to the texts object and not to the view, so that object must outlive both
 * sequences.
 */
#include "kit/widgets/balance_view.h"

#include <cstdlib>
#include <memory>

namespace kit {

BalanceView::BalanceView(engine::TweenManager& tweens, IBalanceTexts& texts, BalanceLook look)
    : tweens_(tweens), texts_(texts), look_(look) {}

BalanceView::~BalanceView() {
  count_.Kill();
  change_.Kill();
}

void BalanceView::SetBalance(int balance_new, bool animate) {
  count_.Kill();
  if (animate) {
    IBalanceTexts& texts = texts_;
    count_ = tweens_.CreateSequence();
    count_.AppendInterval(look_.top_up_delay);
    count_.Append(tweens_
                      .FromTo([&texts](int v) { texts.SetBalanceText(std::to_string(v)); },
                              current_value_, balance_new, look_.top_up_duration)
                      .SetEase(engine::Ease::OutSine));
  } else {
    texts_.SetBalanceText(std::to_string(balance_new));
  }
  // Set at once even when animated, so a call that interrupts a count starts from the earlier
  // target: if 1000 to 1500 is cut short, the next count begins at 1500.
  current_value_ = balance_new;
}

void BalanceView::SetBalanceChange(int add_value, int new_value) {
  change_.Kill();
  IBalanceTexts& texts = texts_;
  texts.SetTemporalColor(look_.alpha_color);
  // Widened first because the absolute value of the smallest int does not fit in an int.
  const std::string magnitude = std::to_string(std::abs(static_cast<long long>(add_value)));
  texts.SetTemporalText((add_value > 0 ? "+" : "-") + magnitude);
  texts.SetBalanceColor(look_.default_color);
  const auto balance_colour = [&texts] { return texts.BalanceColor(); };
  const auto set_balance_colour = [&texts](engine::Color c) { texts.SetBalanceColor(c); };
  const auto temp_colour = [&texts] { return texts.TemporalColor(); };
  const auto set_temp_colour = [&texts](engine::Color c) { texts.SetTemporalColor(c); };
  change_ = tweens_.CreateSequence();
  // The steps run one after another: the balance fades out and its text changes at the end of that
  // fade, then the amount fades in, waits and fades out, and last the balance returns.
  change_.Append(
      tweens_.To(balance_colour, set_balance_colour, look_.alpha_color, look_.fade_text)
          .SetEase(engine::Ease::InCubic)
          .OnComplete([&texts, new_value] { texts.SetBalanceText(std::to_string(new_value)); }));
  change_.Append(
      tweens_.To(temp_colour, set_temp_colour, look_.temp_text_default_color, look_.show_text)
          .SetEase(engine::Ease::OutQuad));
  change_.AppendInterval(look_.wait_till_hide_temp_text);
  change_.Append(tweens_.To(temp_colour, set_temp_colour, look_.alpha_color, look_.fade_text)
                     .SetEase(engine::Ease::InSine));
  change_.Append(
      tweens_.To(balance_colour, set_balance_colour, look_.default_color, look_.show_text)
          .SetEase(engine::Ease::OutCubic));
}

}  // namespace kit
