#pragma once
// The chest opening's screen: a dark backdrop, the chest box that drops in from above, squashes
// and settles, bulges and opens with a pulsing glow; the text under it, the count of cards to
// come, the loader; and the card area the kit deals the cards into, over everything. A tap
// anywhere reaches the delegate. Known chest looks are drawn (wooden, silver, golden and the
// default); any other is missing. Main thread; the animations run on the given tweens.

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/cards/box_opening_widget.h"
#include "rewards/views/chest_opening/open_chest_view.h"

namespace rewards::ui {

class OpenChestWidget final : public kit::ui::BoxOpeningWidget, public views::IOpenChestView {
 public:
  // The tweens outlive the widget.
  explicit OpenChestWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~OpenChestWidget() override;

  bool SetBox(const std::string& address) override;
  void StartDropAnimation() override;
  void SkipDropAnimation() override;
  void StartOpenAnimation() override;
  void HideGlow() override;
  void ResetView() override;

  // Tests: the chest's place (0 at rest, negative above), whether it is open, the glow.
  double ChestLift() const { return lift_; }
  bool ChestOpen() const { return open_; }
  double Glow() const { return glow_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  int Px(double units) const override;

 private:
  void Kill();
  void SetLift(double lift);
  void SetScale(double x, double y);

  int look_ = -1;       // -1: no chest
  double lift_ = -1.0;  // in chest heights
  double scale_x_ = 1.0;
  double scale_y_ = 1.0;
  bool open_ = false;
  double glow_ = 0.0;
  engine::Sequence drop_;
  engine::Sequence open_seq_;
  engine::Sequence glow_seq_;
};

}  // namespace rewards::ui
