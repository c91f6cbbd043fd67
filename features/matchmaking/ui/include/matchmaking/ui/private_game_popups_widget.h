/*
 * Declares three widgets that each implement one view interface, so a presenter can drive them
 * without knowing about Qt. State comes in through the overridden setters, and the way back is a
 * delegate pointer that stays null until SetDelegate() is called. The two dialogs take the tween
 * manager only as a constructor argument; the invitation also keeps a reference to it, next to the
 * tween and the life share of its countdown. The kit widgets are held by pointer and handed out as
 * references by the accessors.
 */
#pragma once
// The popups of private games: the player count with the join-by-code field, the four-player
// unlock and the invitation to a friend's game. Each is a card over a dimmed screen. Passive:
// the presenters drive them through their view interfaces. Main thread (the frame loop's).

#include <QWidget>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/avatar_view.h"
#include "matchmaking/views/private_game_views.h"

// Declared outside the project's namespaces because it is a Qt class. Forward declarations are
// enough in this header: members are pointers and the inline accessors only bind references. Code
// that calls into a returned widget must include that widget's own header.
class QLineEdit;

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class IconView;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace matchmaking::ui {

class ChoosePlayerCountWidget final : public QWidget, public views::IChoosePlayerCountView {
 public:
  explicit ChoosePlayerCountWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);

  // The pointer is not owned. A new call simply replaces the old delegate, so whoever sets one
  // keeps it alive or replaces it before it goes.
  void SetDelegate(views::IChoosePlayerCountViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetTexts(const views::ChoosePlayerCountTexts& texts) override;
  void SetFourPlayersButtonLocked(bool locked) override;
  void SetJoinButtonState(views::RequestButtonState state) override;
  void ClearCode() override;
  void SetCodeFocused(bool focused) override;
  void SetCodeMessage(const std::string& text) override;

  // For tests.
  kit::ui::GameButton& TwoPlayersButton() const { return *two_; }
  kit::ui::GameButton& FourPlayersButton() const { return *four_; }
  kit::ui::RequestButton& JoinButton() const { return *join_; }
  QLineEdit& CodeField() const { return *code_; }
  // Defined out of line because turning a CloseButton into its QWidget base needs the complete
  // type, which is only forward declared here.
  QWidget& CloseButton() const;
  bool LockShown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Qt delivers this after a change of the widget's own state, such as its font, palette, style or
  // enabled flag.
  void changeEvent(QEvent* event) override;

 private:
  void Layout();
  void StyleField();

  views::IChoosePlayerCountViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::GameButton* two_;
  kit::ui::GameButton* four_;
  kit::ui::IconView* lock_;
  kit::ui::TextLabel* join_title_;
  QLineEdit* code_;
  kit::ui::RequestButton* join_;
  kit::ui::TextLabel* message_;
  kit::ui::CloseButton* close_;
};

// The unlock action sits on a RequestButton, the kind that has a requesting state, while the VIP
// action is a plain GameButton without one.
class UnlockPrivateGameWidget final : public QWidget, public views::IUnlockPrivateGameView {
 public:
  explicit UnlockPrivateGameWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);

  void SetDelegate(views::IUnlockPrivateGameViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetTexts(const views::UnlockPrivateGameTexts& texts) override;
  void SetUnlockWaitingState(bool waiting) override;

  kit::ui::RequestButton& UnlockButton() const { return *unlock_; }
  kit::ui::GameButton& VipButton() const { return *vip_; }
  QWidget& CloseButton() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Layout();

  views::IUnlockPrivateGameViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::IconView* icon_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* message_;
  kit::ui::RequestButton* unlock_;
  kit::ui::GameButton* vip_;
  kit::ui::CloseButton* close_;
};

// The invitation: a card at the top of the screen that leaves the rest usable.
class GameInvitationWidget final : public QWidget, public views::IGameInvitationView {
 public:
  // The manager is kept by reference, so it has to outlive this widget.
  explicit GameInvitationWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~GameInvitationWidget() override;

  void SetDelegate(views::IGameInvitationViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::GameInvitationTexts& texts) override;
  void SetAvatar(const std::string& url) override;
  void SetUsername(const std::string& name) override;
  void SetBet(const std::string& text) override;
  void SetAcceptingState() override;
  void SetDefaultState() override;
  void AnimateReversedProgress(double seconds) override;
  void StopAnimation() override;

  kit::ui::RequestButton& AcceptButton() const { return *accept_; }
  kit::ui::GameButton& DeclineButton() const { return *decline_; }
  // 1 full, 0 drained.
  double LifeShare() const { return life_; }
  // Where the card sits, for the layer's input.
  QRect CardRect() const;

 protected:
  // There is no paintEvent override here, unlike in the two dialogs: what the user sees comes from
  // the child widgets.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  engine::TweenManager& tweens_;
  views::IGameInvitationViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  kit::ui::AvatarView* avatar_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* username_;
  kit::ui::TextLabel* bet_;
  kit::ui::RequestButton* accept_;
  kit::ui::GameButton* decline_;
  QWidget* bar_;
  // Starts full, so LifeShare() reads 1 until a countdown changes it.
  double life_ = 1.0;
  // Held by value, which is why the tween header is included above rather than forward declared.
  engine::Tween tween_;
};

}  // namespace matchmaking::ui
