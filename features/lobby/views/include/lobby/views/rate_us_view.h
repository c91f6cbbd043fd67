#pragma once
// The rate-us popup as its presenter sees it: a question, three faces (disappointed, average,
// excellent) of which the chosen one is lit, and, once a face is chosen, a call to action over
// the send (or rate) button, small for a mail, large for the store. Passive; presses go out
// through one delegate. Frame loop only.

#include <string>

namespace lobby::views {

enum class RateFace { Disappointed, Average, Excellent };

struct RateUsTexts {
  std::string title;
  std::string close;
};

struct RateUsViewState {
  bool chosen = false;
  RateFace face = RateFace::Disappointed;  // when chosen
  std::string call_to_action;
  std::string button_text;
  bool large_button = false;
};

class IRateUsViewDelegate {
 public:
  virtual ~IRateUsViewDelegate() = default;
  virtual void OnFacePressed(RateFace face) = 0;
  virtual void OnSendPressed() = 0;
  // The close button or a press outside the card.
  virtual void OnClosePressed() = 0;
};

class IRateUsView {
 public:
  virtual ~IRateUsView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(IRateUsViewDelegate* delegate) = 0;
  virtual void SetTexts(const RateUsTexts& texts) = 0;
  virtual void Show(const RateUsViewState& state) = 0;
};

}  // namespace lobby::views
