#pragma once
// Pages side by side behind a one-page window, slid to a page with a short ease; arrows at
// both sides step one page. Page sizes are in the look's units. Main thread.

#include <QWidget>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace kit::ui {

class ArrowButton;

class SwitcherWidget : public QWidget {
 public:
  SwitcherWidget(engine::TweenManager& tweens, double page_width, QWidget* parent = nullptr,
                 engine::Seconds duration = engine::Seconds(0.3));
  ~SwitcherWidget() override;

  // The switcher takes the page over.
  void AddPage(QWidget* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Slides the content to page `index`.
  void ChangeContentPosition(int index);
  int Page() const { return page_; }
  double ContentX() const { return content_x_; }  // units
  ArrowButton& ArrowLeft() { return *left_; }
  ArrowButton& ArrowRight() { return *right_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();
  QRect Window() const;

  engine::TweenManager& tweens_;
  double page_width_;
  engine::Seconds duration_;
  QWidget* frame_;
  ArrowButton* left_;
  ArrowButton* right_;
  std::vector<QWidget*> pages_;
  double content_x_ = 0;
  int page_ = 0;
  engine::Tween move_;
};

}  // namespace kit::ui
