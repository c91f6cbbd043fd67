#pragma once
// The profile popup as its presenter sees it: the player's name, level, experience bar,
// avatar and avatar frame (null: the default frame), and two blocks of statistics (quick
// games, tournaments), each games, wins and the win rate. Passive; the close press goes out
// through the delegate. Frame loop only.

#include <string>

#include "kit/avatar_frames/avatar_frame_view.h"

namespace lobby::views {

enum class StatisticsBlock { QuickGames, Tournaments };

struct ProfileTexts {
  std::string title;
  std::string quick_games;
  std::string tournaments;
  std::string games;
  std::string wins;
  std::string win_rate;
  std::string close;
};

// One block's figures as shown.
struct StatisticsTexts {
  std::string games;
  std::string wins;
  std::string win_rate;  // with its "%"
};

class IProfileViewDelegate {
 public:
  virtual ~IProfileViewDelegate() = default;
  // The close button or a press outside the card.
  virtual void OnClosePressed() = 0;
};

// SetAvatarFrame (of the frame view): a sprite shows the frame, null the default frame.
class IProfileView : public core::avatar_frames::IAvatarFrameView {
 public:
  // Null detaches the delegate.
  virtual void SetDelegate(IProfileViewDelegate* delegate) = 0;
  virtual void SetTexts(const ProfileTexts& texts) = 0;
  virtual void SetPlayerName(const std::string& name) = 0;
  // The whole level line as shown ("Level 12").
  virtual void SetLevelText(const std::string& text) = 0;
  // The bar (0 to 1), refilled from empty, and its text ("1.2K/2K").
  virtual void SetProgress(double fraction, const std::string& text) = 0;
  // The picture at the address (empty: the built-in square avatar); the name picks the
  // initials and colour shown until it comes.
  virtual void SetAvatar(const std::string& url, const std::string& name) = 0;
  virtual void SetStatistics(StatisticsBlock block, const StatisticsTexts& texts) = 0;
};

}  // namespace lobby::views
