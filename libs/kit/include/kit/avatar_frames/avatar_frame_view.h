#pragma once
// An avatar frame's sprite (plain data the views draw) and what FramePresenter asks of a frame
// view. Passive. Frame loop only.

#include <cstdint>
#include <memory>
#include <string>

namespace core::avatar_frames {

// How one of our frames is drawn: a ring in two colours with ornaments around it.
struct AvatarFrameSprite {
  enum class Ornament { Gems, Leaves, Spikes, Stars };
  std::string name;
  std::uint32_t ring = 0;    // 0xRRGGBB
  std::uint32_t accent = 0;  // 0xRRGGBB
  Ornament ornament = Ornament::Gems;
  int ornaments = 8;  // how many, evenly around the ring
};

class IAvatarFrameView {
 public:
  virtual ~IAvatarFrameView() = default;
  // Shows the frame; null hides it.
  virtual void SetAvatarFrame(std::shared_ptr<const AvatarFrameSprite> frame) = 0;
};

}  // namespace core::avatar_frames
