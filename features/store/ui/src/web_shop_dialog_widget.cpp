/*
 * Shows a dimmed backdrop with a centred card holding a title, a message and two buttons, and
 * passes the button clicks to a delegate. The card's height follows from its texts, so both
 * SetTexts and a resize run Layout, which places every child by hand. Sizes are given in look
 * units and turned into pixels for this widget's current scale.
 */
#include "store/ui/web_shop_dialog_widget.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace store::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

constexpr double kCardW = 680;
constexpr double kSpaceAbove = 32;  // between the message and the buttons

// Rounds to whole pixels, since widget geometry takes integers: 10 units at a scale of 1.25 give
// 13.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

}  // namespace

WebShopDialogWidget::WebShopDialogWidget(QWidget* parent) : QWidget(parent) {
  // Qt's parent links own the card and, through it, the labels and buttons, so nothing here is
  // deleted by hand.
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  message_ = new TextLabel({}, TextStyle::Body, card_);
  message_->SetRole(kit::ui::TextRole::Muted);
  message_->SetAlignment(Qt::AlignCenter);
  message_->SetWordWrap(true);
  confirm_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  confirm_->setObjectName(kWebShopConfirmName);
  close_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, card_);
  close_->setObjectName(kWebShopCloseName);
  connect(confirm_, &QPushButton::clicked, this, [this] {
    // The delegate is looked up at click time, so it may be set after construction; without one
    // the click does nothing.
    if (delegate_ != nullptr) delegate_->OnConfirm();
  });
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClose();
  });
}

void WebShopDialogWidget::SetTexts(const views::WebShopDialogTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  message_->SetText(QString::fromStdString(texts.message));
  confirm_->setText(QString::fromStdString(texts.confirm));
  close_->setText(QString::fromStdString(texts.close));
  // New texts can change the title's and message's heights, and no resize event need follow.
  Layout();
}

void WebShopDialogWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black at 120 of 255, about 47%, lets the view behind show through. Child widgets paint after
  // their parent, so the card isn't dimmed.
  p.fillRect(rect(), QColor(0, 0, 0, 120));
}

void WebShopDialogWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void WebShopDialogWidget::Layout() {
  const int pad = U(this, kit::ui::kSpaceXl);
  // At one pixel per unit, a window 800 wide gets the full 680, while one 600 wide gets 560,
  // leaving 20 on each side.
  const int cw = std::min(width() - U(this, 40), U(this, kCardW));
  // The card is as tall as its content: the title, the message and the buttons.
  const int margins = card_->ContentMargins().top() + card_->ContentMargins().bottom();
  const int inner_w = cw - card_->ContentMargins().left() - card_->ContentMargins().right();
  const int title_h = title_->sizeHint().height();
  // A wrapped message's height depends on its width, so the card's width has to be settled first.
  // The floor of 1 keeps the width positive in a tiny window.
  const int message_h = message_->heightForWidth(std::max(inner_w, 1));
  const int bh = U(this, kit::ui::kTouchMin * 1.1);
  const int content_h = title_h + U(this, kit::ui::kSpaceM) + message_h + U(this, kSpaceAbove) + bh;
  const int ch = std::min(height() - U(this, 40), content_h + margins);
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const int inner_x = static_cast<int>(face.left()) + pad;
  const int text_w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  title_->setGeometry(inner_x, y, text_w, title_h);
  y += title_h + U(this, kit::ui::kSpaceM);
  message_->setGeometry(inner_x, y, text_w, message_->heightForWidth(text_w));
  const int gap = U(this, kit::ui::kSpaceXl);
  // Two buttons and the gap must fit the text width: with a width of 400 and a gap of 20 each gets
  // 190, while at 600 the 260 cap applies.
  const int bw = std::min(U(this, 260), (text_w - gap) / 2);
  // Buttons are placed up from the card's bottom edge, unlike the texts, which run down from the
  // top.
  const int by = static_cast<int>(face.bottom()) - pad - bh;
  const int cx = static_cast<int>(face.center().x());
  close_->setGeometry(cx - gap / 2 - bw, by, bw, bh);
  confirm_->setGeometry(cx + gap / 2, by, bw, bh);
}

}  // namespace store::ui
