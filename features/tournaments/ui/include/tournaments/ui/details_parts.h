#pragma once
// Parts of the details screen: the stake chip over the play button (one or two amounts with
// their icons, or a text in their place) and one entry of the boost list (its multiplier text,
// the advert icon, selected in green). Main thread.

#include <QString>
#include <QWidget>
#include <functional>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/request_button.h"
#include "tournaments/views/tournament_details_view.h"

namespace tournaments::ui {

class StakeWidget final : public QWidget {
 public:
  explicit StakeWidget(QWidget* parent = nullptr);
  void SetBet(const views::BetData& bet);
  const views::BetData& Bet() const { return bet_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  views::BetData bet_;
};

class BoostEntryWidget final : public kit::ui::RequestButton, public views::IBoostEntry {
 public:
  BoostEntryWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  // Reused from the pool: a new text and action, idle, not selected.
  void Fill(const QString& description, std::function<void()> on_pressed);
  void SetSelected(bool selected);
  bool Selected() const { return selected_; }
  bool VideoIconShown() const { return video_; }
  bool Waiting() const { return waiting_; }

  void SetVideoIconShown(bool shown) override;
  void SetWaiting(bool waiting) override;

 private:
  std::function<void()> on_pressed_;
  bool selected_ = false;
  bool video_ = false;
  bool waiting_ = false;
};

}  // namespace tournaments::ui
