#pragma once
// The bet cards of the pregame screen: a row of kit cards, one per stake, each with its title,
// an optional logo, the coin and experience prizes, the chance-to-win row and the entry part
// (the play button with the fee, or the advert entry with its watch button or countdown).
// Cards are made when asked and never destroyed. Main thread (the frame loop's).

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/card.h"
#include "matchmaking/views/bet_items_view.h"

namespace kit::ui {
class IconView;
class Panel;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace matchmaking::ui {

// The SVG drawn for a prize's sprite address (coins, tickets, experience, chests, packs...).
QString RewardIconFor(const std::string& asset);

// One prize: its icon and its amount.
class RewardChip final : public QWidget {
 public:
  // `large`: the card's main prizes; otherwise the chance-to-win row.
  RewardChip(bool large, QWidget* parent);
  void Show(const views::BetRewardViewData& reward);
  QString Value() const;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool large_;
  kit::ui::IconView* icon_;
  kit::ui::TextLabel* value_;
};

class BetCardWidget final : public kit::ui::Card, public views::IBetCardView {
 public:
  BetCardWidget(engine::TweenManager& tweens, int index, QWidget* parent);

  void SetDelegate(views::IBetItemsViewDelegate* delegate) { delegate_ = delegate; }
  // Run after the card was shown or hidden (the row re-centres its cards).
  void SetOnActiveChanged(std::function<void()> changed) { active_changed_ = std::move(changed); }

  void SetActive(bool active) override;
  void Show(const views::BetCardViewData& data) override;
  void SetEntry(views::BetCardEntry entry) override;
  void SetEnterForAdButtonActive(bool active) override;
  void SetAdCounterText(const std::string& text) override;
  void SetPlayButtonState(views::RequestButtonState state) override;
  void SetWatchAdButtonState(views::RequestButtonState state) override;

  // For tests and the pointer hint.
  kit::ui::RequestButton& PlayButton() const { return *play_; }
  kit::ui::RequestButton& WatchAdButton() const { return *watch_ad_; }
  const kit::ui::TextLabel& Title() const { return *title_; }
  const kit::ui::TextLabel& Counter() const { return *counter_; }
  views::BetCardEntry Entry() const { return entry_; }
  int ChanceToWinShown() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  int index_;
  std::function<void()> active_changed_;
  views::IBetItemsViewDelegate* delegate_ = nullptr;
  views::BetCardEntry entry_ = views::BetCardEntry::Fee;
  bool watch_button_shown_ = true;
  kit::ui::TextLabel* title_;
  kit::ui::IconView* logo_;
  bool has_logo_ = false;
  kit::ui::Panel* prizes_;
  RewardChip* coins_;
  RewardChip* xp_;
  kit::ui::TextLabel* chance_caption_;
  std::vector<RewardChip*> chance_;
  int chance_count_ = 0;
  kit::ui::RequestButton* play_;
  kit::ui::RequestButton* watch_ad_;
  kit::ui::TextLabel* counter_;
};

class BetItemsWidget final : public QWidget, public views::IBetItemsView {
 public:
  // The tween manager outlives the widget.
  explicit BetItemsWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);

  void SetDelegate(views::IBetItemsViewDelegate* delegate) override;
  views::IBetCardView& AddCard() override;
  void SetActive(bool active) override { setVisible(active); }

  int CardCount() const { return static_cast<int>(cards_.size()); }
  BetCardWidget& Card(int index) const { return *cards_.at(static_cast<std::size_t>(index)); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  engine::TweenManager& tweens_;
  views::IBetItemsViewDelegate* delegate_ = nullptr;
  std::vector<BetCardWidget*> cards_;
};

}  // namespace matchmaking::ui
