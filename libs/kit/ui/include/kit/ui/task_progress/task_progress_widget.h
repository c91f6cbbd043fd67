#pragma once
// The task-progress popup in the kit's look: a card at the top of the screen with the
// mission's icon, its text, a progress bar with its "current/total" counter, the check mark
// and the close button; the rest of the screen stays free and clickable. It implements the
// popup's passive view; bar and counter move with the kit's count-up. Main thread.

#include <QWidget>
#include <memory>
#include <string>

#include "core/startup/game_settings.h"
#include "kit/task_progress/progress_count_up.h"
#include "kit/task_progress/task_progress_view.h"

namespace engine {
class TweenManager;
}  // namespace engine

namespace kit::ui {

class Card;
class CloseButton;
class IconView;
class TextLabel;

// The fill of a progress bar over its sunken track, at a fraction in [0, 1].
class ProgressBar final : public QWidget {
 public:
  explicit ProgressBar(QWidget* parent = nullptr);
  void SetFraction(double fraction);
  double Fraction() const { return fraction_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_ = 0.0;
};

// The picture of a mission's icon address: our icon of that name when the kit has one, else
// the trophy.
QString MissionIconPath(const std::string& address);

class TaskProgressWidget final : public QWidget, public core::task_progress::ITaskProgressView {
 public:
  TaskProgressWidget(engine::TweenManager& tweens,
                     std::shared_ptr<const core::TaskProgressSettings> settings,
                     QWidget* parent = nullptr);
  ~TaskProgressWidget() override;

  Card& CardWidget() const { return *card_; }
  ProgressBar& Bar() const { return *bar_; }
  QString CounterText() const;
  QString HeaderText() const;
  bool CheckmarkShown() const;
  CloseButton& CloseWidget() const { return *close_; }

  void SetDelegate(core::task_progress::ITaskProgressViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void SetHeader(const std::string& text) override;
  void SetIconUrl(const std::string& url) override;
  void SetProgress(int current, int total) override;
  void AnimateProgress(int from, int to, int total) override;
  void EnableCheckmarkObject(bool on) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();

  core::task_progress::ITaskProgressViewDelegate* delegate_ = nullptr;
  Card* card_;
  IconView* icon_;
  TextLabel* header_;
  ProgressBar* bar_;
  TextLabel* counter_;
  QWidget* checkmark_;
  CloseButton* close_;
  std::unique_ptr<core::task_progress::ProgressCountUp> count_up_;
};

}  // namespace kit::ui
