/*
 * Drives an extra card that starts locked and is flipped open. SetState matches the shine, the
 * button and its pulse to the stage of the request, while GetSwipeCardSequence builds the flip
 * that swaps the locked side for the face. Both animations write to view_ through references, so
 * pulse_ and swipe_ are kept as members and killed in the destructor.
 */
#include "kit/cards/additional_card.h"

#include <algorithm>

namespace core::cards {

AdditionalCardView::AdditionalCardView(engine::TweenManager& tweens, IAdditionalCardView& view,
                                       UnifiedCardView& face, kit::RequestAnimatedButton& button,
                                       CardsProvider& provider, AdditionalCardTimings timings)
    : tweens_(tweens),
      view_(view),
      face_(face),
      button_(button),
      provider_(provider),
      timings_(std::move(timings)) {}

AdditionalCardView::~AdditionalCardView() {
  pulse_.Kill();
  swipe_.Kill();
}

// A null card just clears the old preview and leaves the face without a new one.
void AdditionalCardView::SetupCard(const ICardFromPack* card) {
  face_.DestroyPreview();
  if (card != nullptr) provider_.SetupCard(face_, *card);
}

void AdditionalCardView::ResetView() {
  face_.DestroyPreview();
  view_.SetContentScale({1, 1, 1});
  view_.SetFaceShown(false);
  view_.SetLockedShown(true);
}

void AdditionalCardView::SetState(State state) {
  using Button = kit::RequestAnimatedButton::ButtonStates;
  switch (state) {
    case State::WaitForInput:
      view_.PlayShine();
      button_.SetState(Button::Idle);
      view_.SetButtonShown(true);
      ButtonScaleAnimation(true);
      break;
    case State::WaitForResult:
      view_.StopShine();
      button_.SetState(Button::Requesting);
      view_.SetButtonShown(true);
      ButtonScaleAnimation(false);
      break;
    case State::Complete:
      view_.StopShine();
      button_.SetState(Button::Idle);
      view_.SetButtonShown(false);
      ButtonScaleAnimation(false);
      break;
  }
}

// The old loop is killed and the scale put back to 1 first, so stopping never leaves the button
// half grown and starting twice never leaves two loops running.
void AdditionalCardView::ButtonScaleAnimation(bool play) {
  pulse_.Kill();
  pulse_ = {};
  view_.SetScalerScale({1, 1, 1});
  if (!play) return;
  IAdditionalCardView& view = view_;
  auto grow = tweens_.To([&view] { return view.ScalerScale(); },
                         [&view](engine::Vec3 s) { view.SetScalerScale(s); },
                         engine::Vec3{1.2f, 1.2f, 1.0f}, timings_.bounce_duration);
  grow.SetEase(timings_.bounce_curve);
  // Restart loops rewind the grow to scale 1 before each pass.
  pulse_ = tweens_.CreateSequence();
  // One pass rests for the interval, then grows to 1.2. It repeats until killed here or in the
  // destructor.
  pulse_.AppendInterval(timings_.bounce_interval)
      .Append(grow)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

engine::Sequence AdditionalCardView::GetSwipeCardSequence() {
  view_.StopShine();
  IAdditionalCardView& view = view_;
  const engine::Seconds half = timings_.swipe_half_time;
  auto x_scale = [&view] { return view.ContentScale().x; };
  // Only x is replaced, so the flip keeps the current height and depth.
  auto set_x = [&view](float x) {
    engine::Vec3 s = view.ContentScale();
    s.x = x;
    view.SetContentScale(s);
  };
  auto fold = tweens_.To(x_scale, set_x, 0.0f, half);
  auto unfold = tweens_.To(x_scale, set_x, 1.0f, half);
  swipe_ = tweens_.CreateSequence();
  // With a half time of 0.2 s the card folds until 0.2 and unfolds until 0.4. The sides swap at
  // 0.2, when the width is zero and the change cannot be seen.
  swipe_.Insert(engine::Seconds(0), fold).Insert(half, unfold).InsertCallback(half, [&view] {
    view.SetLockedShown(false);
    view.SetFaceShown(true);
  });
  // An empty pause after the flip when the wait outlasts its second half.
  const engine::Seconds rest = half + timings_.wait_time_after_swipe - half * 2;
  // The sum reduces to the wait minus one half: a half of 0.2 s and a wait of 0.5 s add 0.3 s,
  // ending at 0.7. A wait shorter than the half adds nothing.
  if (rest.count() > 0) swipe_.AppendInterval(rest);
  return swipe_;
}

}  // namespace core::cards
