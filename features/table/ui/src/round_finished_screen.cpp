/*
 * Shows one scoreboard over a translucent, frameless-looking host: the screen owns the board as a
 * Qt child and keeps it stretched to its own full area.
 */
#include "table/ui/round_finished_screen.h"

namespace game::ui {

RoundFinishedScreen::RoundFinishedScreen(engine::TweenManager& tweens,
                                         ScoreboardWidget::Timing timing, QWidget* parent)
    : QWidget(parent) {
  setObjectName("RoundFinishedScreen");
  setAttribute(Qt::WA_TranslucentBackground);
  scoreboard_ = new ScoreboardWidget(tweens, timing, this);
  resize(1280, 720);
}

void RoundFinishedScreen::resizeEvent(QResizeEvent*) {
  scoreboard_->setGeometry(rect());
}

}  // namespace game::ui
