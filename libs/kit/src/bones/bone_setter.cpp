/*
 * Shows two values on a bone by lighting dots in its upper and lower halves, and dresses the face
 * and dots in sprites from a resources object. SetupBone stores the resources and hands over to
 * UpdateBoneView, which can be called again when the values change. Sprites are applied only when
 * resources exist, while the pips are set in either case.
 */
#include "kit/bones/bone_setter.h"

#include "kit/bones/pip_layout.h"

namespace kit::bones {

void BoneDotsSetter::SetValues(int value1, int value2) {
  SetValues(upper_dots_, value1);
  SetValues(lower_dots_, value2);
}

// Hides the whole half before lighting the places PipLit picks, so nothing stays lit from the
// previous value.
void BoneDotsSetter::SetValues(const PipImages& dots, int value) {
  for (IBoneImage* dot : dots) {
    if (dot != nullptr) dot->SetShown(false);
  }
  for (int place = 0; place < kPipPlaces; ++place) {
    IBoneImage* dot = dots[static_cast<std::size_t>(place)];
    if (dot != nullptr && PipLit(value, place)) dot->SetShown(true);
  }
}

void BoneSetter::SetupBone(std::shared_ptr<IBoneViewResources> resources, int value_upper,
                           int value_lower) {
  resources_ = std::move(resources);
  UpdateBoneView(value_upper, value_lower);
}

void BoneSetter::UpdateBoneView(int value_upper, int value_lower) {
  // A view set up before its skin arrived still shows the right pips.
  if (resources_ != nullptr) {
    bone_face_.SetSprite(resources_->GetFrontVertical());
    const BoneSpritePtr upper = resources_->GetDotForValue(value_upper);
    const BoneSpritePtr lower = resources_->GetDotForValue(value_lower);
    for (IBoneImage* dot : dots_.UpperDots()) {
      if (dot != nullptr) dot->SetSprite(upper);
    }
    for (IBoneImage* dot : dots_.LowerDots()) {
      if (dot != nullptr) dot->SetSprite(lower);
    }
  }
  dots_.SetValues(value_upper, value_lower);
}

}  // namespace kit::bones
