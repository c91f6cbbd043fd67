/*
 * Builds three popups: one to pick a player count or join by code, one to unlock private games,
 * and an invitation with a shrinking life bar. The constructors create the children with empty
 * texts and connect clicks to a delegate, which is skipped while null, so what a press means is
 * decided elsewhere and comes back through the setters. SetTexts fills the labels and then runs
 * Layout, because heights come from the labels' size hints; a resize runs it too. The first two
 * popups dim their whole area behind a centred card, while the invitation paints no dim and sits
 * near the top. The invitation's bar is driven by a tween that captures the widget, so the tween
 * has to end before the widget does.
 */
#include "matchmaking/ui/private_game_popups_widget.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace matchmaking::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

// Turns look units into pixels, dropping the fraction: 14 units at 1.25 pixels per unit are 17.5,
// so 17. A small length can come out as 0 on a small screen.
int U(const QWidget* w, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(w));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

kit::RequestAnimatedButton::ButtonStates ToKit(bool requesting) {
  return requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                    : kit::RequestAnimatedButton::ButtonStates::Idle;
}

// The card of a popup centred in the widget, at most `w` x `h` units.
QRect CentredCard(const QWidget* widget, double w, double h) {
  // Leaves at least 20 units free on each side before the wanted size applies. At one pixel per
  // unit, a 1280 x 720 widget asked for 720 x 430 gets exactly that, placed at (280, 145).
  const int cw = std::min(widget->width() - U(widget, 40), U(widget, w));
  const int ch = std::min(widget->height() - U(widget, 40), U(widget, h));
  return {(widget->width() - cw) / 2, (widget->height() - ch) / 2, cw, ch};
}

void PaintDim(QWidget* widget) {
  // Black at alpha 120 of 255 keeps what lies beneath visible at a little over half strength.
  QPainter p(widget);
  p.fillRect(widget->rect(), QColor(0, 0, 0, 120));
}

// The invitation's life bar: the track and the part of the popup's life that is left.
class LifeBar final : public QWidget {
 public:
  explicit LifeBar(QWidget* parent) : QWidget(parent) {
    // Presses on the bar go to the card under it, as if the bar were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetShare(double share) {
    // The clamp keeps the filled part inside the track, whatever value the tween delivers.
    share_ = std::clamp(share, 0.0, 1.0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
    const QRectF track = rect();
    // Half the height as corner radius gives the track and the filled part round ends.
    const double r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(track, r, r);
    QRectF left = track;
    left.setWidth(track.width() * share_);
    p.setBrush(palette.fill);
    // A remainder of half a pixel or less is not drawn, so at share 0 just the empty track is
    // left.
    if (left.width() > 0.5) p.drawRoundedRect(left, r, r);
  }

 private:
  double share_ = 1.0;
};

}  // namespace

ChoosePlayerCountWidget::ChoosePlayerCountWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  // Children are created with a Qt parent that deletes them, so the class keeps plain pointers and
  // frees nothing itself.
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  two_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  two_->setObjectName("TwoPlayersButton");
  four_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  four_->setObjectName("FourPlayersButton");
  // The lock is a child of the button, so its position is relative to the button and it moves
  // along with it.
  lock_ = new kit::ui::IconView(":/matchmaking/icons/lock.svg", 40, four_);
  // A press on the icon must still press the button beneath it.
  lock_->setAttribute(Qt::WA_TransparentForMouseEvents);
  join_title_ = new TextLabel({}, TextStyle::Heading, card_);
  join_title_->SetAlignment(Qt::AlignCenter);
  code_ = new QLineEdit(card_);
  code_->setObjectName("RoomCodeField");
  code_->setAlignment(Qt::AlignCenter);
  // This is a hint for on-screen keyboards and checks nothing: letters from a hardware keyboard
  // still reach OnCodeTextChanged.
  code_->setInputMethodHints(Qt::ImhDigitsOnly);
  join_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::White, {}, card_);
  join_->setObjectName("JoinByCodeButton");
  message_ = new TextLabel({}, TextStyle::Caption, card_);
  message_->SetAlignment(Qt::AlignCenter);
  message_->SetRole(kit::ui::TextRole::Accent);
  message_->hide();
  close_ = new kit::ui::CloseButton(card_);
  // Layout gives the close button no geometry; its place comes from this pinning.
  kit::ui::PinToCardCorner(*close_, *card_);
  // The delegate is looked up at the moment of the click, so it may be set or replaced after
  // construction.
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClose();
  });
  connect(two_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnChoosePlayers(2);
  });
  connect(four_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnChoosePlayers(4);
  });
  connect(join_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnJoinPressed();
  });
  // textChanged also fires for changes made by code, so ClearCode on a filled field reports an
  // empty string to the delegate.
  connect(code_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (delegate_) delegate_->OnCodeTextChanged(text.toStdString());
  });
  StyleField();
}

