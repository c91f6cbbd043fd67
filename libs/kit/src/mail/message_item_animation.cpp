/*
 * Opens and closes a message card by tweening its minimum height and its arrow's vertical scale
 * side by side. Switch picks the direction from expanded_, which changes when an animation starts,
 * so a switch halfway through turns the card back. Both directions end in AnimateTo, which drops
 * the running pair of tweens first.
 */
#include "kit/mail/message_item_animation.h"

#include <utility>

#include "engine/tween/ease.h"

namespace kit::mail {

MessageItemAnimation::MessageItemAnimation(engine::TweenManager& tweens, IExpandableCard& card,
                                           MessageItemSettings settings)
    : tweens_(tweens), card_(card), settings_(settings) {}

MessageItemAnimation::~MessageItemAnimation() {
  KillTweens();
}

void MessageItemAnimation::Switch() {
  if (expanded_) {
    Collapse();
  } else {
    Expand();
  }
}

void MessageItemAnimation::Expand() {
  // Read before anything moves: the revealed text's height as it is now.
  const double height =
      card_.ContentHeight() + settings_.default_height + settings_.additional_space;
  expanded_ = true;
  AnimateTo(height, -1.0);
}

void MessageItemAnimation::Collapse() {
  expanded_ = false;
  AnimateTo(settings_.default_height, 1.0);
}

void MessageItemAnimation::KillTweens() {
  // The member is emptied before Kill runs, so no handle to a dead tween stays behind.
  if (expand_collapse_tween_.IsValid()) std::exchange(expand_collapse_tween_, {}).Kill();
  if (arrow_tween_.IsValid()) std::exchange(arrow_tween_, {}).Kill();
}

void MessageItemAnimation::AnimateTo(double height, double arrow_scale) {
  KillTweens();
  IExpandableCard* card = &card_;
  // Both tweens start from the card's present values, so a reversal does not jump: a card caught
  // at 180 on its way from 100 to 300 closes from 180 to 100, over the full duration.
  expand_collapse_tween_ = tweens_
                               .FromTo([card](double h) { card->SetMinimumHeight(h); },
                                       card_.MinimumHeight(), height, settings_.animation_duration)
                               .SetEase(engine::Ease::OutQuad);
  arrow_tween_ = tweens_
                     .FromTo([card](double s) { card->SetArrowScaleY(s); }, card_.ArrowScaleY(),
                             arrow_scale, settings_.animation_duration)
                     .SetEase(engine::Ease::OutQuad);
}

}  // namespace kit::mail
