#pragma once
// What the pointer hint's presenter asks of its view. Frame loop only.

#include <string>

namespace core::pointer_hint {

class IPointerHelperView {
 public:
  virtual ~IPointerHelperView() = default;
  // Plays one tap: the finger moves in and fades in, two rings spread, the finger fades out.
  // A tap that is still playing is stopped and replaced.
  virtual void AnimateClick() = 0;
  // Stops the tap and makes the finger and both rings transparent.
  virtual void ResetPointer() = 0;
  // The finger back at its start, at full size; the rings at size zero.
  virtual void ResetPositionsandScale() = 0;
  // Moves the hint onto the active object with that tag; nothing when there is none.
  virtual void SetPositionByTag(const std::string& tag) = 0;
};

}  // namespace core::pointer_hint