QWidget& ChoosePlayerCountWidget::CloseButton() const {
  return *close_;
}

bool ChoosePlayerCountWidget::LockShown() const {
  // isHidden tells what was set on the icon itself; isVisible would also be false whenever the
  // popup is not on screen.
  return !lock_->isHidden();
}

void ChoosePlayerCountWidget::SetTexts(const views::ChoosePlayerCountTexts& texts) {
  title_->SetText(Q(texts.title));
  two_->setText(Q(texts.two_players));
  four_->setText(Q(texts.four_players));
  join_title_->SetText(Q(texts.join_title));
  code_->setPlaceholderText(Q(texts.code_hint));
  join_->setText(Q(texts.join));
  Layout();
}

void ChoosePlayerCountWidget::SetFourPlayersButtonLocked(bool locked) {
  // Locking changes just the icon. The button stays enabled and still reports 4, so the delegate
  // decides what a locked press does.
  lock_->setVisible(locked);
}

void ChoosePlayerCountWidget::SetJoinButtonState(views::RequestButtonState state) {
  join_->Animation().SetState(ToKit(state == views::RequestButtonState::Requesting));
}

void ChoosePlayerCountWidget::ClearCode() {
  code_->clear();
}

void ChoosePlayerCountWidget::SetCodeFocused(bool focused) {
  if (focused) {
    code_->setFocus();
  } else {
    code_->clearFocus();
  }
}

void ChoosePlayerCountWidget::SetCodeMessage(const std::string& text) {
  message_->SetText(Q(text));
  // An empty text hides the label, so the same call shows and clears a message. The label is the
  // last row, so nothing below it has to move.
  message_->setVisible(!text.empty());
}

void ChoosePlayerCountWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void ChoosePlayerCountWidget::changeEvent(QEvent* event) {
  // The style sheet holds the colours as literal values, so it does not follow a new palette until
  // it is built again.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) StyleField();
  QWidget::changeEvent(event);
}

void ChoosePlayerCountWidget::StyleField() {
  const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
  // The first arg call fills %1 and %2 together, and each later call fills the lowest number still
  // left, so the order of the calls must match the order of the placeholders. The border is at
  // least one pixel: 2 units at 0.4 pixels per unit would otherwise truncate to 0.
  code_->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: %3px solid %4; "
                               "border-radius: %5px; selection-background-color: %6; }")
                           .arg(palette.surface_sunken.name(), palette.text.name())
                           .arg(std::max(1, U(this, 2)))
                           .arg(palette.outline.name())
                           .arg(U(this, 12))
                           .arg(palette.accent.name()));
}

void ChoosePlayerCountWidget::Layout() {
  card_->setGeometry(CentredCard(this, 720, 430));
  // The face is read after the card has its new geometry, since the rows below are measured from
  // it. From here y walks down the card, each row adding its height and a gap.
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int x = static_cast<int>(face.left()) + pad;
  const int w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  const int title_h = title_->sizeHint().height();
  title_->setGeometry(x, y, w, title_h);
  y += title_h + U(this, kit::ui::kSpaceL);
  const int bh = U(this, kit::ui::kTouchMin * 1.3);
  const int gap = U(this, kit::ui::kSpaceL);
  // With 600 pixels of width and a gap of 20, each button is 290 wide.
  const int bw = (w - gap) / 2;
  two_->setGeometry(x, y, bw, bh);
  four_->setGeometry(x + bw + gap, y, bw, bh);
  const int lock = U(this, 40);
  // Coordinates inside the four-player button: at one pixel per unit, a button 290 x 80 puts the
  // 40-pixel lock at (242, 17), 8 from the right edge and 3 above the middle.
  lock_->setGeometry(bw - lock - U(this, 8), (bh - lock) / 2 - U(this, 3), lock, lock);
  y += bh + U(this, kit::ui::kSpaceXl);
  const int heading_h = join_title_->sizeHint().height();
  join_title_->setGeometry(x, y, w, heading_h);
  y += heading_h + U(this, kit::ui::kSpaceM);
  const int field_h = U(this, kit::ui::kTouchMin * 1.1);
  const int join_w = U(this, 200);
  // The field takes the width that the fixed-size join button and the gap leave over.
  code_->setGeometry(x, y, w - join_w - gap, field_h);
  code_->setFont(kit::ui::LookFont(TextStyle::Heading, kit::ui::UnitOf(this)));
  join_->setGeometry(x + w - join_w, y, join_w, field_h);
  y += field_h + U(this, kit::ui::kSpaceS);
  message_->setGeometry(x, y, w, message_->sizeHint().height());
  // The border and corner radius are in pixels, so they have to be rebuilt when a resize changes
  // the unit.
  StyleField();
}

