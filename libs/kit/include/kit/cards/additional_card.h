#pragma once
// The extra card a player unlocks with a rewarded video: a locked cover with a pulsing
// watch-video button and a shine, and a flip that reveals the face. The screen that opens the
// pack drives its states. Frame loop only.

#include <cstdint>
#include <memory>

#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/cards_provider.h"
#include "kit/widgets/animated_button.h"

namespace core::cards {

// The parts the additional card moves, drawn by the views.
class IAdditionalCardView {
 public:
  virtual ~IAdditionalCardView() = default;
  virtual void SetContentScale(engine::Vec3 scale) = 0;  // the part that flips
  virtual engine::Vec3 ContentScale() const = 0;
  virtual void SetScalerScale(engine::Vec3 scale) = 0;  // the part that pulses
  virtual engine::Vec3 ScalerScale() const = 0;
  virtual void SetFaceShown(bool shown) = 0;
  virtual void SetLockedShown(bool shown) = 0;
  virtual void SetButtonShown(bool shown) = 0;
  // The shine sweep: from its start, or stopped and reset.
  virtual void PlayShine() = 0;
  virtual void StopShine() = 0;
};

struct AdditionalCardTimings {
  engine::Seconds swipe_half_time{0.15};
  engine::Seconds wait_time_after_swipe{0.2};
  engine::Seconds bounce_interval{0.5};
  engine::Seconds bounce_duration{0.5};
  engine::Easing bounce_curve = engine::Ease::InOutSine;
};

class AdditionalCardView {
 public:
  enum class State : std::int32_t { WaitForInput = 0, WaitForResult = 1, Complete = 2 };

  // Everything given outlives the card.
  AdditionalCardView(engine::TweenManager& tweens, IAdditionalCardView& view, UnifiedCardView& face,
                     kit::RequestAnimatedButton& button, CardsProvider& provider,
                     AdditionalCardTimings timings = {});
  ~AdditionalCardView();
  AdditionalCardView(const AdditionalCardView&) = delete;
  AdditionalCardView& operator=(const AdditionalCardView&) = delete;

  // The watch-video button's presses (the views report them here).
  engine::Observable<engine::Unit> OnClick() const { return clicks_.AsObservable(); }
  void Click() { clicks_.OnNext(engine::Unit{}); }

  // Destroys the previous preview; a present card fills the face.
  void SetupCard(const ICardFromPack* card);
  // Locked again: preview destroyed, content at scale 1, face hidden, cover shown.
  void ResetView();
  // Any other value changes nothing.
  void SetState(State state);
  // The flip; it starts on its own, the caller awaits its completion.
  engine::Sequence GetSwipeCardSequence();
  void TryShowAdditionalAnimation() { face_.TryShowAdditionalAnimation(); }
  bool IsPulsing() const { return pulse_.IsActive(); }

 private:
  void ButtonScaleAnimation(bool play);

  engine::TweenManager& tweens_;
  IAdditionalCardView& view_;
  UnifiedCardView& face_;
  kit::RequestAnimatedButton& button_;
  CardsProvider& provider_;
  AdditionalCardTimings timings_;
  engine::Subject<engine::Unit> clicks_;
  engine::Sequence pulse_;
  engine::Sequence swipe_;
};

}  // namespace core::cards
