#pragma once
// The pregame screen "QuickGame": the back button and title, the four mode tiles with the
// kozel panel (four players each for himself, or partners), the player-count options, the
// final-score drop-down, the bet cards (their own view, BetItems()) and the play button of a
// game with friends. Passive: the presenter drives it through IQuickGameView and hears the
// presses through the delegate. Main thread (the frame loop's).

#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "matchmaking/ui/bet_items_widget.h"
#include "matchmaking/views/quick_game_view.h"

namespace kit::ui {
class Card;
class GameButton;
class Panel;
class RequestButton;
class TabButton;
class TextLabel;
}  // namespace kit::ui

namespace matchmaking::ui {

// The screen's timing (its texts come from the presenter).
struct QuickGameLook {
  double kozel_panel_time = 0.2;  // seconds to open or close
};

// A mode tile: a raised face, green while its mode is chosen, with a small bone and its name
// (which may run over two lines).
class ModeTile final : public QPushButton {
 public:
  ModeTile(views::GameModeTile mode, const QString& text, QWidget* parent);
  void SetActive(bool active);
  bool Active() const { return active_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  views::GameModeTile mode_;
  bool active_ = false;
};

// The final-score header: the chosen score (or the title) with the pointer that turns as the
// list opens.
class FinalScoreHeader final : public QPushButton {
 public:
  explicit FinalScoreHeader(QWidget* parent);
  void SetPointerAngle(double degrees);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double pointer_degrees_ = 180;
};

// One option of the final-score list: a flat row with its number, whose text fades in and out
// with the list.
class ScoreOptionButton final : public QPushButton {
 public:
  explicit ScoreOptionButton(QWidget* parent);
  void SetFade(double alpha);
  double Fade() const { return fade_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fade_ = 0;
};

class QuickGameWidget final : public QWidget, public views::IQuickGameView {
 public:
  // The tween manager outlives the widget.
  explicit QuickGameWidget(engine::TweenManager& tweens, QuickGameLook look = {},
                           QWidget* parent = nullptr);
  ~QuickGameWidget() override;

  BetItemsWidget& BetItems() const { return *bet_items_; }

  void SetDelegate(views::IQuickGameViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::QuickGameTextsViewData& texts) override;
  void SetModeActive(views::GameModeTile tile, bool active) override;
  void SetKozelTileText(const std::string& text) override;
  void ShowKozelPanel(bool show, bool animate) override;
  void SetKozelChoice(int choice) override;
  void SetKozelSettingsButtonVisible(bool visible) override;
  void SetKozelTouchCatcherActive(bool active) override;
  void SetPlayersCountOptions(const views::PlayersCountViewData& data) override;
  void SetPlayVsFriendsVisible(bool visible) override;
  void SetPlayVsFriendsState(views::RequestButtonState state) override;
  void SetSetupInteractive(bool interactive) override;
  void SetFinalScoreOptions(const std::vector<views::FinalScoreOptionViewData>& options) override;
  void ShowFinalScoreList() override;
  void HideFinalScoreList() override;
  void SetFinalScoreHeader(const std::string& text) override;

  // For tests.
  ModeTile& Tile(views::GameModeTile tile) const;
  QPushButton& BackButton() const;
  QPushButton& KozelSettingsButton() const;
  QPushButton& KozelChoice(int choice) const;
  QPushButton& PlayersOption(int index) const;
  QPushButton& FinalScoreHeaderButton() const;
  QPushButton& FinalScoreOption(int index) const;
  int FinalScoreOptionsShown() const;
  kit::ui::RequestButton& PlayVsFriendsButton() const;
  bool FinalScoreListOpen() const { return list_open_; }
  double KozelPanelScale() const { return kozel_scale_; }
  bool SetupInteractive() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Layout();
  void ApplyKozelScale(double scale);
  void ApplyListProgress(double height_share, double text_alpha);
  void SetOptionsClickable(bool clickable);
  QRect KozelPanelHome() const;
  QRect ListHome() const;

  engine::TweenManager& tweens_;
  QuickGameLook look_;
  std::array<QString, 2> kozel_texts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  views::IQuickGameViewDelegate* delegate_ = nullptr;

  kit::ui::GameButton* back_;
  kit::ui::TextLabel* title_;
  QWidget* setup_;
  std::array<ModeTile*, 4> tiles_{};
  kit::ui::GameButton* kozel_settings_;
  kit::ui::Panel* players_track_;
  std::array<kit::ui::TabButton*, 2> players_{};
  views::PlayersCountViewData players_data_;
  FinalScoreHeader* score_header_;
  QWidget* shield_;  // takes the set-up's touches while a room is requested
  BetItemsWidget* bet_items_;
  kit::ui::RequestButton* play_vs_friends_;

  kit::ui::Card* kozel_panel_;
  std::array<kit::ui::TabButton*, 2> kozel_choices_{};
  int kozel_choice_ = 0;
  bool kozel_panel_open_ = false;
  double kozel_scale_ = 0;
  engine::Tween kozel_tween_;

  kit::ui::Card* list_;
  QWidget* list_content_;
  std::vector<ScoreOptionButton*> options_;
  std::vector<views::FinalScoreOptionViewData> option_data_;
  int options_shown_ = 0;
  bool list_open_ = false;
  bool options_clickable_ = false;
  double list_height_share_ = 0;
  double list_alpha_ = 0;
  engine::Sequence list_sequence_;
};

}  // namespace matchmaking::ui
