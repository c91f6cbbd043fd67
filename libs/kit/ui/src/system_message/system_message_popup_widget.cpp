/*
 * Shows a message as a centred card with a title, icon, text, an optional reward row and up to
 * three coloured buttons. The constructor builds the child widgets once; the setters then change
 * their text, pictures or visibility, and several of them end in Relayout, which measures the
 * content and places the card. A resize takes the same path. Clicks go out through delegate_,
 * which is tested at the moment of the click, so the widget also works with none set.
 */
#include "kit/ui/system_message/system_message_popup_widget.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

using core::system_message::SystemMessageButton;
using core::system_message::SystemMessageIcon;

// Darkens the screen behind the card when the popup shows without blur.
class DimLayer final : public QWidget {
 public:
  explicit DimLayer(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through the layer to the popup widget beneath it, so dimming doesn't
    // change who receives a click beside the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150)); }
};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Maps an icon to its resource path. None, or a value outside the enum, leaves the switch and
// gives an empty string. There is no default label, so a compiler can warn when a new enumerator
// has no case.
QString SystemMessageIconPath(SystemMessageIcon icon) {
  switch (icon) {
    case SystemMessageIcon::None:
      break;
    case SystemMessageIcon::ForceUpdate:
      return ":/kit/icons/update.svg";
    case SystemMessageIcon::LeaveMatch:
      return ":/kit/icons/leave.svg";
    case SystemMessageIcon::Warning:
      return ":/kit/icons/warning.svg";
    case SystemMessageIcon::NoInternetConnection:
      return ":/kit/icons/no_connection.svg";
    case SystemMessageIcon::StackOfCoins:
      return ":/kit/icons/coins.svg";
    case SystemMessageIcon::StackOfTickets:
      return ":/kit/icons/tickets.svg";
    case SystemMessageIcon::Congratulations:
      return ":/kit/icons/trophy.svg";
    case SystemMessageIcon::RemoveFriend:
      return ":/kit/icons/remove_friend.svg";
    case SystemMessageIcon::ComingSoon:
      return ":/kit/icons/soon.svg";
    case SystemMessageIcon::Coin:
      return ":/kit/icons/coin.svg";
    case SystemMessageIcon::Ticket:
      return ":/kit/icons/ticket.svg";
  }
  return {};
}

SystemMessagePopupWidget::SystemMessagePopupWidget(QWidget* parent) : QWidget(parent) {
  // Created before the card because later siblings stack on top; in the other order the dimming
  // would cover the card.
  dim_ = new DimLayer(this);
  dim_->hide();
  card_ = new Card(this);
  card_->setObjectName("SystemMessageCard");
  layout_ = new QVBoxLayout(card_);
  // The layout must not force a minimum size on the card: Relayout works out the card's size
  // itself and may make it smaller than the content asks for.
  layout_->setSizeConstraint(QLayout::SetNoConstraint);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  title_->SetWordWrap(true);
  icon_ = new IconView({}, 104, card_);
  message_ = new TextLabel({}, TextStyle::Body, card_);
  message_->SetAlignment(Qt::AlignCenter);
  message_->SetWordWrap(true);
  message_->SetRole(TextRole::Muted);
  reward_ = new Panel(card_);
  reward_row_ = new QHBoxLayout(reward_);
  reward_icon_ = new IconView(":/kit/icons/coin.svg", 40, reward_);
  reward_text_ = new TextLabel({}, TextStyle::Heading, reward_);
  // Equal stretches on both sides keep the icon and its text together in the middle of the row.
  reward_row_->addStretch(1);
  reward_row_->addWidget(reward_icon_);
  reward_row_->addWidget(reward_text_);
  reward_row_->addStretch(1);
  reward_->hide();
  buttons_ = new QHBoxLayout;
  red_ = new GameButton(ButtonKind::Red, {}, card_);
  white_ = new GameButton(ButtonKind::White, {}, card_);
  green_ = new GameButton(ButtonKind::Green, {}, card_);
  red_->setObjectName("SystemMessageRedButton");
  white_->setObjectName("SystemMessageWhiteButton");
  green_->setObjectName("SystemMessageGreenButton");
  buttons_->addStretch(1);
  // The order here is the order on screen, left to right. A hidden button takes no room in the
  // layout, so the visible ones stay centred between the two stretches.
  for (GameButton* b : {red_, white_, green_}) {
    buttons_->addWidget(b);
    b->hide();
  }
  buttons_->addStretch(1);
  layout_->addWidget(title_);
  layout_->addWidget(icon_, 0, Qt::AlignHCenter);
  layout_->addWidget(message_);
  layout_->addWidget(reward_);
  layout_->addStretch(1);
  layout_->addLayout(buttons_);
  // Over the card's corner, outside the layout.
  close_ = new CloseButton(card_);
  close_->setObjectName("SystemMessageCloseButton");
  close_->hide();
  PinToCardCorner(*close_, *card_);

  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnCloseButtonPressed();
  });
  const std::pair<GameButton*, SystemMessageButton> presses[] = {
      {red_, SystemMessageButton::Red},
      {white_, SystemMessageButton::White},
      {green_, SystemMessageButton::Green}};
  for (const auto& [button, which] : presses) {
    // The init capture copies the enum value into the lambda: a structured binding can't be
    // captured by plain name before C++20, and the presses array is gone once the constructor
    // returns.
    connect(button, &QPushButton::clicked, this, [this, which = which] {
      if (delegate_) delegate_->OnButtonPressed(which);
    });
  }
}

