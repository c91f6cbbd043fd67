#pragma once
// A balance pill of the lobby's top bar. Main thread (the frame loop's).

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "engine/tween/tween_manager.h"
#include "kit/widgets/balance_view.h"
#include "lobby/views/bars_view.h"

class QHBoxLayout;

namespace kit::ui {
class GameButton;
class IconView;
class TextLabel;
}  // namespace kit::ui

namespace lobby::ui {

// A rounded, sunken pill with a currency icon, the amount and a green top-up button.
// The amount counts up or down through the kit's balance view when animated.
class BalancePill final : public QWidget, private kit::IBalanceTexts {
 public:
  BalancePill(engine::TweenManager& tweens, views::Currency currency, QWidget* parent);
  ~BalancePill() override;

  void SetValue(int value, bool animate);
  QString Text() const;
  kit::ui::GameButton* Plus() const { return plus_; }
  QWidget* Icon() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The view counts in plain digits; the pill groups them as everywhere else.
  void SetBalanceText(const std::string& text) override;
  void SetBalanceColor(engine::Color color) override { balance_colour_ = color; }
  engine::Color BalanceColor() const override { return balance_colour_; }
  void SetTemporalText(const std::string&) override {}
  void SetTemporalColor(engine::Color color) override { temporal_colour_ = color; }
  engine::Color TemporalColor() const override { return temporal_colour_; }

  QHBoxLayout* row_;
  kit::ui::IconView* icon_;
  kit::ui::TextLabel* amount_;
  kit::ui::GameButton* plus_;
  engine::Color balance_colour_{1, 1, 1, 1};
  engine::Color temporal_colour_{1, 1, 1, 0};
  std::unique_ptr<kit::BalanceView> view_;
};

}  // namespace lobby::ui
