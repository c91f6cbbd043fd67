#pragma once
// One row of the results: the place, the avatar (the kit's: the picture of the row's URL, the
// name's initials on a colour until it comes) with its frame ring and rematch mark, the name with
// the local player's sign, the tournament boost and score, the score, the coins and XP won, the
// pack preview and the add-friend button. Styled by the row data's background, sub-background and
// sign indices for the theme of its root. Main thread.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "results/views/game_over_view.h"

namespace kit::ui {
class AvatarPicture;
class Badge;
class GameButton;
class IconView;
class TextLabel;
}  // namespace kit::ui

namespace results::ui {

inline constexpr const char* kAddFriendButtonName = "AddFriend";

class PlayerRowWidget final : public QWidget {
 public:
  // `you` marks the local player's row.
  explicit PlayerRowWidget(const QString& you = "YOU", QWidget* parent = nullptr);
  ~PlayerRowWidget() override;

  void Show(const views::PlayerRow& row);
  void SetAddFriendShown(bool shown);
  void SetRematch(views::RematchState state, views::RematchBackground background);
  // Called on each add-friend press.
  void SetOnAddFriend(std::function<void()> on_press) { on_add_friend_ = std::move(on_press); }

  const views::PlayerRow& Data() const { return row_; }
  views::RematchState Rematch() const { return rematch_; }
  kit::ui::GameButton& AddFriendButton() const { return *add_friend_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  views::PlayerRow row_;
  views::RematchState rematch_ = views::RematchState::Hidden;
  views::RematchBackground rematch_background_ = views::RematchBackground::Grey;
  std::function<void()> on_add_friend_;
  std::unique_ptr<kit::ui::AvatarPicture> avatar_;
  kit::ui::TextLabel* name_;
  kit::ui::Badge* you_;
  kit::ui::Badge* modifier_[3];  // one per boost style
  kit::ui::TextLabel* tournament_result_;
  kit::ui::TextLabel* score_;
  kit::ui::IconView* coin_icon_;
  kit::ui::TextLabel* coins_;
  kit::ui::IconView* xp_icon_;
  kit::ui::TextLabel* xp_;
  kit::ui::IconView* pack_;
  kit::ui::GameButton* add_friend_;
};

}  // namespace results::ui
