#pragma once
// One standing tile shown from a skin, as the collection screens show a bone set: the face
// image and seven pip images per half, set by the kit's BoneSetter. Main thread.

#include <QWidget>
#include <array>
#include <memory>

#include "kit/bones/bone_setter.h"

namespace kit::ui {

class BoneSetterView final : public QWidget {
 public:
  explicit BoneSetterView(QWidget* parent = nullptr);

  void SetupBone(std::shared_ptr<bones::IBoneViewResources> resources, int value_upper,
                 int value_lower);
  void UpdateValues(int value_upper, int value_lower);
  void SetBoneResources(std::shared_ptr<bones::IBoneViewResources> resources);

  // An image of the tile: what the setter set on it.
  struct Image final : bones::IBoneImage {
    void SetSprite(bones::BoneSpritePtr value) override { sprite = std::move(value); }
    void SetShown(bool value) override { shown = value; }
    bones::BoneSpritePtr sprite;
    bool shown = false;
  };
  const Image& Face() const { return face_; }
  const std::array<Image, 7>& UpperDots() const { return upper_; }
  const std::array<Image, 7>& LowerDots() const { return lower_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static bones::PipImages Pointers(std::array<Image, 7>& images);

  Image face_;
  std::array<Image, 7> upper_{};
  std::array<Image, 7> lower_{};
  bones::BoneSetter setter_;
};

}  // namespace kit::ui