void ChoosePlayerCountWidget::paintEvent(QPaintEvent*) {
  PaintDim(this);
}

UnlockPrivateGameWidget::UnlockPrivateGameWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  icon_ = new kit::ui::IconView(":/matchmaking/icons/lock.svg", 72, card_);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  message_ = new TextLabel({}, TextStyle::Body, card_);
  message_->SetRole(kit::ui::TextRole::Muted);
  message_->SetAlignment(Qt::AlignCenter);
  // Wrapping makes the height depend on the width, which is why Layout asks heightForWidth here
  // rather than sizeHint.
  message_->SetWordWrap(true);
  unlock_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, {}, card_);
  unlock_->setObjectName("UnlockButton");
  vip_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, card_);
  vip_->setObjectName("VipButton");
  close_ = new kit::ui::CloseButton(card_);
  kit::ui::PinToCardCorner(*close_, *card_);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClose();
  });
  connect(unlock_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnUnlock();
  });
  connect(vip_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnVip();
  });
}

QWidget& UnlockPrivateGameWidget::CloseButton() const {
  return *close_;
}

void UnlockPrivateGameWidget::SetTexts(const views::UnlockPrivateGameTexts& texts) {
  title_->SetText(Q(texts.title));
  message_->SetText(Q(texts.message));
  unlock_->setText(Q(texts.unlock));
  vip_->setText(Q(texts.vip));
  Layout();
}

// Just the unlock button shows the wait; the other button and the close button keep working as
// before.
void UnlockPrivateGameWidget::SetUnlockWaitingState(bool waiting) {
  unlock_->Animation().SetState(ToKit(waiting));
}

void UnlockPrivateGameWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Places the icon, title and message from the top down and the buttons from the bottom up, so a
// longer message does not push the buttons.
void UnlockPrivateGameWidget::Layout() {
  card_->setGeometry(CentredCard(this, 680, 520));
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int x = static_cast<int>(face.left()) + pad;
  const int w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  const int icon = U(this, 72);
  icon_->setGeometry(static_cast<int>(face.center().x()) - icon / 2, y, icon, icon);
  y += icon + U(this, kit::ui::kSpaceM);
  const int title_h = title_->sizeHint().height();
  title_->setGeometry(x, y, w, title_h);
  y += title_h + U(this, kit::ui::kSpaceM);
  message_->setGeometry(x, y, w, message_->heightForWidth(w));
  const int bh = U(this, kit::ui::kTouchMin * 1.2);
  const int gap = U(this, kit::ui::kSpaceL);
  const int bw = (w - gap) / 2;
  // With the face ending at 500, a pad of 30 and buttons 80 high, the row starts at 390.
  const int by = static_cast<int>(face.bottom()) - pad - bh;
  unlock_->setGeometry(x, by, bw, bh);
  vip_->setGeometry(x + bw + gap, by, bw, bh);
}

void UnlockPrivateGameWidget::paintEvent(QPaintEvent*) {
  PaintDim(this);
}

// Keeps the tween manager, unlike the other two popups, because the life bar's tween is started
// later.
GameInvitationWidget::GameInvitationWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  card_ = new kit::ui::Card(this);
  avatar_ = new kit::ui::AvatarView(card_, kit::BuiltInAvatar::kSquare);
  title_ = new TextLabel({}, TextStyle::Caption, card_);
  title_->SetRole(kit::ui::TextRole::Muted);
  username_ = new TextLabel({}, TextStyle::Heading, card_);
  bet_ = new TextLabel({}, TextStyle::Body, card_);
  bet_->SetRole(kit::ui::TextRole::Accent);
  accept_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, {}, card_);
  accept_->setObjectName("AcceptInvitationButton");
  decline_ = new kit::ui::GameButton(kit::ui::ButtonKind::Red, {}, card_);
  decline_->setObjectName("DeclineInvitationButton");
  // The setters cast bar_ back to LifeBar without a check, so nothing of another type may be
  // stored in it.
  bar_ = new LifeBar(card_);
  connect(accept_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnAccept();
  });
  connect(decline_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnDecline();
  });
}

