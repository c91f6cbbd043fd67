#pragma once
// One tournament card: a ribbon with the name (green for an ongoing tournament, blue for an
// upcoming one, gold for an ended one), the icon, the countdown (not on ended cards) or the
// player's place, and the card's button (details or prize; none on upcoming cards). Main
// thread (the frame loop's).

#include <functional>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/card.h"
#include "tournaments/views/tournaments_view.h"

namespace kit::ui {
class GameButton;
class IconView;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace tournaments::ui {

class TournamentCardWidget final : public kit::ui::Card, public views::ITournamentCard {
 public:
  TournamentCardWidget(engine::TweenManager& tweens, QWidget* parent);

  // The card's content; its button runs `on_pressed` from now on, and nothing else.
  void Fill(const views::CardData& card, std::function<void()> on_pressed);
  // Back to the pool: no action, not requesting.
  void Release();

  void SetTimerText(const std::string& text) override;
  void SetRequesting(bool requesting) override;

  views::Section Kind() const { return section_; }
  // Tests: the parts.
  kit::ui::GameButton* DetailsButton() const { return details_; }
  kit::ui::RequestButton* PrizeButton() const { return prize_; }
  QString Name() const;
  QString TimerText() const;
  QString PlaceText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Press();

  views::Section section_ = views::Section::Current;
  std::function<void()> on_pressed_;
  kit::ui::TextLabel* name_;
  kit::ui::IconView* icon_;
  kit::ui::TextLabel* caption_;
  kit::ui::TextLabel* timer_;
  kit::ui::TextLabel* place_;
  kit::ui::GameButton* details_;
  kit::ui::RequestButton* prize_;
};

}  // namespace tournaments::ui
