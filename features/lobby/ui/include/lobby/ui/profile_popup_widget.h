#pragma once
// The profile popup: a dimmed screen whose outside area closes it, a card with the avatar in
// its frame (a plain ring while the player has none), the name, the level with the
// experience bar and its figures, and two panels of statistics (quick games, tournaments),
// each games, wins and the win rate; the round close button on the card's corner. Main thread.

#include <QWidget>
#include <array>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/widgets/progress_bar.h"
#include "lobby/views/profile_view.h"

namespace kit::ui {
class AvatarFrameView;
class AvatarView;
class Card;
class CloseButton;
class HitArea;
class Panel;
class TextLabel;
}  // namespace kit::ui

namespace lobby::ui {

class ExperienceBar;

class ProfilePopupWidget final : public QWidget, public views::IProfileView {
 public:
  explicit ProfilePopupWidget(QWidget* parent = nullptr);
  // The experience bar refills from empty on the tweens, which outlive the popup.
  explicit ProfilePopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~ProfilePopupWidget() override;

  void SetDelegate(views::IProfileViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::ProfileTexts& texts) override;
  void SetPlayerName(const std::string& name) override;
  void SetLevelText(const std::string& text) override;
  void SetProgress(double fraction, const std::string& text) override;
  void SetAvatar(const std::string& url, const std::string& name) override;
  void SetStatistics(views::StatisticsBlock block, const views::StatisticsTexts& texts) override;
  void SetAvatarFrame(std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> frame) override;

  const kit::ui::TextLabel& Name() const { return *name_; }
  const kit::ui::TextLabel& Level() const { return *level_; }
  const kit::ui::TextLabel& ProgressText() const { return *progress_text_; }
  double ProgressFraction() const;
  // The figure labels of a block: games, wins, win rate.
  const kit::ui::TextLabel& Figure(views::StatisticsBlock block, int index) const;
  const QWidget& DefaultFrame() const { return *default_frame_; }
  const kit::ui::AvatarFrameView& FrameView() const { return *frame_; }
  kit::ui::CloseButton& Close() const { return *close_; }
  kit::ui::HitArea& OutsideArea() const { return *outside_; }
  QRect CardGeometry() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Block {
    kit::ui::Panel* panel = nullptr;
    kit::ui::TextLabel* heading = nullptr;
    std::array<kit::ui::TextLabel*, 3> captions{};
    std::array<kit::ui::TextLabel*, 3> figures{};
  };
  void Relayout();

  views::IProfileViewDelegate* delegate_ = nullptr;
  kit::ui::HitArea* outside_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  kit::ui::TextLabel* title_ = nullptr;
  kit::ui::AvatarView* avatar_ = nullptr;
  QWidget* default_frame_ = nullptr;
  kit::ui::AvatarFrameView* frame_ = nullptr;
  kit::ui::TextLabel* name_ = nullptr;
  kit::ui::TextLabel* level_ = nullptr;
  ExperienceBar* bar_ = nullptr;
  std::unique_ptr<kit::ProgressBar> refill_;
  kit::ui::TextLabel* progress_text_ = nullptr;
  std::array<Block, 2> blocks_;
  kit::ui::CloseButton* close_ = nullptr;
};

}  // namespace lobby::ui
