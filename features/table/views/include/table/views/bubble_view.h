#pragma once
// A seat's speech bubble: a chat phrase, a sticker, or the "pass" notice. Frame loop only.

#include <string>

namespace game::views {

class IBubbleView {
 public:
  virtual ~IBubbleView() = default;
  // Pops the text up for `visible_seconds` (plus the pop in and out); replaces what is shown.
  virtual void ShowText(const std::string& text, float visible_seconds) = 0;
  // The pass notice with its sound; returns how long the bubble stays, pop in and out included.
  virtual float ShowPass(const std::string& text) = 0;
  // A sticker by its asset address; one that cannot be shown leaves the bubble empty.
  virtual void ShowSticker(const std::string& address) = 0;
};

}  // namespace game::views
