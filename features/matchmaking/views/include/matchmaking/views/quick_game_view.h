#pragma once
// The pregame screen as a passive view: mode tiles with the kozel panel, the player-count
// options, the final-score drop-down, the play button of a game with friends; the bet cards
// are their own view (bet_items_view.h). Presses go out through the delegate. Frame loop only.

#include <string>
#include <vector>

#include "matchmaking/views/request_button_state.h"

namespace matchmaking::views {

enum class GameModeTile { Draw, Block, AllFive, Kozel };

struct PlayersCountOptionViewData {
  bool shown = true;
  bool enabled = false;  // decoration shown and button clickable

  friend bool operator==(const PlayersCountOptionViewData&,
                         const PlayersCountOptionViewData&) = default;
};

// Option 0 is two players, option 1 four players.
struct PlayersCountViewData {
  PlayersCountOptionViewData two;
  PlayersCountOptionViewData four;

  friend bool operator==(const PlayersCountViewData&, const PlayersCountViewData&) = default;
};

struct FinalScoreOptionViewData {
  int index = 0;
  int value = 0;

  friend bool operator==(const FinalScoreOptionViewData&,
                         const FinalScoreOptionViewData&) = default;
};

// The screen's fixed texts in the player's language (the kozel tile's comes with
// SetKozelTileText, as it changes).
struct QuickGameTextsViewData {
  std::string title;
  std::string draw;
  std::string block;
  std::string muggins;
  std::string two_players;
  std::string four_players;
  std::string kozel_each;
  std::string kozel_partners;
  std::string play_vs_friends;

  friend bool operator==(const QuickGameTextsViewData&, const QuickGameTextsViewData&) = default;
};

class IQuickGameViewDelegate {
 public:
  virtual ~IQuickGameViewDelegate() = default;
  virtual void OnModeTilePressed(GameModeTile tile) = 0;
  virtual void OnPlayersCountPressed(int count) = 0;
  virtual void OnFinalScoreHeaderPressed() = 0;
  virtual void OnFinalScoreOptionPressed(int index) = 0;
  // Choice 0: four players each for himself; choice 1: partners.
  virtual void OnKozelChoicePressed(int choice) = 0;
  virtual void OnKozelSettingsPressed() = 0;
  virtual void OnBackPressed() = 0;
  virtual void OnPlayVsFriendsPressed() = 0;
};

class IQuickGameView {
 public:
  virtual ~IQuickGameView() = default;
  virtual void SetDelegate(IQuickGameViewDelegate* delegate) = 0;
  virtual void SetTexts(const QuickGameTextsViewData& texts) = 0;

  // Mode tiles.
  virtual void SetModeActive(GameModeTile tile, bool active) = 0;
  virtual void SetKozelTileText(const std::string& text) = 0;
  // Kozel panel: open or close (animated or at once); marks the chosen choice; the settings
  // button that opens it; the touch catcher behind it.
  virtual void ShowKozelPanel(bool show, bool animate) = 0;
  virtual void SetKozelChoice(int choice) = 0;
  virtual void SetKozelSettingsButtonVisible(bool visible) = 0;
  virtual void SetKozelTouchCatcherActive(bool active) = 0;

  virtual void SetPlayersCountOptions(const PlayersCountViewData& data) = 0;

  // The play button of a game with friends.
  virtual void SetPlayVsFriendsVisible(bool visible) = 0;
  virtual void SetPlayVsFriendsState(RequestButtonState state) = 0;
  // Whether the set-up controls take touches.
  virtual void SetSetupInteractive(bool interactive) = 0;

  // Final-score drop-down: the options in list order, the list opened or closed (animated by
  // the view, options not clickable while it moves), and the header's text.
  virtual void SetFinalScoreOptions(const std::vector<FinalScoreOptionViewData>& options) = 0;
  virtual void ShowFinalScoreList() = 0;
  virtual void HideFinalScoreList() = 0;
  virtual void SetFinalScoreHeader(const std::string& text) = 0;
};

}  // namespace matchmaking::views
