#pragma once
// The results screen as its presenter sees it: the header of the result, one row per player,
// the rematch states, the cashback coins and the buttons that lead on. Passive: show, update
// and toggle verbs taking plain view data; the player's presses go out through one delegate.
// Main thread (the frame loop's).

#include <cstdint>
#include <string>
#include <vector>

namespace results::views {

enum class NewGameButton : std::int32_t { NewGame = 0, RematchVsFriend = 1, MoveToTournaments = 2 };

enum class RematchMessage : std::int32_t {
  RematchDeclined = 0,  // an opponent has left the room
  WaitingForOthers = 1,
  WaitingForLocalPlayer = 2,
  Hidden = 3,
};

// The header icon; None for a result the screen has no icon for.
enum class ResultIcon : std::int32_t { Win = 0, Lost = 1, Draw = 2, None = 3 };

// The sound played with the entry animation (the sound player's numbers).
enum class ResultSound : std::int32_t { GameWin = 25, GameLose = 26 };

struct GameOverHeader {
  ResultIcon icon = ResultIcon::None;
  int ribbon = 2;    // 0 win, 1 lost, 2 draw
  std::string text;  // translated
  ResultSound sound = ResultSound::GameLose;
};

// Which of the three new-game buttons show, and the stake the play-again button names.
struct NewGameButtons {
  NewGameButton chosen = NewGameButton::NewGame;
  bool play_again = false;
  bool rematch = false;
  bool tournament = false;
  bool root = false;  // at least one of the three
  int bet = 0;
};

enum class RematchState : std::int32_t { Ready = 0, Declined = 1, Hidden = 2 };
enum class RematchBackground : std::int32_t { Red = 0, Purple = 1, Grey = 2 };

struct TournamentScore {
  bool shown = false;
  int style = 0;         // 0 for a boost of 1 or less, 1 for 2, 2 for 3 and more
  std::string modifier;  // "x3"
  std::string result;    // the final score
};

// One row. Indices pick the row's styles: the background 0 for the winner, 2 for the local
// player otherwise, 1 for the others; sub-backgrounds and the sign 0 for the winner, else 1.
struct PlayerRow {
  std::string name;
  bool is_local = false;
  int place = 0;
  std::string place_text;
  std::string score;
  // The picture's address and frame; until the image loader lands the view draws the name's
  // initials on a colour.
  std::string avatar_url;
  std::string avatar_frame;
  int background = 1;
  int sub_background = 1;
  int sign = 1;
  bool coins_shown = false;
  std::string coins;
  bool xp_shown = false;
  std::string xp;
  bool pack_shown = false;
  std::string pack_preview;  // the pack's asset name
  TournamentScore tournament;
  bool add_friend = false;
  std::string add_friend_text;
};

class IGameOverViewDelegate {
 public:
  virtual ~IGameOverViewDelegate() = default;
  virtual void OnMoveToLobbyPressed() = 0;
  virtual void OnPlayAgainPressed() = 0;
  virtual void OnTournamentPressed() = 0;
  virtual void OnRematchPressed() = 0;
  virtual void OnAddFriendPressed(int row) = 0;
};

class IGameOverView {
 public:
  virtual ~IGameOverView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(IGameOverViewDelegate* delegate) = 0;
  // At least four.
  virtual int RowCount() const = 0;

  virtual void ShowResult(const GameOverHeader& header) = 0;
  // The ribbon at zero width, the header, rows and buttons transparent.
  virtual void ResetAnimatedValues() = 0;
  // The ribbon scales in, then the header, the rows and the buttons fade in; the header's
  // sound plays as it starts.
  virtual void PlayEntryAnimation() = 0;
  virtual void SetButtonsActive(bool active) = 0;
  virtual void ShowNewGameButtons(const NewGameButtons& buttons) = 0;
  virtual void SetRematchMessage(RematchMessage message) = 0;

  // Requesting: a spinner in place of the label, no presses.
  virtual void SetPlayAgainRequesting(bool requesting) = 0;
  virtual void SetTournamentRequesting(bool requesting) = 0;
  virtual void SetRematchRequesting(bool requesting) = 0;
  virtual void SetRematchPressable(bool pressable) = 0;

  virtual void ShowRow(int row, const PlayerRow& data) = 0;
  // Hidden, avatar frame cleared.
  virtual void HideRow(int row) = 0;
  virtual void SetAddFriendShown(int row, bool shown) = 0;
  virtual void SetRowRematch(int row, RematchState state, RematchBackground background) = 0;

  // The won coins: shown or hidden, set at once ("+v"), or counted up (CashbackCountSteps).
  virtual void SetCashbackActive(bool active) = 0;
  virtual void SetCashbackValue(int value) = 0;
  virtual void SetCashbackValueWithAnimation(int from, int to) = 0;
};

// The ten values the cashback count shows before its final value: from, from + step, ...,
// with step = (to - from) / 10 truncated toward zero. 25 from 0 counts 0, 2, ... 18.
inline std::vector<int> CashbackCountSteps(int from, int to) {
  constexpr int kPulses = 10;
  const int step = (to - from) / kPulses;
  std::vector<int> steps;
  steps.reserve(kPulses);
  for (int i = 0, value = from; i < kPulses; ++i, value += step) steps.push_back(value);
  return steps;
}

inline std::string CashbackText(int value) {
  return "+" + std::to_string(value);
}

}  // namespace results::views
