#pragma once
// The "Mini Game" screen: three gift boxes on a stage, the best possible prize above them,
// the stars on the top bar beside the back button, a line of guidance under the boxes and the
// level panel with the current and next gifts at the bottom. The boxes are painted; each one
// shows its prize rising out of it, closes its lid, is shuffled along curves and opens again
// for the reveal. Every animation runs on the frame loop's tweens, so tests drive them with
// the virtual clock. Main thread.

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "collections/views/shell_game/mini_game_view.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace kit::ui {
class GameButton;
class TextLabel;
class Spinner;
}  // namespace kit::ui

namespace collections::ui {

struct ReadyFlag;

inline constexpr const char* kMiniGameBackName = "MiniGameBack";
// The box buttons are "ShellBox0" to "ShellBox2".
inline constexpr const char* kShellBoxButtonPrefix = "ShellBox";

struct MiniGameTexts {
  QString best_prize;     // "Best prize"
  QString collect_stars;  // "Collect {0} stars to play"
  QString select_reward;  // "Pick a box"
  QString tap_to_play;    // "Tap to play"
  QString open_box;       // the box buttons' caption
};

class MiniGameWidget final : public QWidget, public views::IMiniGameView {
 public:
  // The tween manager outlives the widget.
  MiniGameWidget(engine::TweenManager& tweens, MiniGameTexts texts, QWidget* parent = nullptr);
  ~MiniGameWidget() override;

  void SetDelegate(views::IMiniGameViewDelegate* delegate) override { delegate_ = delegate; }
  void SetState(MiniGameState state) override;
  void SetStarsProgress(int current, int required) override;
  void SetRewards(const std::array<views::PrizeList, 3>& lists) override;
  void SetRewardByIndex(int index, const views::PrizeList& prizes) override;
  void SelectReward(int index) override;
  void ClearHighestDrop() override;
  void AddHighestDrop(const views::PrizeViewData& prize) override;
  void SetLevelText(const std::string& text) override;
  void SetBottomPanelShown(bool shown) override;
  void SetLeftGift(const std::string& address) override;
  void SetRightGift(const std::string& address) override;
  void SetBoxArt(const std::string& address) override;
  std::shared_ptr<const IAssetLoad> BoxArtLoad() const override;
  std::vector<std::shared_ptr<const IAssetLoad>> BoxContentLoads() const override;

  // Tests and screenshots.
  struct BoxPose {
    double x = 0, y = 0;  // from the box's anchor, in units
    double scale = 1;
    double lid_lift = 0;  // 0 closed, 1 lifted
    double lid_alpha = 1;
    double prize_alpha = 0;
    double prize_scale = 1;
    double prize_rise = 0;  // 0 inside the box, 1 shown above it
  };
  const BoxPose& Pose(int box) const { return boxes_[static_cast<std::size_t>(box)].pose; }
  bool Locked() const { return locked_; }
  bool InputEnabled() const { return input_; }
  kit::ui::GameButton& BackButton() const { return *back_; }
  kit::ui::GameButton& BoxButton(int box) const;
  bool BoxSpinnerTurning(int box) const;
  QString GuidanceText() const;
  bool BottomPanelShown() const { return bottom_panel_; }
  MiniGameState State() const { return state_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Box {
    BoxPose pose;
    views::PrizeList prizes;
    kit::ui::GameButton* button = nullptr;
    kit::ui::Spinner* spinner = nullptr;
    engine::Tween spin;
  };

  void Layout();
  void ResetView();
  void StopAnimations();
  void ShowPotentialRewards();
  void StartShuffling();
  void ShowSelectedReward(int index);
  void SetBoxButtonsShown(bool shown);
  void StopSpinners();
  void Finished(MiniGameState state);
  void PaintBox(QPainter& painter, const Box& box, QPointF centre, double unit) const;
  void PaintPrizes(QPainter& painter, const views::PrizeList& prizes, QPointF centre, double unit,
                   double alpha, double scale) const;
  QPointF AnchorOf(int box, double unit) const;
  double Unit() const;
  engine::Tween Animate(double from, double to, double seconds, engine::Ease ease,
                        std::function<void(double)> set);

  engine::TweenManager& tweens_;
  MiniGameTexts texts_;
  views::IMiniGameViewDelegate* delegate_ = nullptr;
  std::array<Box, 3> boxes_;
  std::vector<views::PrizeViewData> best_;
  kit::ui::GameButton* back_;
  kit::ui::TextLabel* stars_;
  kit::ui::TextLabel* guidance_;
  kit::ui::TextLabel* level_;
  QString left_gift_, right_gift_;
  MiniGameState state_ = MiniGameState::IncompleteStars;
  int required_stars_ = 0;
  int guidance_kind_ = 0;
  bool locked_ = false;
  bool input_ = true;
  bool bottom_panel_ = false;
  std::shared_ptr<ReadyFlag> box_art_;
  std::vector<engine::Tween> running_;
};

}  // namespace collections::ui
