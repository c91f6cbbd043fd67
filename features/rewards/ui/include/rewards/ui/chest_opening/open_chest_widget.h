#pragma once
// The chest opening's screen: a dark backdrop, the chest box that drops in from above, squashes
// and settles, bulges and opens with a pulsing glow; the text under it, the count of cards to
// come, the loader; and the card area the kit deals the cards into, over everything. A tap
// anywhere reaches the delegate. Known chest looks are drawn (wooden, silver, golden and the
// default); any other is missing. Main thread; the animations run on the given tweens.

#include <QString>
#include <QWidget>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "rewards/views/chest_opening/open_chest_view.h"

namespace kit::ui {
class CardOpeningAreaWidget;
class Spinner;
class TextLabel;
}  // namespace kit::ui

namespace rewards::ui {

class OpenChestWidget final : public QWidget, public views::IOpenChestView {
 public:
  // The tweens outlive the widget.
  explicit OpenChestWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~OpenChestWidget() override;

  void SetDelegate(views::IOpenChestViewDelegate* delegate) override { delegate_ = delegate; }
  void ShowLoader(bool shown) override;
  bool SetChest(const std::string& address) override;
  void SetBottomText(const std::string& text) override;
  void ShowCounter(bool shown) override;
  void SetCounter(const std::string& text) override;
  void StartChestDropAnimation() override;
  void SkipDropAnimation() override;
  void StartChestOpenAnimation() override;
  void HideGlow() override;
  void ResetView() override;

  kit::ui::CardOpeningAreaWidget& CardArea() const { return *cards_; }
  // Tests: the chest's place (0 at rest, negative above), whether it is open, the glow.
  double ChestLift() const { return lift_; }
  bool ChestOpen() const { return open_; }
  double Glow() const { return glow_; }
  QString BottomText() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void Kill();
  void SetLift(double lift);
  void SetScale(double x, double y);

  engine::TweenManager& tweens_;
  views::IOpenChestViewDelegate* delegate_ = nullptr;
  int look_ = -1;       // -1: no chest
  double lift_ = -1.0;  // in chest heights
  double scale_x_ = 1.0;
  double scale_y_ = 1.0;
  bool open_ = false;
  double glow_ = 0.0;
  engine::Sequence drop_;
  engine::Sequence open_seq_;
  engine::Sequence glow_seq_;
  kit::ui::TextLabel* bottom_;
  kit::ui::TextLabel* counter_;
  kit::ui::Spinner* loader_;
  engine::Tween spin_;
  kit::ui::CardOpeningAreaWidget* cards_;
};

}  // namespace rewards::ui
