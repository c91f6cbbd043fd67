#pragma once
// The details screen of an ongoing tournament: a header with the back button, the name and the
// leaderboard button; on the left the game's settings and the player's standing under the
// avatar; on the right the prize table; at the bottom right the boost button, whose list folds
// out above it (the last boost on top), the stake and the play button. Rows and boost entries
// come from pools. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "tournaments/views/tournament_details_view.h"

namespace kit::ui {
class AvatarView;
class Card;
class GameButton;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace tournaments::ui {

class RewardsBlockWidget;
class StakeWidget;
class BoostEntryWidget;

class TournamentDetailsWidget final : public QWidget, public views::ITournamentDetailsView {
 public:
  // The tween manager outlives the widget.
  explicit TournamentDetailsWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~TournamentDetailsWidget() override;

  void SetDelegate(views::ITournamentDetailsDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::DetailsTexts& texts) override;
  void SetDetails(const views::DetailsData& details) override;
  void ClearRewardsTable() override;
  void AddRewardsRow(const views::RankRewards& row) override;
  void SetMyRewards(const views::RankRewards& mine) override;
  void SetMyAvatar(const std::string& url) override;
  void SetBet(const views::BetData& bet) override;
  void SetPlayRequesting(bool requesting) override;
  void ClearBoosters() override;
  views::IBoostEntry& AddBooster(const std::string& description,
                                 std::function<void()> on_pressed) override;
  void SetSelectedBooster(int index) override;
  void SetBoosterValue(const std::string& text) override;
  void SetBoostListOpen(bool open) override;
  bool IsBoostListOpen() const override { return list_open_; }

  // Tests: the parts and what they show.
  const std::vector<RewardsBlockWidget*>& Rows() const { return rows_; }
  RewardsBlockWidget* MyRewards() const { return mine_; }
  // The shown boost entries top to bottom.
  std::vector<BoostEntryWidget*> BoostEntriesTopDown() const;
  kit::ui::GameButton* BoostButton() const { return boost_; }
  kit::ui::RequestButton* PlayButton() const { return play_; }
  StakeWidget* Stake() const { return stake_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Relayout();

  engine::TweenManager& tweens_;
  views::ITournamentDetailsDelegate* delegate_ = nullptr;
  kit::ui::GameButton* back_;
  kit::ui::GameButton* leaderboard_;
  kit::ui::TextLabel* title_;
  kit::ui::Card* info_card_;
  std::array<kit::ui::TextLabel*, 4> captions_{};
  std::array<kit::ui::TextLabel*, 4> values_{};
  kit::ui::TextLabel* my_heading_;
  kit::ui::AvatarView* avatar_;
  RewardsBlockWidget* mine_;
  kit::ui::Card* table_card_;
  kit::ui::TextLabel* prizes_heading_;
  std::vector<RewardsBlockWidget*> rows_;
  std::vector<RewardsBlockWidget*> row_pool_;
  QString no_reward_;
  kit::ui::GameButton* boost_;
  StakeWidget* stake_;
  kit::ui::RequestButton* play_;
  kit::ui::Card* boost_list_;
  std::vector<BoostEntryWidget*> entries_;  // in the order added
  std::vector<BoostEntryWidget*> entry_pool_;
  bool list_open_ = true;
};

}  // namespace tournaments::ui
