#pragma once
// The free-rewards popup: a card over the dimmed lobby with the title, the popup's own coin and
// ticket balances, the close button, the ladder's rungs in a row (each a small card with its
// position, picture, amount and either its collect button, its collected mark or, for VIP
// rungs, the VIP badge and a more-info button), the bottom line (the call to action or the
// time to the next rung) and the two daily-bonus rows. A press on the dimmed area closes it
// too. Main thread.

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "rewards/views/free_rewards/free_rewards_popup_view.h"

namespace kit::ui {
class BalanceWidget;
class Card;
class CloseButton;
class GameButton;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace rewards::ui {

inline constexpr const char* kCloseFreeRewardsName = "CloseFreeRewards";
// Followed by the rung's or row's index.
inline constexpr const char* kCollectRungName = "CollectRung";
inline constexpr const char* kRungMoreInfoName = "RungMoreInfo";
inline constexpr const char* kCollectBonusName = "CollectBonus";
inline constexpr const char* kBonusVipInfoName = "BonusVipInfo";

class RungWidget final : public QWidget, public views::IRungView {
 public:
  explicit RungWidget(QWidget* parent = nullptr);
  void SetTexts(const views::FreeRewardsTexts& texts);
  void SetIndex(int index);

  void SetDelegate(views::IRungDelegate* delegate) override { delegate_ = delegate; }
  void SetPosition(const std::string& text) override;
  void SetValue(const std::string& text) override;
  void SetPreviewImage(const std::string& address, const std::string& fallback) override;
  void SetLook(const views::RungLook& look) override;
  engine::Vec3 IconPosition() const override;

  // Tests.
  const views::RungLook& Look() const { return look_; }
  const QString& IconPath() const { return icon_path_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF IconRect() const;
  void Layout();

  views::IRungDelegate* delegate_ = nullptr;
  kit::ui::TextLabel* position_;
  kit::ui::TextLabel* value_;
  kit::ui::TextLabel* collected_;
  kit::ui::GameButton* collect_;
  kit::ui::GameButton* more_info_;
  QString icon_path_;
  QString position_text_;
  views::RungLook look_;
};

class BonusRowWidget final : public QWidget, public views::IBonusRowView {
 public:
  BonusRowWidget(engine::TweenManager& tweens, int index, QWidget* parent = nullptr);
  void SetTexts(const QString& title, const views::FreeRewardsTexts& texts);

  void SetDelegate(views::IBonusRowDelegate* delegate) override { delegate_ = delegate; }
  void SetReady(bool ready) override;
  void SetRequesting(bool waiting) override;
  void SetVipLook(bool vip) override;
  void SetPreviewImage(const std::string& address) override;
  void SetValue(const std::string& text) override;
  void SetTimerText(const std::string& text) override;
  void SetVipInfoShown(bool shown) override;
  engine::Vec3 PreviewPosition() const override;

  // Tests.
  bool CollectShown() const;
  bool TimerShown() const;
  bool InfoShown() const;
  bool Requesting() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF IconRect() const;
  void Layout();

  views::IBonusRowDelegate* delegate_ = nullptr;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* value_;
  kit::ui::RequestButton* collect_;
  QWidget* timer_box_;
  kit::ui::TextLabel* timer_caption_;
  kit::ui::TextLabel* timer_;
  kit::ui::GameButton* info_;
  QString icon_path_;
  bool vip_ = false;
};

class FreeRewardsPopupWidget final : public QWidget, public views::IFreeRewardsPopupView {
 public:
  // The tween manager outlives the widget.
  explicit FreeRewardsPopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~FreeRewardsPopupWidget() override;

  void SetDelegate(views::IFreeRewardsPopupViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetTexts(const views::FreeRewardsTexts& texts) override;
  void SetBalance(views::PopupBalance balance, int value, bool animate) override;
  engine::Vec3 BalanceIconPosition(views::PopupBalance balance) const override;
  void SetTimerActivity(bool running) override;
  void ShowTimer(const std::string& text) override;
  views::IRungView& AddRung() override;
  void ParkRungs() override;
  int RungCount() const override { return shown_; }
  views::IBonusRowView& BonusRow(int index) override;

  // Tests and screenshots.
  RungWidget& Rung(int index) const { return *rungs_[static_cast<std::size_t>(index)]; }
  BonusRowWidget& Row(int index) const { return *rows_[static_cast<std::size_t>(index)]; }
  bool TimerShown() const;
  bool CallToActionShown() const;
  QString TimerText() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  views::IFreeRewardsPopupViewDelegate* delegate_ = nullptr;
  views::FreeRewardsTexts texts_;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::CloseButton* close_;
  kit::ui::BalanceWidget* coins_;
  kit::ui::BalanceWidget* tickets_;
  QWidget* ladder_;
  std::vector<RungWidget*> rungs_;  // the first shown_ are shown, the rest parked
  int shown_ = 0;
  kit::ui::TextLabel* call_to_action_;
  QWidget* bottom_timer_;
  kit::ui::TextLabel* timer_caption_;
  kit::ui::TextLabel* timer_;
  std::array<BonusRowWidget*, 2> rows_{};
};

}  // namespace rewards::ui
