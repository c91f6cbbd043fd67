#pragma once
// The collection screen's gift bar: the stars towards the shell mini game ("3/5") and a button
// that opens it, in its "play" look once the stars reach the total and its "more info" look
// before. The button stays tappable in both looks; while the mini game is prepared it shows a
// spinner and takes no taps. Main thread (the frame loop's).

#include <string>

namespace collections::views {

class IGiftBarViewDelegate {
 public:
  virtual ~IGiftBarViewDelegate() = default;
  virtual void OnGiftBarPressed() = 0;
};

class IGiftBarView {
 public:
  virtual ~IGiftBarView() = default;
  virtual void SetDelegate(IGiftBarViewDelegate* delegate) = 0;
  // "{current}/{total}", and the look: play when current >= total.
  virtual void SetStars(int current, int total) = 0;
  virtual void SetRequesting(bool requesting) = 0;
  virtual void SetRewardAddress(const std::string& address) = 0;
  virtual void SetVisible(bool visible) = 0;
};

}  // namespace collections::views
