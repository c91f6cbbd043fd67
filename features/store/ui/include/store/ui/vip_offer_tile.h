#pragma once
// One VIP offer tile: its top, price and bottom lines, a green frame while selected and a
// jump when it becomes selected; an unselected tile's frame shows while it is pressed. The
// body is drawn smaller than the widget so the jump stays inside it. Main thread.

#include <QWidget>
#include <functional>

#include "engine/tween/tween_manager.h"
#include "store/views/promo_vip_view.h"

namespace store::ui {

struct VipTileTimings {
  engine::Seconds show_frame{0.2};
  engine::Seconds jump{0.5};
  double jump_scale = 1.2;
};

class VipOfferTile : public QWidget {
 public:
  VipOfferTile(engine::TweenManager& tweens, views::VipDurationType type, QWidget* parent = nullptr,
               VipTileTimings timings = {});
  ~VipOfferTile() override;

  views::VipDurationType Type() const { return type_; }
  void SetOnClick(std::function<void(views::VipDurationType)> on_click) {
    on_click_ = std::move(on_click);
  }
  void SetTexts(const views::VipTileTexts& texts);
  const views::VipTileTexts& Texts() const { return texts_; }
  // Equal to the current value: nothing. Else the frame's tween in progress completes first.
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  double FrameAlpha() const { return frame_alpha_; }
  double Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FadeFrame(double to);

  engine::TweenManager& tweens_;
  views::VipDurationType type_;
  VipTileTimings timings_;
  std::function<void(views::VipDurationType)> on_click_;
  views::VipTileTexts texts_;
  bool selected_ = false;
  double frame_alpha_ = 0;
  double scale_ = 1;
  engine::Tween frame_;
  engine::Sequence jump_;
};

}  // namespace store::ui
