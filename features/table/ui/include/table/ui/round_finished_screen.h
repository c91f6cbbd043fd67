#pragma once
// The root of the scene "Round Finished": a layer over the table that holds only the round
// scoreboard, so the table below takes the clicks while the board is hidden. It paints nothing
// itself. Main thread.

#include <QWidget>

#include "table/ui/table_hud_widgets.h"

namespace game::ui {

class RoundFinishedScreen final : public QWidget {
 public:
  RoundFinishedScreen(engine::TweenManager& tweens, ScoreboardWidget::Timing timing,
                      QWidget* parent = nullptr);

  ScoreboardWidget& Scoreboard() { return *scoreboard_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ScoreboardWidget* scoreboard_;
};

}  // namespace game::ui
