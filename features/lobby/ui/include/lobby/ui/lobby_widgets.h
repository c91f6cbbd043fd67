#pragma once
// The lobby's widgets, drawn with the kit's look. Main thread (the frame loop's).
//
// LobbyBarsWidget: the top bar (balance pills with top-up buttons; the balances-only panel;
// the collection tabs) and the bottom navigation (Home, Shop, Collection, Inventory, with the
// collection counter; the room-code strip). Its root paints nothing: only the bars take input.
// LobbyMainWidget: the home tab: the profile card (avatar with initials, name, level,
// experience bar, friends, mail and settings), the play button, the tournament button, the
// daily chest and the wheel, and the three countdown buttons. Its root paints nothing either.
// LobbyBackgroundWidget: the themed backdrop with a soft table-felt glow.
// PlaceholderScreen: a screen of a feature this build does not have yet, saying so, with a way
// back.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "lobby/views/bars_view.h"
#include "lobby/views/bounce_target.h"
#include "lobby/views/main_view.h"

class QAbstractButton;

namespace kit::ui {
class GameButton;
class TabButton;
class TextLabel;
class IconView;
}  // namespace kit::ui

namespace lobby::ui {

// A button as the gate sees it; does nothing once the button is gone.
std::shared_ptr<views::IInteractableView> InteractableOf(QAbstractButton* button);

class BalancePill;
class BottomBarButton;

class LobbyBarsWidget final : public QWidget, public views::ITopBarView {
 public:
  // The tween manager (the balances' count-up, the buttons' animations) outlives the widget.
  explicit LobbyBarsWidget(engine::TweenManager& tweens);

  void SetDelegate(views::ITopBarDelegate* delegate) override { top_delegate_ = delegate; }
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
  kit::ui::TextLabel* room_code_;
  kit::ui::GameButton* share_;
  std::map<views::BottomButton, std::shared_ptr<views::IInteractableView>> interactables_;
};

// The bottom bar's view (its SetBarType shares a name with the top bar's).
std::shared_ptr<views::IBottomBarView> BottomBarOf(LobbyBarsWidget& widget);

class ExperienceBar;
class ProfileAvatarButton;

class LobbyMainWidget final : public QWidget, public views::IMainView {
 public:
  // The tween manager (the experience bar's refill, the bounce) outlives the widget.
  explicit LobbyMainWidget(engine::TweenManager& tweens);
  ~LobbyMainWidget() override;

  void SetDelegate(views::MainButton button, views::IMainDelegate* delegate) override;
  std::shared_ptr<views::IInteractableView> Button(views::MainButton button) override;
  void SetTimerEnabled(views::CountdownItem item, bool enabled) override;
  void SetTimerText(views::CountdownItem item, const std::string& text) override;
  void SetPlayerName(const std::string& name) override;
  void SetLevelText(const std::string& text) override;
  void SetProgress(double fraction, bool animate) override;
  void SetProgressText(const std::string& text) override;
  void SetAvatar(const views::AvatarData& avatar) override;
  void SetCoins(int value, bool animate) override;
  void SetTickets(int value, bool animate) override;

  QAbstractButton* ButtonWidget(views::MainButton button) const;
  // The daily chest's attention bounce moves this; harmless once the widget is gone.
  std::shared_ptr<views::IBounceTarget> ChestBounceTarget();
  double ProgressShown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Add(views::MainButton button, QAbstractButton* widget);
  void PlaceChest();
  friend class ChestBounce;
  struct Countdown {
    kit::ui::GameButton* button = nullptr;
    kit::ui::TextLabel* timer = nullptr;
  };

  QWidget* profile_;
  ProfileAvatarButton* avatar_;
  kit::ui::TextLabel* name_;
  kit::ui::TextLabel* level_;
  ExperienceBar* experience_;
  kit::ui::TextLabel* experience_text_;
  kit::ui::GameButton* play_;
  kit::ui::TextLabel* play_caption_;
  kit::ui::GameButton* tournament_;
  kit::ui::GameButton* chest_;
  kit::ui::GameButton* wheel_;
  std::array<Countdown, 3> countdowns_;
  std::array<kit::ui::GameButton*, 3> round_buttons_{};
  std::map<views::MainButton, QAbstractButton*> buttons_;
  std::map<views::MainButton, views::IMainDelegate*> delegates_;
  std::map<views::MainButton, std::shared_ptr<views::IInteractableView>> interactables_;
  QString full_name_;
  engine::TweenManager& tweens_;
  engine::Tween refill_;
  QRect chest_rest_;
  double chest_lift_ = 0.0;  // units above the rest place
  double chest_stretch_ = 1.0;
  int coins_ = 0;
  int tickets_ = 0;
};

class LobbyBackgroundWidget final : public QWidget {
 public:
  LobbyBackgroundWidget();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Stays the bottom layer whatever order the lobby's scenes were loaded in.
  void showEvent(QShowEvent* event) override;
};

class PlaceholderScreen final : public QWidget {
 public:
  // `title`: the feature's name; `on_back` runs when the player leaves the screen.
  PlaceholderScreen(const QString& title, std::function<void()> on_back);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* text_;
  kit::ui::GameButton* back_;
};

}  // namespace lobby::ui
