/*
 * Records what presenters ask of the views, in two ways. The boneyard, hand and bubble fakes write
 * lines to a CallLog passed in by the test, while the panel, star and scoreboard fakes keep values
 * in public fields. Methods that report an animation's length return a number at once, without
 * waiting. Views with a delegate expose it, so a test can call it as the real view would on user
 * input.
 */
#pragma once
// Recording fakes of the table's views for the presenter tests.

#include <map>
#include <string>
#include <vector>

#include "table/views/boneyard_view.h"
#include "table/views/bubble_view.h"
#include "table/views/hand_view.h"
#include "table/views/player_panel_view.h"
#include "table/views/round_end_view.h"
#include "table/views/table_hud_view.h"

namespace game::testing {

// Every call as one line of text, in order.
struct CallLog {
  // Several fakes can write to one log, which then shows the order of calls across views.
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class FakeBoneyardView final : public views::IBoneyardView {
 public:
  // The log is held by reference and must outlive the view.
  explicit FakeBoneyardView(CallLog& log) : log_(log) {}
  void SetDelegate(views::IBoneyardViewDelegate* d) override { delegate = d; }
  void SetOpen(bool open) override { log_.Add(open ? "open" : "close"); }
  void Restock(const std::vector<int>& slots) override {
    // Slots keep the order given: 3 and 7 become "restock 3 7", and an empty list leaves "restock"
    // alone.
    std::string text = "restock";
    for (int s : slots) text += " " + std::to_string(s);
    log_.Add(text);
  }
  void FillDrawArea(int count) override { log_.Add("fill " + std::to_string(count)); }
  void PrepareBoneForDrawing() override { log_.Add("draw"); }
  void PrepareBoneForTaking(int slot) override { log_.Add("take " + std::to_string(slot)); }
  void ClearAllBones() override { log_.Add("clear boneyard"); }
  void SetSidePartVisible(bool visible) override { log_.Add(visible ? "side" : "no side"); }
  // Null until the presenter sets it.
  views::IBoneyardViewDelegate* delegate = nullptr;

 private:
  CallLog& log_;
};

class FakeLocalHandView final : public views::ILocalHandView {
 public:
  explicit FakeLocalHandView(CallLog& log) : log_(log) {}
  void SetDelegate(views::ILocalHandViewDelegate* d) override { delegate = d; }
  void AddBone(int id) override { log_.Add("add " + std::to_string(id)); }
  float FlyInBone(int id, float delay) override {
    // std::to_string writes a float with six decimals, so bone 12 with a delay of 0.5 is logged as
    // "fly 12 after 0.500000". Expected strings in tests must match that form.
    log_.Add("fly " + std::to_string(id) + " after " + std::to_string(delay));
    return flight;
  }
  void PrepareForTransition(int id) override { log_.Add("out " + std::to_string(id)); }
  void ReturnBoneToHand(int id) override { log_.Add("back " + std::to_string(id)); }
  void EnableBone(int id) override { log_.Add("enable " + std::to_string(id)); }
  void DisableBones() override { log_.Add("disable"); }
  void Clear() override { log_.Add("clear hand"); }
  void HoldForChoice(int id) override { log_.Add("hold " + std::to_string(id)); }
  views::ILocalHandViewDelegate* delegate = nullptr;
  // Returned by FlyInBone for each bone, without the delay added; a test may change it.
  float flight = 0.35f;

 private:
  CallLog& log_;
};

class FakeOpponentHandView final : public views::IOpponentHandView {
 public:
  explicit FakeOpponentHandView(CallLog& log) : log_(log) {}
  // The delay has six decimals here too, as in "pile after 0.250000".
  void AddBone(float delay) override { log_.Add("pile after " + std::to_string(delay)); }
  void PrepareForTransition() override { log_.Add("pile out"); }
  void Clear() override { log_.Add("clear pile"); }

