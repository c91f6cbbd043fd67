#pragma once
// The lobby's bars, drawn with the kit's look. Main thread (the frame loop's).
//
// The top bar (balance pills with top-up buttons; the balances-only panel; the collection tabs)
// and the bottom navigation (Home, Shop, Collection, Inventory, with the collection counter; the
// room-code strip). Its root paints nothing: only the bars take input.

#include <QWidget>
#include <array>
#include <map>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "lobby/views/bars_view.h"

class QAbstractButton;

namespace kit::ui {
class GameButton;
class TabButton;
class TextLabel;
}  // namespace kit::ui

namespace lobby::ui {

class BalancePill;
class BottomBarButton;

class LobbyBarsWidget final : public QWidget, public views::ITopBarView {
 public:
  // The tween manager (the balances' count-up, the buttons' animations) outlives the widget.
  explicit LobbyBarsWidget(engine::TweenManager& tweens);

  void SetDelegate(views::ITopBarDelegate* delegate) override { top_delegate_ = delegate; }
  void SetTexts(const views::BarTexts& texts) override;
  void SetBarType(core::BarType type) override;
  void SetBalance(views::BalancePanel panel, views::Currency currency, int value,
                  bool animate) override;
  engine::Vec3 IconPosition(views::BalancePanel panel, views::Currency currency) const override;
  void SetCollectionTabShown(int tab, bool shown) override;
  void SetCollectionTabInteractable(int tab, bool interactable) override;

  // The bottom bar's side (BottomBarOf wraps it as its view).
  void SetBottomDelegate(views::IBottomBarDelegate* delegate) { bottom_delegate_ = delegate; }
  void SetBottomBarType(core::BarType type);
  void SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button, bool animate);
  void SetCollectionBadge(int count);
  void SetRoomCode(const std::string& code);
  std::shared_ptr<views::IInteractableView> Button(views::BottomButton button);
  QAbstractButton* NavButton(views::BottomButton button) const;
  BottomBarButton* Nav(views::BottomButton button) const;
  // The amount a pill shows, as the player reads it.
  QString BalanceText(views::BalancePanel panel, views::Currency currency) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  views::ITopBarDelegate* top_delegate_ = nullptr;
  views::IBottomBarDelegate* bottom_delegate_ = nullptr;
  core::BarType top_type_ = core::BarType::Main;
  core::BarType bottom_type_ = core::BarType::Main;
  QWidget* top_main_;
  QWidget* top_balances_only_;
  QWidget* top_collection_;
  std::array<BalancePill*, 2> main_pills_{};
  std::array<BalancePill*, 2> only_pills_{};
  std::array<kit::ui::TabButton*, 4> collection_tabs_{};
  std::array<bool, 4> tab_shown_{true, true, true, true};
  QWidget* bottom_main_;
  QWidget* bottom_tournament_;
  QWidget* bottom_room_code_;
  std::array<BottomBarButton*, 4> nav_{};
  kit::ui::TextLabel* tournament_;
  kit::ui::TextLabel* room_code_;
  kit::ui::GameButton* share_;
  std::map<views::BottomButton, std::shared_ptr<views::IInteractableView>> interactables_;
};

// The bottom bar's view (its SetBarType shares a name with the top bar's).
std::shared_ptr<views::IBottomBarView> BottomBarOf(LobbyBarsWidget& widget);

}  // namespace lobby::ui
