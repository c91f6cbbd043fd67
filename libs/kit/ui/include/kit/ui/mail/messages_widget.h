#pragma once
// MessagesWidget: the screen of the scene "Mail": a scrolling column of message cards between
// the top bar and the bottom bar, and the notice that there is no message. Main thread (the
// frame loop's).
//
// Nothing in the client fills the list yet; AddMessage() puts a card at the end of the column
// for whoever does.

#include <QWidget>

#include "engine/tween/tween_manager.h"
#include "kit/mail/mail_views.h"
#include "kit/mail/message_item_animation.h"

class QScrollArea;
class QVBoxLayout;

namespace kit::ui {

class MessageItemWidget;

class MessagesWidget final : public QWidget, public mail::IMessagesView {
 public:
  // The tween manager outlives the widget.
  explicit MessagesWidget(engine::TweenManager& tweens, mail::MessageItemSettings settings = {});

  void ShowEmptyMessage(bool show) override;
  bool EmptyMessageShown() const;
  // A new card at the end of the list; the list owns it.
  MessageItemWidget& AddMessage();
  QWidget& EmptyMessageWidget() const { return *empty_; }
  QWidget& MessagesBox() const { return *box_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  engine::TweenManager& tweens_;
  mail::MessageItemSettings settings_;
  QScrollArea* scroll_;
  QWidget* box_;
  QVBoxLayout* column_;
  QWidget* empty_;
  QWidget* icon_;
};

}  // namespace kit::ui