 private:
  CallLog& log_;
};

// Setters overwrite, so a field holds just the latest value, while counts keeps the history of
// score changes in order.
class FakePanelView final : public views::IPlayerPanelView {
 public:
  void SetUsername(const std::string& n) override { name = n; }
  void SetAvatar(const std::string& u) override { avatar = u; }
  void SetAvatarState(views::AvatarState s) override { avatar_state = s; }
  void SetFrame(const std::string& f) override { frame = f; }
  void SetActive(bool a) override { active = a; }
  void SetScore(int s) override {
    score = s;
    counts.push_back("set " + std::to_string(s));
  }
  void CountScoreTo(int target, float delay, float duration) override {
    // The target goes into the history but not into score, which still holds the last value from
    // SetScore. Counting to 50 reads "count 50 after 0.500000 over 1.000000" for a delay of 0.5
    // and a duration of 1.
    counts.push_back("count " + std::to_string(target) + " after " + std::to_string(delay) +
                     " over " + std::to_string(duration));
  }
  void ShowTimer(const views::TimerFace& f) override { timer = f; }
  void PlayTimerAlert() override { ++alerts; }
  void StopTimerAlert() override { ++alert_stops; }
  // A fixed point, so positions worked out from it are predictable.
  views::TablePoint ScoreAnchor() const override { return {10, 20}; }

  std::string name, avatar, frame;
  views::AvatarState avatar_state = views::AvatarState::Picture;
  bool active = false;
  // Starts at -1, so a test can tell a score that was never set from a score of 0.
  int score = -1;
  std::vector<std::string> counts;
  views::TimerFace timer;
  // Starts and stops are counted apart, so a repeated stop is visible even when no alert was
  // playing.
  int alerts = 0;
  int alert_stops = 0;
};

class FakeStar final : public views::IScoreStarView {
 public:
  float AnimateIncrement(int increment, views::TablePoint) override {
    // The point is ignored and the returned length is the same for any increment.
    increments.push_back(increment);
    return 1.1f;
  }
  std::vector<int> increments;
};

class FakeBubble final : public views::IBubbleView {
 public:
  // The name starts each line, so bubbles sharing a log can be told apart: one named "left" logs
  // "left says Hi".
  FakeBubble(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void ShowText(const std::string& text, float) override { log_.Add(name_ + " says " + text); }
  float ShowPass(const std::string& text) override {
    // Logged without "says", which keeps a pass distinct from ordinary text.
    log_.Add(name_ + " " + text);
    return pass_seconds;
  }
  void ShowSticker(const std::string& address) override { log_.Add(name_ + " sticker " + address); }
  float pass_seconds = 2.0f;

 private:
  CallLog& log_;
  std::string name_;
};

// Loads every row it is told to hold from its delegate, as a list with all rows in view.
class FakeScoreboardView final : public views::IScoreboardView {
 public:
  void SetDelegate(views::IScoreboardViewDelegate* d) override { delegate = d; }
  void SetPlayersCount(int count) override { players = count; }
  void SetRowCount(int count) override {
    // The delegate must be set before a count above zero, since its rows are fetched within this
    // call. Old rows are dropped first; a count of 3 then asks for rows 0, 1 and 2. The count must
    // not be negative, as it is converted to an unsigned size.
    rows.assign(static_cast<std::size_t>(count), {});
    for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(i)] = delegate->RowAt(i);
  }
  void ReloadRow(int index) override {
    // An index outside the list is ignored without asking the delegate: with two rows, both -1 and
    // 2 return here.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    rows[static_cast<std::size_t>(index)] = delegate->RowAt(index);
  }
  // Keyed by column, so a column that was never given a total has no entry, unlike one set to 0.
  void SetTotalScore(int column, int total) override { totals[column] = total; }
  void SetColumnName(int column, const std::string& name) override { names[column] = name; }
  void SetWinLine(const std::string& text) override { win_line = text; }
  void SetLabels(const std::string& title_text, const std::string& next_round_text) override {
    title = title_text;
    next_round = next_round_text;
  }
  // Flips the state, so a second call hides the board again.
  void ToggleVisibility() override { shown = !shown; }
  void Hide() override { shown = false; }
  bool IsShown() const override { return shown; }

  views::IScoreboardViewDelegate* delegate = nullptr;
  int players = 0;
  std::vector<views::ScoreRow> rows;
  std::map<int, int> totals;
  std::map<int, std::string> names;
  std::string win_line;
  std::string title;
  std::string next_round;
  bool shown = false;
};

}  // namespace game::testing
