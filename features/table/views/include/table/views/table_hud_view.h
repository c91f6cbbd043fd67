#pragma once
// The table's frame around the game: the top bar (variant and target score, with the
// scoreboard, settings and home buttons), the lost-connection banner, and which opponent
// seats are shown. Frame loop only.

#include <string>

namespace game::views {

class ITopBarViewDelegate {
 public:
  virtual ~ITopBarViewDelegate() = default;
  virtual void OnScoreboardClicked() = 0;
  virtual void OnSettingsClicked() = 0;
  virtual void OnHomeClicked() = 0;
};

class ITopBarView {
 public:
  virtual ~ITopBarView() = default;
  virtual void SetDelegate(ITopBarViewDelegate* delegate) = 0;
  // Already translated: "Mode: Fives".
  virtual void SetGameMode(const std::string& text) = 0;
  virtual void SetFinalScore(int score) = 0;
};

class IReconnectionView {
 public:
  virtual ~IReconnectionView() = default;
  // Slides the "connection lost" banner in with this text, its dots running.
  virtual void ShowDisconnected(const std::string& text) = 0;
  // Swaps it for this "connected" text for a moment, then hides both. Nothing while nothing is
  // shown.
  virtual void ChangeToReconnectedAndThenHide(const std::string& text) = 0;
};

class IOpponentSeatsView {
 public:
  virtual ~IOpponentSeatsView() = default;
  // Seats 0..count-1 shown, the others hidden.
  virtual void SetCount(int count) = 0;
};

}  // namespace game::views