GameInvitationWidget::~GameInvitationWidget() {
  // The tween's callback uses this widget and its bar, so it must not run once they are being
  // destroyed.
  tween_.Kill();
}

void GameInvitationWidget::SetTexts(const views::GameInvitationTexts& texts) {
  title_->SetText(Q(texts.title));
  accept_->setText(Q(texts.accept));
  decline_->setText(Q(texts.decline));
  Layout();
}

void GameInvitationWidget::SetAvatar(const std::string& url) {
  avatar_->Load(url);
}

void GameInvitationWidget::SetUsername(const std::string& name) {
  username_->SetText(Q(name));
  avatar_->SetName(Q(name));
}

void GameInvitationWidget::SetBet(const std::string& text) {
  bet_->SetText(Q(text));
}

// Declining is blocked while an accept is under way, so the two answers cannot both be sent.
// SetDefaultState undoes both changes.
void GameInvitationWidget::SetAcceptingState() {
  decline_->setEnabled(false);
  accept_->Animation().SetState(ToKit(true));
}

void GameInvitationWidget::SetDefaultState() {
  decline_->setEnabled(true);
  accept_->Animation().SetState(ToKit(false));
}

// Starts the countdown afresh. The old tween is killed first, or two would drive one bar, and the
// bar is filled at once rather than at the first tick. Running out is not reported to the delegate
// from here.
void GameInvitationWidget::AnimateReversedProgress(double seconds) {
  tween_.Kill();
  life_ = 1.0;
  static_cast<LifeBar*>(bar_)->SetShare(1.0);
  tween_ = tweens_.FromTo(
      [this](double v) {
        life_ = v;
        static_cast<LifeBar*>(bar_)->SetShare(v);
      },
      1.0, 0.0, engine::Seconds(seconds));
}

// Leaves the bar full again rather than frozen at the share it had reached.
void GameInvitationWidget::StopAnimation() {
  tween_.Kill();
  life_ = 1.0;
  static_cast<LifeBar*>(bar_)->SetShare(1.0);
}

QRect GameInvitationWidget::CardRect() const {
  return card_->geometry();
}

void GameInvitationWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void GameInvitationWidget::Layout() {
  // At one pixel per unit, a widget 1280 wide gets a card of 900, starting at x 190; the height
  // does not depend on the widget's.
  const int cw = std::min(width() - U(this, 40), U(this, 900));
  const int ch = U(this, 190);
  card_->setGeometry((width() - cw) / 2, U(this, 24), cw, ch);
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceL);
  const int x = static_cast<int>(face.left()) + pad;
  const int top = static_cast<int>(face.top()) + pad;
  // The avatar is a square as high as the face allows after the two pads and 14 units kept for the
  // life bar.
  const int side = static_cast<int>(face.height()) - 2 * pad - U(this, 14);
  avatar_->setGeometry(x, top, side, side);
  const int bw = U(this, 170);
  const int bh = U(this, kit::ui::kTouchMin * 1.15);
  const int gap = U(this, kit::ui::kSpaceM);
  const int right = static_cast<int>(face.right()) - pad;
  // The buttons are placed from the right edge inwards and centred on the avatar's height.
  decline_->setGeometry(right - bw, top + (side - bh) / 2, bw, bh);
  accept_->setGeometry(right - 2 * bw - gap, top + (side - bh) / 2, bw, bh);
  const int tx = x + side + U(this, kit::ui::kSpaceL);
  // The texts get what is left between the avatar and the buttons, with one gap between the
  // buttons and one before them: 880 - 340 - 20 - 200 gives 320 for a right edge of 880, buttons
  // of 170, gaps of 10 and texts starting at 200.
  const int tw = right - 2 * bw - 2 * gap - tx;
  int y = top;
  title_->setGeometry(tx, y, tw, title_->sizeHint().height());
  y += title_->sizeHint().height() + U(this, 4);
  username_->setGeometry(tx, y, tw, username_->sizeHint().height());
  y += username_->sizeHint().height() + U(this, 4);
  bet_->setGeometry(tx, y, tw, bet_->sizeHint().height());
  bar_->setGeometry(static_cast<int>(face.left()) + pad,
                    static_cast<int>(face.bottom()) - pad / 2 - U(this, 10),
                    static_cast<int>(face.width()) - 2 * pad, U(this, 10));
}

}  // namespace matchmaking::ui
