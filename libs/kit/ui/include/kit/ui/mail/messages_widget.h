#pragma once
// MessagesWidget: the screen of the scene "Mail": a scrolling column of message cards between
// the top bar and the bottom bar, the notice that there is no message, and a back button at
// the top left that leaves the screen. Main thread (the frame loop's).
//
// Nothing in the client fills the list yet; AddMessage() puts a card at the end of the column
// for whoever does.

#include <QString>
#include <QWidget>
#include <functional>

#include "engine/tween/tween_manager.h"
#include "kit/mail/mail_views.h"
#include "kit/mail/message_item_animation.h"

class QScrollArea;
class QVBoxLayout;

namespace kit::ui {

class GameButton;
class MessageItemWidget;
class TextLabel;

// The screen's texts in the player's language.
struct MessagesTexts {
  QString empty_title;
  QString empty_text;
  QString back;  // the back button's name for screen readers (it shows an arrow)
};

class MessagesWidget final : public QWidget, public mail::IMessagesView {
 public:
  // The tween manager outlives the widget.
  // `on_back` runs when the back button is pressed.
  MessagesWidget(engine::TweenManager& tweens, const MessagesTexts& texts,
                 std::function<void()> on_back, mail::MessageItemSettings settings = {});

  void ShowEmptyMessage(bool show) override;
  bool EmptyMessageShown() const;
  // A new card at the end of the list; the list owns it.
  MessageItemWidget& AddMessage();
  QWidget& EmptyMessageWidget() const { return *empty_; }
  QWidget& MessagesBox() const { return *box_; }
  GameButton& BackButton() const { return *back_; }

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
  TextLabel* empty_title_;
  TextLabel* empty_text_;
  GameButton* back_;
};

}  // namespace kit::ui
