#pragma once
// The tournaments list screen: the back and rules buttons and the title in the top row, beside
// the lobby's balances, and between the lobby's bars the three sections side by side, each a
// heading over its cards; the ended section ends with the show-more button while cards are
// folded. The list scrolls by the mouse wheel or by dragging it. Cards come from a pool: a
// returned card is hidden and kept for the next one. Its root paints nothing, so the lobby's
// backdrop and bars show. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "tournaments/views/tournaments_view.h"

class QScrollArea;

namespace kit::ui {
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace tournaments::ui {

class TournamentCardWidget;

class TournamentsWidget final : public QWidget, public views::ITournamentsView {
 public:
  // The tween manager outlives the widget.
  explicit TournamentsWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~TournamentsWidget() override;

  void SetDelegate(views::ITournamentsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::ListTexts& texts) override;
  views::ITournamentCard& AddCard(const views::CardData& card,
                                  std::function<void()> on_pressed) override;
  void ClearSection(views::Section section) override;
  void SetSectionVisible(views::Section section, bool visible) override;
  void HideExcessEndedTournaments(int from) override;

  // Tests: the shown cards of a section in order, the show-more button, the header buttons.
  const std::vector<TournamentCardWidget*>& Cards(views::Section section) const;
  kit::ui::GameButton* ShowMoreButton() const { return show_more_; }
  kit::ui::GameButton* BackButton() const { return back_; }
  kit::ui::GameButton* InfoButton() const { return info_; }
  QScrollArea* List() const { return scroll_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SectionParts {
    kit::ui::TextLabel* heading = nullptr;
    std::vector<TournamentCardWidget*> cards;
    bool visible = false;
  };
  void ShowAllEnded();
  void Relayout();

  engine::TweenManager& tweens_;
  views::ITournamentsViewDelegate* delegate_ = nullptr;
  kit::ui::GameButton* back_;
  kit::ui::GameButton* info_;
  kit::ui::TextLabel* title_;
  QScrollArea* scroll_;
  QWidget* content_;
  kit::ui::GameButton* show_more_;
  bool show_more_shown_ = false;
  // A press on the list outside the cards' buttons, in scene pixels and scroll-bar values.
  struct Drag {
    bool pressed = false;
    double press_y = 0;
    int press_value = 0;
    bool moved = false;
  };
  Drag drag_;
  std::array<SectionParts, 3> sections_;
  std::vector<TournamentCardWidget*> pool_;
};

}  // namespace tournaments::ui
