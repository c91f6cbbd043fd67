#pragma once
// An avatar frame drawn around the avatar that sits inside this widget: our frames are a ring
// in two colours with ornaments (gems, leaves, spikes or stars). The frame image is shown
// exactly when a sprite is given. Main thread.

#include <QWidget>
#include <memory>

#include "kit/avatar_frames/avatar_frame_view.h"

namespace kit::ui {

class AvatarFrameImage;

class AvatarFrameView final : public QWidget, public core::avatar_frames::IAvatarFrameView {
 public:
  explicit AvatarFrameView(QWidget* parent = nullptr);
  void SetAvatarFrame(std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> frame) override;
  // The frame image: hidden while no sprite is set.
  QWidget& FrameImage() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  AvatarFrameImage* image_;
};

}  // namespace kit::ui
