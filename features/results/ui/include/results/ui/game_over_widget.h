#pragma once
// The results screen: a medallion and a ribbon with the result, a card with one row per
// player, the rematch message, the cashback coins won, and the buttons: back to the lobby and
// the one new-game button the presenter chose (play again, rematch, back to the tournament).
// The entry animation scales the ribbon in and fades the header, the rows and the buttons in
// on the frame loop's tweens, so tests drive it with the virtual clock. Main thread.

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "results/views/game_over_view.h"

namespace kit::ui {
class GameButton;
class IconView;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace results::ui {

class PlayerRowWidget;

inline constexpr const char* kMoveToLobbyButtonName = "MoveToLobby";
inline constexpr const char* kPlayAgainButtonName = "PlayAgain";
inline constexpr const char* kRematchButtonName = "RematchWithFriends";
inline constexpr const char* kTournamentButtonName = "MoveToTheTournament";

struct GameOverLook {
  double ribbon_scale_out = 0.3;  // seconds
  double top_image_appear = 0.4;
  double players_appear = 0.5;
  double buttons_appear = 0.3;
  QString lobby_text = "Lobby";
  QString play_again_text = "Play again";
  QString play_again_bet_text = "Play again  {0}";  // {0}: the stake
  QString you_text = "YOU";
  QString rematch_text = "Rematch";
  QString tournament_text = "Tournament";
  QString waiting_for_local = "Press Rematch to play your friends again";
  QString waiting_for_others = "Waiting for your friends...";
  QString rematch_cancelled = "A friend has left: no rematch";
};

class GameOverWidget final : public QWidget, public views::IGameOverView {
 public:
  explicit GameOverWidget(engine::TweenManager& tweens, GameOverLook look = {},
                          QWidget* parent = nullptr);
  ~GameOverWidget() override;

  void SetDelegate(views::IGameOverViewDelegate* delegate) override { delegate_ = delegate; }
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  void ShowResult(const views::GameOverHeader& header) override;
  void ResetAnimatedValues() override;
  void PlayEntryAnimation() override;
  void SetButtonsActive(bool active) override;
  void ShowNewGameButtons(const views::NewGameButtons& buttons) override;
  void SetRematchMessage(views::RematchMessage message) override;
  void SetPlayAgainRequesting(bool requesting) override;
  void SetTournamentRequesting(bool requesting) override;
  void SetRematchRequesting(bool requesting) override;
  void SetRematchPressable(bool pressable) override;
  void ShowRow(int row, const views::PlayerRow& data) override;
  void HideRow(int row) override;
  void SetAddFriendShown(int row, bool shown) override;
  void SetRowRematch(int row, views::RematchState state,
                     views::RematchBackground background) override;
  void SetCashbackActive(bool active) override;
  void SetCashbackValue(int value) override;
  void SetCashbackValueWithAnimation(int from, int to) override;

  PlayerRowWidget& Row(int row) const { return *rows_.at(static_cast<std::size_t>(row)); }
  kit::ui::GameButton& LobbyButton() const { return *lobby_; }
  kit::ui::RequestButton& PlayAgainButton() const { return *play_again_; }
  kit::ui::RequestButton& RematchButton() const { return *rematch_; }
  kit::ui::RequestButton& TournamentButton() const { return *tournament_; }
  bool ButtonsShown() const;
  QString CashbackText() const;
  const views::GameOverHeader& Header() const { return header_; }
  double RibbonScale() const { return ribbon_scale_; }
  double PlayersAlpha() const { return players_alpha_; }
  double ButtonsAlpha() const { return buttons_alpha_; }
  // The last sound asked for (no audio output in this build yet): -1 before any.
  int LastSound() const { return last_sound_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void SetTopAlpha(double alpha);
  void SetPlayersAlpha(double alpha);
  void SetButtonsAlpha(double alpha);
  void PaintMedallion(QPainter& painter, const QRectF& rect, double unit);
  void PaintRibbon(QPainter& painter, const QRectF& rect, double unit);

  engine::TweenManager& tweens_;
  GameOverLook look_;
  views::IGameOverViewDelegate* delegate_ = nullptr;
  views::GameOverHeader header_;
  views::NewGameButtons new_game_;
  std::vector<PlayerRowWidget*> rows_;
  QWidget* players_holder_;
  QWidget* buttons_holder_;
  // Fades: a veil of the backdrop over each holder, at 1 - alpha (graphics effects draw
  // children at the wrong place when the screen is rendered at a pixel ratio).
  class Veil;
  Veil* players_veil_;
  Veil* buttons_veil_;
  kit::ui::TextLabel* message_;
  QWidget* cashback_;
  kit::ui::IconView* cashback_icon_;
  kit::ui::TextLabel* cashback_value_;
  kit::ui::GameButton* lobby_;
  kit::ui::RequestButton* play_again_;
  kit::ui::RequestButton* rematch_;
  kit::ui::RequestButton* tournament_;
  double ribbon_scale_ = 1.0;
  double top_alpha_ = 1.0;
  double players_alpha_ = 1.0;
  double buttons_alpha_ = 1.0;
  double cashback_scale_ = 1.0;
  double cashback_text_scale_ = 1.0;
  int last_sound_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Sequence entry_;
  engine::Sequence cashback_count_;
};

}  // namespace results::ui
