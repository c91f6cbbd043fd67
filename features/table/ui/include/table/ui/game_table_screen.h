#pragma once
// The scene "Game"'s root widget: the table (TableWidget) filling the window, the top bar and
// the connection banner over it, the chat panel with its open button, the round scoreboard
// above everything, and on the table's scene the four speech bubbles and the round-end reveal
// rows beside their seats. It shows or hides the opponent seats (IOpponentSeatsView) and keeps
// every piece beside its seat at any size. Passive; each piece implements its view interface. Main
// thread (the frame loop's).

#include <QWidget>
#include <array>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "table/ui/chat_panel_widget.h"
#include "table/ui/table_hud_widgets.h"
#include "table/ui/table_scene_items.h"
#include "table/ui/table_widget.h"
#include "table/views/table_hud_view.h"

namespace game::ui {

class GameTableScreen final : public QWidget, public views::IOpponentSeatsView {
 public:
  struct Timing {
    TableWidget::Timing table;
    ConnectionBanner::Timing banner;
    BubbleItem::Timing bubble;
    RevealRowsItem::Timing reveal;
  };
  GameTableScreen(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~GameTableScreen() override;

  void SetTheme(kit::ui::Theme theme);
  // IOpponentSeatsView: seats 0..count-1 shown.
  void SetCount(int count) override;

  TableWidget& Table() { return *table_; }
  TopBarWidget& TopBar() { return *top_bar_; }
  ConnectionBanner& Banner() { return *banner_; }
  ChatPanelWidget& Chat() { return *chat_; }
  BubbleItem& Bubble(int seat) { return *bubbles_.at(static_cast<std::size_t>(seat)); }
  RevealRowsItem& Reveal() { return *reveal_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceSeatPieces();

  engine::TweenManager& tweens_;
  TableWidget* table_;
  TopBarWidget* top_bar_;
  ConnectionBanner* banner_;
  ChatPanelWidget* chat_;
  std::array<std::unique_ptr<BubbleItem>, 4> bubbles_;
  std::unique_ptr<RevealRowsItem> reveal_;
  int players_ = 2;
};

}  // namespace game::ui
