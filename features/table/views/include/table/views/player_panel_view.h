#pragma once
// A seat's panel around the desk: name, avatar (or the lost-connection and left pictures),
// frame, running total, whether it is this seat's turn, and the turn timer (a bar and the
// whole seconds left, rounded up). The flying star that carries a score increment to a panel
// is one view for the whole table. The presenter owns the timing; the views only draw what
// they are told. Frame loop only.

#include <string>

#include "table/views/table_point.h"

namespace game::views {

enum class AvatarState { Picture, Disconnected, LeftRoom };

struct TimerFace {
  bool visible = false;  // the number and the bar show only while time is left
  int seconds = 0;       // whole seconds left, rounded up
  float fraction = 0;    // of the turn's time left, 1 to 0: the bar's width
  bool warning = false;  // the last three seconds
  friend bool operator==(const TimerFace&, const TimerFace&) = default;
};

class IPlayerPanelView {
 public:
  virtual ~IPlayerPanelView() = default;
  virtual void SetUsername(const std::string& name) = 0;
  // An empty address shows the built-in square avatar.
  virtual void SetAvatar(const std::string& url) = 0;
  virtual void SetAvatarState(AvatarState state) = 0;
  // Empty hides the frame.
  virtual void SetFrame(const std::string& name) = 0;
  // The active seat's panel grows and shows its timer.
  virtual void SetActive(bool active) = 0;
  // Shows the total at once, ending a running count.
  virtual void SetScore(int score) = 0;
  // Counts the shown total up to `target` over `duration` seconds, starting after `delay`.
  virtual void CountScoreTo(int target, float delay, float duration) = 0;
  virtual void ShowTimer(const TimerFace& face) = 0;
  virtual void PlayTimerAlert() = 0;
  virtual void StopTimerAlert() = 0;
  // Where the star flies to: the panel's score, in table coordinates.
  virtual TablePoint ScoreAnchor() const = 0;
};

class IScoreStarView {
 public:
  virtual ~IScoreStarView() = default;
  // Shows the increment on the star, spins it in the middle and flies it to `to`; restarts a
  // star still in flight. Returns the whole animation's length in seconds.
  virtual float AnimateIncrement(int increment, TablePoint to) = 0;
};

}  // namespace game::views
