#pragma once
// The collection screen's gift bar: a gift, the stars towards the shell mini game ("3/5") and
// the button that opens it, green with "Play" once the stars are in, pale with "More info"
// before (tappable in both looks); a spinner replaces the caption while the game is prepared.
// Main thread.

#include <QString>
#include <QWidget>

#include "collections/views/shell_game/gift_bar_view.h"
#include "engine/tween/tween_manager.h"

namespace kit::ui {
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace collections::ui {

inline constexpr const char* kGiftBarButtonName = "ShellGameOffer";

struct GiftBarTexts {
  QString play;       // "play"
  QString more_info;  // "more info"
};

class GiftBarWidget final : public QWidget, public views::IGiftBarView {
 public:
  GiftBarWidget(engine::TweenManager& tweens, GiftBarTexts texts, QWidget* parent = nullptr);

  void SetDelegate(views::IGiftBarViewDelegate* delegate) override { delegate_ = delegate; }
  void SetStars(int current, int total) override;
  void SetRequesting(bool requesting) override;
  void SetRewardAddress(const std::string& address) override { reward_address_ = address; }
  void SetVisible(bool visible) override { setVisible(visible); }

  QSize sizeHint() const override;
  kit::ui::RequestButton& Button() const { return *button_; }
  const QString& StarsText() const;
  bool PlayLook() const { return play_look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GiftBarTexts texts_;
  views::IGiftBarViewDelegate* delegate_ = nullptr;
  kit::ui::RequestButton* button_;
  kit::ui::TextLabel* stars_;
  std::string reward_address_;
  bool play_look_ = true;
};

}  // namespace collections::ui
