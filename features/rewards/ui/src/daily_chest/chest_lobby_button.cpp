/*
 * Puts a chest progress widget on a lobby button in place of the button's icon and label, and
 * keeps its size and title in step with the button. The follower belongs to the widget and the
 * widget to the button, so they are deleted together.
 */
#include "rewards/ui/daily_chest/chest_lobby_button.h"

#include <QEvent>
#include <QObject>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/game_button.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"

namespace rewards::ui {
namespace {

// Keeps the widget inside the button's face and its title the button's text.
class FollowButton final : public QObject {
 public:
  FollowButton(kit::ui::GameButton& button, ChestProgressWidget& widget)
      : QObject(&widget), button_(button), widget_(widget) {
    button.installEventFilter(this);
    Place();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
    // Checked on every event the button gets, whatever its type; the stored title keeps an
    // unchanged text from being set again.
    if (title_ != button_.text()) Retitle();
    return false;
  }

 private:
  void Place() {
    const double unit = kit::ui::UnitOf(&button_);
    const int pad = static_cast<int>(std::lround(10 * unit));
    // Above the face's lip.
    const int lip = static_cast<int>(std::lround(6 * unit));
    // At one pixel per unit a button of 200 by 80 gives a widget of 180 by 64 at (10, 5).
    widget_.setGeometry(pad, pad / 2, button_.width() - 2 * pad, button_.height() - pad - lip);
  }
  void Retitle() {
    title_ = button_.text();
    widget_.SetTitle(title_);
  }

  kit::ui::GameButton& button_;
  ChestProgressWidget& widget_;
  QString title_;
};

}  // namespace

ChestProgressWidget& AttachChestProgress(kit::ui::GameButton& button) {
  auto* widget = new ChestProgressWidget(&button);
  widget->SetOnButtonFace(true);
  button.SetIconPath({});
  button.SetLabelShown(false);
  new FollowButton(button, *widget);
  widget->show();
  return *widget;
}

}  // namespace rewards::ui
