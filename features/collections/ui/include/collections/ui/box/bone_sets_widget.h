#pragma once
// The bone sets screen: a strip of the season's sets (each with its preview picture, loaded
// through the asset system and painted until it comes) under the lobby's top bar (the centred set
// is the selected one; the others shrink and fade with their distance, arrows and taps move
// it, and it follows a drag, the nearest set sliding to the centre on release), the selected
// set's bones in rows of five with their stars and background variants, the
// rewards the complete set gives, and a claim bar that slides up from the bottom edge with a
// jumping pile of bones. Passive: data from the presenter, intents to the delegate. Main thread
// (the frame loop's).

#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "collections/views/bone_sets/bone_sets_view.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/sprite_views.h"

namespace kit {
class LoaderAnimator;
}
namespace kit::ui {
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace collections::ui {

class RemotePictures;

class BoneSetsWidget final : public QWidget, public views::IBoneSetsView {
 public:
  struct Timing {
    double scroll = 0.3;       // the strip's move to a set
    double bar = 0.3;          // the claim bar's slide
    double row_fade = 0.1;     // each grid row's fade
    double fade_delay = 0.15;  // before the first row fades in
  };
  // The tween manager outlives the widget.
  BoneSetsWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  explicit BoneSetsWidget(engine::TweenManager& tweens, QWidget* parent = nullptr)
      : BoneSetsWidget(tweens, Timing{}, parent) {}
  ~BoneSetsWidget() override;

  void SetDelegate(views::IBoneSetsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::BoneSetsTexts& texts) override;
  void SetSets(const std::vector<views::BoneSetItemViewData>& sets) override;
  void UpdateSet(int index, const views::BoneSetItemViewData& set) override;
  void ScrollToSet(int index) override;
  void ShowBones(const std::vector<views::BoneTileViewData>& bones, int rows) override;
  void HideGrid() override;
  void FadeInGrid() override;
  void SetRewards(const std::vector<views::BoxRewardViewData>& rewards) override;
  void ShowClaimBar(const std::string& pile_sprite) override;
  void HideClaimBar() override;
  bool IsClaimBarShown() const override { return bar_shown_; }

  // Where the sets' previews load from; without one they stay painted.
  void SetPictureSource(kit::SpriteSource source);
  // Whether the set at the index shows its loaded preview.
  bool ShowsPreview(int index) const;

  // For tests and the screen's own controls.
  int CurrentIndex() const { return target_; }
  const std::vector<views::BoneSetItemViewData>& Sets() const { return sets_; }
  const std::vector<views::BoneTileViewData>& Bones() const { return bones_; }
  int Rows() const { return rows_; }
  QPushButton* ClaimButton() const;
  QPushButton* BackButton() const;
  QPushButton* LeftArrow() const { return left_; }
  QPushButton* RightArrow() const { return right_; }
  // The strip's position in sets (the centred set's index when at rest).
  double StripOffset() const { return offset_; }
  // The loading bones' spinner, in degrees.
  double SpinnerAngle() const { return spinner_angle_; }
  // The claim bar's slide: 0 hidden below the edge, 1 fully up.
  double BarRaise() const { return bar_raise_; }
  void SetBackdrop(bool drawn);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintContent(QPainter& p);
  // Repaints the painted layer too.
  void update();
  void Place();
  void MoveTo(int index, bool report);
  void UpdateArrows();
  QRectF StripRect() const;
  QRectF GridRect() const;
  QRectF RewardsRect() const;
  QRectF BarRect() const;
  void PaintStrip(QPainter& p, double u);
  void PaintGrid(QPainter& p, double u);
  void PaintBar(QPainter& p, double u);
  void KillTweens();

  engine::TweenManager& tweens_;
  Timing timing_;
  views::IBoneSetsViewDelegate* delegate_ = nullptr;
  views::BoneSetsTexts texts_;
  QWidget* layer_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* empty_;
  kit::ui::TextLabel* rewards_caption_;
  kit::ui::GameButton* back_;
  kit::ui::GameButton* claim_;
  QPushButton* left_;
  QPushButton* right_;
  std::vector<views::BoneSetItemViewData> sets_;
  std::vector<views::BoneTileViewData> bones_;
  std::vector<views::BoxRewardViewData> rewards_;
  std::vector<double> row_alpha_;
  int rows_ = 1;
  int target_ = -1;
  double offset_ = 0;  // the strip's position in items
  bool pressed_ = false;
  bool dragging_ = false;
  double press_x_ = 0;
  double press_offset_ = 0;
  double spinner_angle_ = 0;
  std::unique_ptr<kit::LoaderAnimator> spinner_turn_;
  std::unique_ptr<RemotePictures> pictures_;
  std::string pile_sprite_;
  engine::Tween scroll_;
  engine::Sequence grid_fade_;
  bool bar_shown_ = false;
  double bar_raise_ = 0;
  double pile_jump_[3] = {0, 0, 0};
  engine::Sequence bar_motion_;
  bool backdrop_ = true;
};

}  // namespace collections::ui
