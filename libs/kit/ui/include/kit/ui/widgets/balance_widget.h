#pragma once
// BalanceWidget: a currency amount on a sunken pill with its icon, a top-up button and the
// change ("+150") that shows beside it while the amount fades out; the amount counts through
// kit::BalanceView. Main thread (the frame loop's).

#include <QPushButton>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/balance_view.h"

namespace kit::ui {

class BalanceWidget : public QWidget, private kit::IBalanceTexts {
 public:
  // `icon`: the currency's SVG. The tween manager outlives the widget.
  BalanceWidget(engine::TweenManager& tweens, const QString& icon, QWidget* parent = nullptr);
  ~BalanceWidget() override;

  kit::BalanceView& View() { return *view_; }
  QPushButton& TopUpButton() const { return *top_up_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceChange();
  void SetBalanceText(const std::string& text) override;
  void SetBalanceColor(engine::Color color) override;
  engine::Color BalanceColor() const override { return balance_colour_; }
  void SetTemporalText(const std::string& text) override;
  void SetTemporalColor(engine::Color color) override;
  engine::Color TemporalColor() const override { return temporal_colour_; }

  IconView* icon_;
  TextLabel* amount_;
  TextLabel* change_;
  QPushButton* top_up_;
  engine::Color balance_colour_{1, 1, 1, 1};
  engine::Color temporal_colour_{1, 1, 1, 0};
  std::unique_ptr<kit::BalanceView> view_;
};

}  // namespace kit::ui