// Green leaves the switch and shares the final return, so the function yields a valid reference
// for any value it is given.
GameButton& SystemMessagePopupWidget::ButtonWidget(Button button) const {
  switch (button) {
    case Button::Red:
      return *red_;
    case Button::White:
      return *white_;
    case Button::Green:
      break;
  }
  return *green_;
}

void SystemMessagePopupWidget::SetTitle(const std::string& text) {
  title_->SetText(Q(text));
  Relayout();
}
void SystemMessagePopupWidget::SetMessage(const std::string& text) {
  message_->SetText(Q(text));
  Relayout();
}
void SystemMessagePopupWidget::SetIcon(Icon icon) {
  icon_->SetPath(SystemMessageIconPath(icon));
}
void SystemMessagePopupWidget::SetIconVisible(bool visible) {
  icon_->setVisible(visible);
  Relayout();
}
// The mark goes on the green button alone; None clears the path to an empty string.
void SystemMessagePopupWidget::SetCurrencyMark(Icon icon) {
  green_->SetIconPath(SystemMessageIconPath(icon));
}
void SystemMessagePopupWidget::SetButtonVisible(Button button, bool visible) {
  ButtonWidget(button).setVisible(visible);
  Relayout();
}
void SystemMessagePopupWidget::SetButtonText(Button button, const std::string& text) {
  ButtonWidget(button).setText(Q(text));
}
// No Relayout here: the close button lies outside the layout, so its visibility doesn't affect the
// card's size.
void SystemMessagePopupWidget::SetCloseButtonVisible(bool visible) {
  close_->setVisible(visible);
}
void SystemMessagePopupWidget::SetRewardVisible(bool visible) {
  reward_->setVisible(visible);
  Relayout();
}
void SystemMessagePopupWidget::SetRewardIcon(Icon icon) {
  reward_icon_->SetPath(SystemMessageIconPath(icon));
}
void SystemMessagePopupWidget::SetRewardText(const std::string& text) {
  reward_text_->SetText(Q(text));
}

void SystemMessagePopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

// Recomputes spacing, card size and card position from the current widget size and unit. It can be
// called at any time and as often as needed, since it derives everything afresh. Before the widget
// has a size it does nothing, and the first real resize catches up.
void SystemMessagePopupWidget::Relayout() {
  if (width() <= 0 || height() <= 0) return;
  const double unit = UnitOf(this);
  dim_->setGeometry(rect());
  layout_->setContentsMargins(card_->ContentMargins());
  layout_->setSpacing(static_cast<int>(kSpaceL * unit));
  buttons_->setSpacing(static_cast<int>(kSpaceM * unit));
  const int m = static_cast<int>(kSpaceM * unit);
  reward_row_->setContentsMargins(m, m / 2, m, m / 2);
  reward_row_->setSpacing(static_cast<int>(kSpaceS * unit));
  for (GameButton* b : {red_, white_, green_}) {
    b->setMinimumWidth(static_cast<int>(200 * unit));
  }
  // The children's size hints may depend on the unit, and layouts cache hints. Each child is told
  // to report again and the layout's own cache is dropped before measuring; otherwise the height
  // below could come from an earlier size.
  for (QWidget* child : card_->findChildren<QWidget*>()) child->updateGeometry();
  layout_->invalidate();
  // The card is as wide as a phone's popup and as tall as its content needs.
  const int card_width =
      std::min(width() - static_cast<int>(2 * kSpaceXl * unit), static_cast<int>(700 * unit));
  // Wrapped text gets taller as the card gets narrower, so the height is asked for at the final
  // width. The plain size hint serves only when no item in the layout depends on width.
  const int wanted = layout_->hasHeightForWidth() ? layout_->totalHeightForWidth(card_width)
                                                  : layout_->totalSizeHint().height();
  // At unit 1, content needing 280 gives a card of 340 and content needing 500 gives 500, as long
  // as the widget leaves that much room between its vertical margins. Beyond that the card stops
  // growing.
  const int card_height = std::clamp(std::max(wanted, static_cast<int>(340 * unit)), 0,
                                     height() - static_cast<int>(2 * kSpaceL * unit));
  // Centred in this widget's coordinates: a card 700 wide in a widget 1000 wide starts at x 150.
  const QRect home((width() - card_width) / 2, (height() - card_height) / 2, card_width,
                   card_height);
  // With a placer set, the card isn't moved here at all; the placer has to apply the rectangle,
  // and it is called again on each relayout.
  if (placer_) {
    placer_(home);
  } else {
    card_->setGeometry(home);
  }
  // Comes last because the corner is known only once the card has its new geometry.
  PlaceOnCardCorner(*close_, *card_);
}

// Takes effect at once through Relayout if the widget already has a size. An empty function hands
// placement back to this widget.
void SystemMessagePopupWidget::SetCardPlacer(std::function<void(QRect)> placer) {
  placer_ = std::move(placer);
  Relayout();
}

}  // namespace kit::ui
