/*
 * Translates a card's data into calls on its view and holds the card's current preview. SetupData
 * decides whether the extra animation is allowed, and TryShowAdditionalAnimation later needs both
 * that flag and an adopted preview.
 */
#include "kit/cards/unified_card.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace core::cards {

void UnifiedCardView::SetupData(const ICardFromPack& card) {
  const auto main = card.MainReward();
  // Only an emoji main reward has an animation to play; the flag is rewritten on each setup, so a
  // reused face doesn't keep the old card's answer.
  has_additional_animation_ = main && main->RewardType() == RewardType::Emoji;
  view_->SetNewCollectedShown(card.BecameCollected());
  const auto duplicate = card.RewardForDuplicate();
  SetAdditionalReward(duplicate.get());
  SetCounter(main ? main->Value() : 0);
}

void UnifiedCardView::SetAdditionalReward(const IReward* reward) {
  // A missing reward and one worth zero or less both hide the duplicate line, so "+0" never shows
  // there.
  if (reward == nullptr || reward->Value() <= 0) {
    view_->HideDuplicateReward();
    return;
  }
  view_->ShowDuplicateReward("+" + std::to_string(reward->Value()), reward->Name());
}

void UnifiedCardView::SetCounter(int value) {
  view_->SetCounterText("+" + std::to_string(value));
}

void UnifiedCardView::TryShowAdditionalAnimation() {
  if (!has_additional_animation_ || !preview_) return;
  // The emoji may not have arrived yet: then there is nothing to play.
  try {
    preview_->View().PlayEmojiOnce();
  } catch (const std::exception& error) {
    engine::Log::Channel("cards").Debug("No emoji to animate yet: {}", error.what());
  }
}

PreviewAbstract* UnifiedCardView::AdoptPreview(std::unique_ptr<PreviewAbstract> preview) {
  // Replaces the preview held before, so pointers returned by earlier calls must no longer be
  // used.
  preview_ = std::move(preview);
  return preview_.get();
}

}  // namespace core::cards
