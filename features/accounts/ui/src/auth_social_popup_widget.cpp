/*
 * Builds the popup's fixed set of child widgets once and afterwards only changes their texts,
 * visibility and places. Show() takes the texts, hides the providers that have none and lays
 * everything out again, as a resize does. Presses on a provider, the close button or the area
 * outside the card go to the delegate, which decides what happens: the popup does not close
 * itself. Without a delegate the presses have no effect.
 */
#include "accounts/ui/auth_social_popup_widget.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"

namespace accounts::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using views::SocialProvider;

// Siblings stack in the order they are created, so the outside area comes first and lies beneath
// the card, and the close button comes last. The handlers read `delegate_` at the moment of the
// press, so it may be set or changed after construction.
AuthSocialPopupWidget::AuthSocialPopupWidget(QWidget* parent) : QWidget(parent) {
  outside_ = new kit::ui::HitArea(this);
  outside_->on_clicked = [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  };
  card_ = new kit::ui::Card(this);
  layout_ = new QVBoxLayout(card_);
  title_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  layout_->addWidget(title_);
  // The order of the calls below is the order of the buttons in the card, from top to bottom. A
  // button starts hidden and appears once Show() gives it a text.
  const auto button = [this](const char* name, SocialProvider provider) {
    auto* b = new GameButton(ButtonKind::White, {}, card_);
    b->setObjectName(name);
    b->hide();
    layout_->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, provider] {
      if (delegate_ != nullptr) delegate_->OnProviderPressed(provider);
    });
    return b;
  };
  google_ = button(kAuthSocialGoogleName, SocialProvider::GooglePlay);
  vk_ = button(kAuthSocialVkName, SocialProvider::Vk);
  facebook_ = button(kAuthSocialFacebookName, SocialProvider::Facebook);
  apple_ = button(kAuthSocialAppleName, SocialProvider::Apple);
  close_ = new kit::ui::CloseButton(this);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
}

// Fills and arranges the content but does not make the popup itself visible; that is left to the
// caller.
void AuthSocialPopupWidget::Show(const views::AuthSocialViewData& data) {
  title_->SetText(QString::fromStdString(data.title));
  close_->setAccessibleName(QString::fromStdString(data.close_text));
  // An empty text means the provider is not offered: with just a Google and a VK text, the card
  // holds two buttons.
  const auto set = [](GameButton* b, const std::string& text) {
    b->setText(QString::fromStdString(text));
    b->setVisible(!text.empty());
  };
  set(apple_, data.apple_text);
  set(google_, data.google_text);
  set(vk_, data.vk_text);
  set(facebook_, data.facebook_text);
  // Comes after the visibility changes, because hidden buttons do not count towards the height the
  // card is given.
  Relayout();
}

// Facebook leaves the switch and is returned after it, so the function has a result on each path.
GameButton& AuthSocialPopupWidget::ProviderButton(SocialProvider provider) const {
  switch (provider) {
    case SocialProvider::Apple:
      return *apple_;
    case SocialProvider::GooglePlay:
      return *google_;
    case SocialProvider::Vk:
      return *vk_;
    case SocialProvider::Facebook:
      break;
  }
  return *facebook_;
}

QRect AuthSocialPopupWidget::CardGeometry() const {
  return card_->geometry();
}

void AuthSocialPopupWidget::paintEvent(QPaintEvent*) {
  // The screen under the popup stays visible, dimmed.
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150));
}

void AuthSocialPopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void AuthSocialPopupWidget::Relayout() {
  // Before the popup has a size there is nothing to place; the resize event brings the layout back
  // here.
  if (width() <= 0 || height() <= 0) return;
  const double unit = kit::ui::UnitOf(this);
  outside_->setGeometry(rect());
  layout_->setContentsMargins(card_->ContentMargins());
  layout_->setSpacing(static_cast<int>(kit::ui::kSpaceL * unit));
  for (GameButton* b : {apple_, google_, vk_, facebook_}) {
    b->setMinimumHeight(static_cast<int>(kit::ui::kTouchMin * unit));
    b->setMinimumWidth(static_cast<int>(320 * unit));
  }
  // The texts and minimum sizes may have changed since the last pass, so the cached size hints are
  // dropped before totalSizeHint() is read; otherwise the card could get its former height.
  for (QWidget* child : card_->findChildren<QWidget*>()) child->updateGeometry();
  layout_->invalidate();
  // 520 units wide, or less where the popup leaves no room for that and a margin on both sides. At
  // unit 1 in a popup 1280 wide, a card of 520 starts at x = 380.
  const int card_width = std::min(width() - static_cast<int>(2 * kit::ui::kSpaceXl * unit),
                                  static_cast<int>(520 * unit));
  // As high as its content needs, up to the popup's height less the margins.
  const int card_height = std::min(layout_->totalSizeHint().height(),
                                   height() - static_cast<int>(2 * kit::ui::kSpaceL * unit));
  card_->setGeometry((width() - card_width) / 2, (height() - card_height) / 2, card_width,
                     card_height);
  // Half over the card's top right corner.
  const QRectF face = card_->Face().translated(card_->pos());
  const QSize close = close_->sizeHint();
  // A button of 50 by 50 starts 40 to the left of the face's right edge and 10 above its top, so a
  // fifth of it stands out on either side.
  close_->setGeometry(static_cast<int>(face.right() - close.width() * 0.8),
                      static_cast<int>(face.top() - close.height() * 0.2), close.width(),
                      close.height());
  close_->raise();
}

}  // namespace accounts::ui
