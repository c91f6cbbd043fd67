#pragma once
// The card face: a rarity- and theme-dependent background, the item's preview, the amount
// ("+N"), a marker for a newly collected item and a duplicate-reward badge. Frame loop only.

#include <memory>
#include <string>

#include "core/records/reward.h"
#include "kit/cards/card_from_pack.h"
#include "kit/cards/card_previews.h"

namespace core::cards {

// The face's parts, drawn by the views.
class ICardFaceView {
 public:
  virtual ~ICardFaceView() = default;
  virtual void SetBackground(const std::string& sprite_address) = 0;
  virtual void SetNewCollectedShown(bool shown) = 0;
  virtual void SetCounterText(const std::string& text) = 0;
  // The duplicate badge: hidden, or shown with its text and its picture's asset address.
  virtual void HideDuplicateReward() = 0;
  virtual void ShowDuplicateReward(const std::string& text, const std::string& sprite_address) = 0;
  // A new, empty preview view under the face's preview parent.
  virtual std::unique_ptr<ICardPreviewView> MakePreviewView() = 0;
};

class UnifiedCardView {
 public:
  explicit UnifiedCardView(std::unique_ptr<ICardFaceView> view) : view_(std::move(view)) {}

  void SetupData(const ICardFromPack& card);
  void SetupCardBackground(const std::string& sprite_address) {
    view_->SetBackground(sprite_address);
  }
  // Absent, or a value of 0 or less: the badge is hidden.
  void SetAdditionalReward(const IReward* reward);
  void SetCounter(int value);
  void IsCollected(bool collected) { view_->SetNewCollectedShown(collected); }
  // Plays an emoji card's emoji once; does nothing on other cards or before the emoji came.
  void TryShowAdditionalAnimation();

  // The face owns its preview: a new one replaces (destroys) the previous one.
  PreviewAbstract* AdoptPreview(std::unique_ptr<PreviewAbstract> preview);
  void DestroyPreview() { preview_.reset(); }
  PreviewAbstract* Preview() const { return preview_.get(); }
  bool HasAdditionalAnimation() const { return has_additional_animation_; }
  ICardFaceView& View() const { return *view_; }

 private:
  std::unique_ptr<ICardFaceView> view_;
  std::unique_ptr<PreviewAbstract> preview_;
  bool has_additional_animation_ = false;
};

}  // namespace core::cards
