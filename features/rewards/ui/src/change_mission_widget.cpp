/*
 * Shows a confirmation popup: a card with a title, a message, a close button and a confirm button
 * whose icon can stand before or after its caption. Data comes in through SetTexts and
 * SetupConfirmButton, and both end in Layout, which places each child by hand, as a resize does.
 * Presses go out through the delegate, where the close button and a press outside the card give
 * the same OnClose. While no delegate is set, presses do nothing.
 */
#include "rewards/ui/change_mission_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"

namespace rewards::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

constexpr double kCardW = 640;
constexpr double kCardH = 300;

// Turns look units into whole pixels, cutting the fraction off: 25 units at 1.5 pixels each give
// 37, not 38.
int U(const QWidget* w, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(w));
}

}  // namespace

ChangeMissionWidget::ChangeMissionWidget(QWidget* parent) : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  message_ = new TextLabel({}, TextStyle::Body, card_);
  message_->SetRole(kit::ui::TextRole::Muted);
  message_->SetAlignment(Qt::AlignCenter);
  message_->SetWordWrap(true);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kCloseChangeName);
  kit::ui::PinToCardCorner(*close_, *card_);
  confirm_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  confirm_->setObjectName(kConfirmChangeName);
  // The caption and the icon sit on the button in the currency's order.
  caption_ = new TextLabel({}, TextStyle::Label, confirm_);
  caption_->SetRole(kit::ui::TextRole::OnColour);
  // Mouse events pass through the caption, and through the icon below, so a press on either counts
  // as a press on the button.
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon_ = new kit::ui::IconView({}, 36, confirm_);
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClose();
  });
  connect(confirm_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnConfirm();
  });
}

void ChangeMissionWidget::SetTexts(const views::ChangeMissionTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  message_->SetText(QString::fromStdString(texts.message));
  Layout();
}

// Must end in Layout, since a new caption width or a new order moves both the icon and the text. A
// currency other than Coins gets the advert picture.
void ChangeMissionWidget::SetupConfirmButton(const views::ConfirmButtonData& data) {
  caption_->SetText(QString::fromStdString(data.caption));
  icon_first_ = data.icon_first;
  icon_path_ = data.icon == views::ChangeCurrencyIcon::Coins ? ":/kit/icons/coin.svg"
                                                             : ":/rewards/advert.svg";
  icon_->SetPath(icon_path_);
  Layout();
}

QWidget& ChangeMissionWidget::CloseButton() const {
  return *close_;
}

// Read from the placed geometry rather than from icon_first_, so it tells what the last Layout
// really did.
bool ChangeMissionWidget::IconFirst() const {
  return icon_->geometry().left() < caption_->geometry().left();
}

QString ChangeMissionWidget::Caption() const {
  return caption_->Text();
}

void ChangeMissionWidget::mousePressEvent(QMouseEvent* event) {
  // The dimmed area around the card closes the popup.
  if (!card_->geometry().contains(event->position().toPoint()) && delegate_ != nullptr) {
    delegate_->OnClose();
  }
}

void ChangeMissionWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void ChangeMissionWidget::Layout() {
  // The card shrinks with the window and keeps 20 units free on each side: at one pixel per unit,
  // a width of 600 gives a card of 560 instead of 640.
  const int cw = std::min(width() - U(this, 40), U(this, kCardW));
  const int ch = std::min(height() - U(this, 40), U(this, kCardH));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int inner_x = static_cast<int>(face.left()) + pad;
  const int inner_w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  const int title_h = title_->sizeHint().height();
  title_->setGeometry(inner_x, y, inner_w, title_h);
  y += title_h + U(this, kit::ui::kSpaceM);
  message_->setGeometry(inner_x, y, inner_w, message_->heightForWidth(inner_w));
  const int bh = U(this, kit::ui::kTouchMin * 1.1);
  const int bw = U(this, 300);
  confirm_->setGeometry(static_cast<int>(face.center().x()) - bw / 2,
                        static_cast<int>(face.bottom()) - pad - bh, bw, bh);
  // Icon and caption centred together on the button's face (above its lip).
  const int side = U(this, 36);
  const int gap = U(this, 10);
  // The cap leaves a gap at both ends and one between icon and text. At one pixel per unit, a
  // caption 100 wide gives a total of 146 and x0 of 77; icon first puts the icon at 77 and the
  // text at 123, otherwise the text is at 77 and the icon at 187.
  const int text_w = std::min(caption_->sizeHint().width(), bw - side - 3 * gap);
  const int total = side + gap + text_w;
  const int x0 = (bw - total) / 2;
  const int face_h = bh - U(this, 6);
  const int icon_x = icon_first_ ? x0 : x0 + text_w + gap;
  const int text_x = icon_first_ ? x0 + side + gap : x0;
  icon_->setGeometry(icon_x, (face_h - side) / 2, side, side);
  caption_->setGeometry(text_x, 0, text_w, face_h);
}

void ChangeMissionWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 120));
}

}  // namespace rewards::ui
