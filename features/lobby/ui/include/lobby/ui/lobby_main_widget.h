#pragma once
// The lobby's home tab, drawn with the kit's look. Main thread (the frame loop's).
//
// The profile card (avatar, name, level, experience bar), the friends, mail and settings
// buttons, the play button, the tournament button, the daily chest and the wheel, and the three
// countdown buttons. Its root paints nothing.

#include <QWidget>
#include <array>
#include <map>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "lobby/views/bounce_target.h"
#include "lobby/views/main_view.h"

class QAbstractButton;

namespace kit::ui {
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace lobby::ui {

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
  void SetTexts(const views::MainTexts& texts) override;
  void SetPlayerName(const std::string& name) override;
  void SetLevelText(const std::string& text) override;
  void SetProgress(double fraction, bool animate) override;
  void SetProgressText(const std::string& text) override;
  void SetAvatar(const views::AvatarData& avatar) override;
  void SetCoins(int value, bool animate) override;
  void SetTickets(int value, bool animate) override;

  QAbstractButton* ButtonWidget(views::MainButton button) const;
  // The daily chest's attention bounce moves this; harmless once the widget is gone.
  std::unique_ptr<views::IBounceTarget> ChestBounceTarget();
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
  QAbstractButton* card_press_;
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

}  // namespace lobby::ui
