#pragma once
// The widgets over the table: the top bar (the variant, the target score, and the scoreboard,
// settings and leave buttons), the lost-connection banner with its running dots, and the round
// scoreboard (one column per player, a row per scored round, the totals and the win line).
// Passive views over the table's HUD and round-end interfaces. Motion is tweened on the frame
// loop. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "kit/ui/look/picture_cache.h"
#include "table/views/round_end_view.h"
#include "table/views/table_hud_view.h"

class QAbstractButton;

namespace kit::ui {
class GameButton;
class TextLabel;
class RecycledListWidget;
}  // namespace kit::ui

namespace game::ui {

// A bar along the top edge, kept clear of the corners: the round buttons on the left, the
// game's facts in a pill on the right.
class TopBarWidget final : public QWidget, public views::ITopBarView {
 public:
  explicit TopBarWidget(QWidget* parent = nullptr);
  void SetDelegate(views::ITopBarViewDelegate* delegate) override { delegate_ = delegate; }
  void SetGameMode(const std::string& text) override;
  void SetFinalScore(int score) override;
  // The bar's height at the current unit.
  int BarHeight() const;

  QString ModeText() const { return mode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintPill(QPainter& p) const;

  // What the pill shows: the bar sits over the animated table, which recomposes it each frame.
  struct Facts {
    QString mode;
    int score;
    double unit;
    bool operator==(const Facts&) const = default;
  };

  views::ITopBarViewDelegate* delegate_ = nullptr;
  kit::ui::GameButton* scoreboard_;
  kit::ui::GameButton* settings_;
  kit::ui::GameButton* home_;
  QString mode_;
  int final_score_ = 0;
  kit::ui::PictureCache<Facts> picture_;
};

// "Connection lost" sliding down under the top bar with its dots running; "Connected" for a
// moment once it is back.
class ConnectionBanner final : public QWidget, public views::IReconnectionView {
 public:
  struct Timing {
    float show = 0.3f;
    float hide = 0.3f;
    float reconnected_hold = 1.5f;
    float dot_step = 0.5f;
  };
  ConnectionBanner(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~ConnectionBanner() override;
  void ShowDisconnected(const std::string& text) override;
  void ChangeToReconnectedAndThenHide(const std::string& text) override;

  bool IsShown() const { return shown_; }
  QString Text() const;
  // Places the banner's shown and hidden positions (the parent's top area).
  void Place(int top);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SlideTo(double to, float duration, float delay);
  engine::TweenManager& tweens_;
  Timing timing_;
  bool shown_ = false;
  bool reconnected_ = false;
  QString lost_text_;
  QString connected_text_;
  int dots_ = 0;
  double offset_ = 0;  // 0 hidden, 1 shown
  int top_ = 0;
};

// The round scoreboard: a card over the table that the top bar's button toggles. Its rows sit on
// the kit's recycling list, so a long match keeps only the row widgets in view; a row is asked
// of the delegate whenever it comes into view or is reloaded. Each showing replays the opening:
// the title ribbon unrolls, then the players' rows fade in, then the totals and the button.
class ScoreboardWidget final : public QWidget, public views::IScoreboardView {
 public:
  struct Timing {
    float ribbon = 0.3f;   // the ribbon's unrolling, quartic ease-in
    float players = 0.5f;  // the header and rows fading in
    float buttons = 0.3f;  // the totals, the win line and the button fading in
  };
  ScoreboardWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~ScoreboardWidget() override;
  void SetDelegate(views::IScoreboardViewDelegate* delegate) override { delegate_ = delegate; }
  void SetPlayersCount(int count) override;
  // Scrolls to the newest round.
  void SetRowCount(int count) override;
  void ReloadRow(int index) override;
  void SetTotalScore(int column, int total) override;
  void SetWinLine(const std::string& text) override;
  void SetLabels(const std::string& title, const std::string& next_round) override;
  void ToggleVisibility() override;
  void Hide() override;
  bool IsShown() const override { return isVisible(); }
  void SetColumnName(int column, const std::string& name) override;

  kit::ui::RecycledListWidget& List() const { return *list_; }
  // What the row of round `index + 1` shows, or none while it is out of view.
  std::optional<views::ScoreRow> ShownRow(int index) const;
  int Total(int column) const { return totals_[static_cast<std::size_t>(column)]; }
  // The opening's progress: the ribbon's width and the two groups' opacity, 0 to 1.
  double RibbonScale() const { return ribbon_; }
  double PlayersOpacity() const { return players_opacity_; }
  double ButtonsOpacity() const { return buttons_opacity_; }
  QAbstractButton& NextRoundButton() const { return *next_round_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRectF Card() const;
  void PlayOpening();
  void SetPlayersOpacity(double opacity);
  void SetButtonsOpacity(double opacity);
  engine::TweenManager& tweens_;
  Timing timing_;
  views::IScoreboardViewDelegate* delegate_ = nullptr;
  kit::ui::RecycledListWidget* list_;
  QAbstractButton* next_round_;
  QString title_;
  double ribbon_ = 1.0;
  double players_opacity_ = 1.0;
  double buttons_opacity_ = 1.0;
  int players_ = 2;
  std::vector<int> totals_ = std::vector<int>(4, 0);
  std::array<QString, 4> names_;
  QString win_line_;
};

}  // namespace game::ui
