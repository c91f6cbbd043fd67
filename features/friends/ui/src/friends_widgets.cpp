/*
 * Builds the friends screen, its popups and their rows out of kit widgets, and lays them out by
 * hand in units that scale with the window. Presenters push texts and rows in through the view
 * interfaces, and presses go back through delegate pointers that are read at the moment of the
 * click. A column hands out row widgets and takes them back into a spare list, so a row outlives
 * the person it shows and must be filled again after each AddRow. Geometry is worked out in the
 * resize handlers, and a row also lays itself out again when its texts or its type change.
 */
#include "friends/ui/friends_widgets.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/text_label.h"

namespace friends::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextRole;
using kit::ui::TextStyle;

// fromStdString reads the bytes as UTF-8, which Russian names and labels need.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Turns units into whole pixels by cutting the fraction off: at a unit of 0.5, 84 units give 42
// pixels, and 85 give 42 as well. Sizes can therefore come out up to a pixel short.
int U(const QWidget* widget, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(widget));
}

// Room the lobby's bars keep over and under the screen, in units.
constexpr double kTopBarRoom = 104;
constexpr double kBottomRoom = 118;  // the bottom bar stays, its button hidden
constexpr double kRowHeight = 84;
// The least room a request's name keeps before its buttons give up their labels.
constexpr double kNameRoom = 220;

// Fixed colours, not palette ones, so the status looks the same in each theme.
const QColor kOnline(72, 190, 96);
const QColor kBusy(236, 168, 48);

}  // namespace

// Creates the five buttons once and for good; SetItemType later only shows and hides them, so a
// reused row needs no new widgets or connections.
FriendRowWidget::FriendRowWidget(QWidget* parent) : QWidget(parent) {
  avatar_ = new kit::ui::AvatarView(this, kit::BuiltInAvatar::kSquare);
  name_ = new TextLabel({}, TextStyle::Label, this);
  name_->SetElided(true);  // a long name ends in an ellipsis before the buttons
  level_ = new TextLabel({}, TextStyle::Caption, this);
  level_->SetRole(TextRole::Muted);
  status_text_ = new TextLabel({}, TextStyle::Caption, this);
  accept_ = new GameButton(ButtonKind::Green, {}, this);
  decline_ = new GameButton(ButtonKind::Red, {}, this);
  remove_ = new GameButton(ButtonKind::Red, {}, this);
  invite_ = new GameButton(ButtonKind::Green, {}, this);
  challenge_ = new GameButton(ButtonKind::White, {}, this);
  for (GameButton* button : {accept_, decline_, remove_, invite_, challenge_}) {
    button->SetLabelStyle(TextStyle::Body);
  }
  // Makes a click handler from a delegate method. It looks up delegate_ and id_ when the click
  // comes, not when it is connected, so after Bind the same connection reports the new person, and
  // after Bind(0, nullptr) it reports nothing.
  auto report = [this](void (views::IFriendRowDelegate::*press)(int)) {
    return [this, press] {
      if (delegate_ != nullptr) (delegate_->*press)(id_);
    };
  };
  connect(accept_, &QPushButton::clicked, this, report(&views::IFriendRowDelegate::OnAccept));
  connect(decline_, &QPushButton::clicked, this, report(&views::IFriendRowDelegate::OnDecline));
  connect(remove_, &QPushButton::clicked, this, report(&views::IFriendRowDelegate::OnRemove));
  connect(invite_, &QPushButton::clicked, this, report(&views::IFriendRowDelegate::OnInvite));
  connect(challenge_, &QPushButton::clicked, this, report(&views::IFriendRowDelegate::OnChallenge));
  // A fresh row shows no button group until its type is set.
  for (QWidget* button : {accept_, decline_, remove_, invite_, challenge_}) button->hide();
  // Comes last because it writes to the status label; offline keeps that label hidden.
  SetStatus(views::FriendRowStatus::Offline);
}

void FriendRowWidget::Bind(int id, views::IFriendRowDelegate* delegate) {
  id_ = id;
  delegate_ = delegate;
}

// Stores the texts first, because ShowRequestIcons and SetStatus read them from texts_. Place then
// decides anew between labels and icons, as the new words may be wider or narrower than the old
// ones.
void FriendRowWidget::SetTexts(const views::FriendRowTexts& texts) {
  texts_ = texts;
  // Set whether or not the labels show, so the two buttons keep a readable name when they carry
  // only icons.
  accept_->setAccessibleName(Q(texts.accept));
  decline_->setAccessibleName(Q(texts.decline));
  ShowRequestIcons(request_icons_);
  Place();
  remove_->setText(Q(texts.remove));
  invite_->setText(Q(texts.invite));
  challenge_->setText(Q(texts.challenge));
  // Same status, new language: this writes the status word again and checks whether it still fits.
  SetStatus(status_);
}

void FriendRowWidget::SetName(const std::string& name) {
  // Keeps the whole name, as the label may show only its beginning.
  name_text_ = Q(name);
  name_->SetText(name_text_);
  avatar_->SetName(name_text_);
}

void FriendRowWidget::SetLevel(const std::string& text) {
  level_->SetText(Q(text));
}

// The groups exclude one another, and only a request shows two buttons. The number of buttons
// decides their width and the room for the name, hence the new layout at the end.
void FriendRowWidget::SetItemType(views::FriendItemType type) {
  using views::FriendItemType;
  accept_->setVisible(type == FriendItemType::ConfirmDecline);
  decline_->setVisible(type == FriendItemType::ConfirmDecline);
  remove_->setVisible(type == FriendItemType::RemoveFriend);
  invite_->setVisible(type == FriendItemType::Invite);
  challenge_->setVisible(type == FriendItemType::Challenge);
  Place();
}

void FriendRowWidget::SetAvatar(const std::string& url) {
  avatar_->Load(url);
}

void FriendRowWidget::SetStatus(views::FriendRowStatus status) {
  status_ = status;
  const bool busy = status == views::FriendRowStatus::Busy;
  // Offline takes the online word too, but ShowStatusTextIfItFits keeps it hidden in that case.
  status_text_->SetText(Q(busy ? texts_.busy : texts_.online));
  status_text_->SetColour(busy ? kBusy : kOnline);
  ShowStatusTextIfItFits();
  // The mark is drawn in paintEvent, so a change of status needs a repaint besides the label's
  // own.
  update();
}

// Label and icon swap places: with icons the text is emptied and moves to the tool tip, with
// labels the icon path and the tool tip are cleared. Place calls this on each layout of a request,
// so it has to work in both directions.
void FriendRowWidget::ShowRequestIcons(bool icons) {
  request_icons_ = icons;
  accept_->setText(icons ? QString() : Q(texts_.accept));
  decline_->setText(icons ? QString() : Q(texts_.decline));
  accept_->SetIconPath(icons ? ":/kit/icons/tick.svg" : QString());
  decline_->SetIconPath(icons ? ":/kit/icons/cross.svg" : QString());
  accept_->setToolTip(icons ? Q(texts_.accept) : QString());
  decline_->setToolTip(icons ? Q(texts_.decline) : QString());
}

// Compares the width the word wants with the width the label has now. The answer changes with the
// text and with the geometry, so both SetStatus and the end of Place call it.
void FriendRowWidget::ShowStatusTextIfItFits() {
  // A cut word reads worse than none: the mark on the avatar still tells the status.
  status_text_->setVisible(status_ != views::FriendRowStatus::Offline &&
                           status_text_->sizeHint().width() <= status_text_->width());
}

QSize FriendRowWidget::sizeHint() const {
  return {U(this, 400), U(this, kRowHeight)};
}

void FriendRowWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
  const double r = kit::ui::kRadiusS * kit::ui::UnitOf(this);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface_sunken);
  p.drawRoundedRect(QRectF(rect()), r, r);
  if (status_ == views::FriendRowStatus::Offline) return;
  // The status mark on the avatar's corner: a dot with the surface's ring.
  const QRect a = avatar_->geometry();
  // The mark is 0.3 of the avatar's width and hangs over the corner by a fifth of itself. For an
  // avatar 60 pixels wide the dot is 18 across and starts 14.4 before the right edge; the ring
  // adds 2.7 on each side, 23.4 in all.
  const double d = a.width() * 0.3;
  const QRectF dot(a.right() - d * 0.8, a.bottom() - d * 0.8, d, d);
  p.setBrush(palette.surface_sunken);
  p.drawEllipse(dot.adjusted(-d * 0.15, -d * 0.15, d * 0.15, d * 0.15));
  p.setBrush(status_ == views::FriendRowStatus::Busy ? kBusy : kOnline);
  p.drawEllipse(dot);
}

void FriendRowWidget::resizeEvent(QResizeEvent*) {
  Place();
}

// Lays the row out from both ends: the avatar at the left, the shown buttons from the right edge
// inwards, and the name, level and status in what remains between. The button width has to be
// settled first, since the text's width follows from it.
void FriendRowWidget::Place() {
  const int pad = U(this, kit::ui::kSpaceM);
  const int h = height();
  const int side = h - 2 * pad;
  avatar_->setGeometry(pad, pad, side, side);
  // The buttons from the right edge, each at least a touch target high.
  const int button_h = std::max(U(this, kit::ui::kTouchMin), side);
  // Buttons share what the name leaves, between a readable and a comfortable width.
  int shown = 0;
  // isHidden() tells the button's own flag, so the count is right even while the row or its window
  // is not on screen yet.
  for (GameButton* button : {decline_, accept_, remove_, invite_, challenge_}) {
    if (!button->isHidden()) ++shown;
  }
  // Sets 170 units aside for the name before the buttons share the rest. The lower bound wins over
  // that: at a unit of 1, a spare of 150 for two buttons gives 75 less the gap, which is raised to
  // 96, and the name gets less.
  const int spare = width() - 2 * pad - side - U(this, 170);
  int button_w =
      shown == 0 ? 0
                 : std::clamp(spare / shown - U(this, kit::ui::kSpaceS), U(this, 96), U(this, 150));
  // A request's pair keeps its labels while both fit whole and the name keeps its room;
  // otherwise the two become square buttons with a tick and a cross.
  if (!accept_->isHidden() && !decline_->isHidden()) {
    const double u = kit::ui::UnitOf(this);
    const QFontMetricsF metrics(kit::ui::LookFont(TextStyle::Body, u));
    // The face's side margins and padding (see GameButton).
    const double label_room = button_w - 2 * (kit::ui::kSpaceL + 3) * u;
    // What the name would keep beside two labelled buttons and their gaps. One failed test, a
    // label too wide or a name too cramped, turns both buttons into icons, so the pair never mixes
    // the two looks.
    const int name_room = width() - 2 * pad - side - U(this, kit::ui::kSpaceM) -
                          2 * (button_w + U(this, kit::ui::kSpaceS));
    const bool labels_fit = metrics.horizontalAdvance(Q(texts_.accept)) <= label_room &&
                            metrics.horizontalAdvance(Q(texts_.decline)) <= label_room;
    ShowRequestIcons(!labels_fit || name_room < U(this, kNameRoom));
    if (request_icons_) button_w = button_h;
  }
  int right = width() - pad;
  // The order runs from right to left: decline sits at the edge and accept to its left. Each
  // placed button moves the right border on by its width and a gap, so the text below ends clear
  // of the last one.
  for (GameButton* button : {decline_, accept_, remove_, invite_, challenge_}) {
    if (button->isHidden()) continue;
    right -= button_w;
    button->setGeometry(right, (h - button_h) / 2, button_w, button_h);
    right -= U(this, kit::ui::kSpaceS);
  }
  const int text_x = pad + side + U(this, kit::ui::kSpaceM);
  const int text_w = std::max(0, right - text_x);
  const int line = (h - 2 * pad) / 2;
  name_->setGeometry(text_x, pad, text_w, line);
  // The status text after the level, where there is room; the mark on the avatar stays.
  const int level_w = std::max(text_w / 2, U(this, 130));
  level_->setGeometry(text_x, pad + line, std::min(level_w, text_w), line);
  status_text_->setGeometry(text_x + level_w, pad + line, std::max(0, text_w - level_w), line);
  // Has to follow the line that gives the status label its width, as the check compares against
  // it.
  ShowStatusTextIfItFits();
}

FriendColumnWidget::FriendColumnWidget(QWidget* parent) : QWidget(parent) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the box follow the viewport's width, so the rows fill the column and only the height
  // scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setStyleSheet(
      "QScrollArea, QScrollArea > QWidget, QWidget#FriendColumn { background: transparent; }");
  scroll_->viewport()->setAutoFillBackground(false);
  box_ = new QWidget;
  box_->setObjectName("FriendColumn");
  box_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(box_);
  column_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays the last item and pushes the rows to the top when they don't fill the
  // column.
  column_->addStretch(1);
  // The box was made without a parent; from here the scroll area owns it, and with it the rows.
  scroll_->setWidget(box_);
}

// Takes a spare row if there is one, otherwise makes a new one. Only the texts, the id and the
// delegate are set here: a reused row still carries its last person's name, level, avatar, status
// and type until the caller sets them. The delegate is kept by pointer, so it must live until the
// row is removed or bound again.
views::IFriendRowView& FriendColumnWidget::AddRow(int id, views::IFriendRowDelegate& delegate) {
  FriendRowWidget* row = nullptr;
  if (!spare_.empty()) {
    row = spare_.back();
    spare_.pop_back();
  } else {
    row = new FriendRowWidget(box_);
  }
  // A spare row may have missed a change of language, since SetRowTexts reaches only the rows
  // shown.
  row->SetTexts(texts_);
  row->Bind(id, &delegate);
  row->setFixedHeight(U(this, kRowHeight));
  // The last index belongs to the stretch: with two rows the layout counts three items, and the
  // new row goes in at 2, before it.
  column_->insertWidget(column_->count() - 1, row);
  row->show();
  shown_.push_back(row);
  return *row;
}

void FriendColumnWidget::RemoveRow(views::IFriendRowView& view) {
  // The row has two bases, so its address is converted to the interface before the comparison. A
  // view that is not shown in this column is ignored.
  auto it = std::find_if(shown_.begin(), shown_.end(), [&view](FriendRowWidget* row) {
    return static_cast<views::IFriendRowView*>(row) == &view;
  });
  if (it == shown_.end()) return;
  FriendRowWidget* row = *it;
  shown_.erase(it);
  // Cuts the tie to the person and the delegate, so a parked row neither reports nor holds on to a
  // presenter. Taking it out of the layout does not delete it; it stays a child of the box until
  // it is reused.
  row->Bind(0, nullptr);
  column_->removeWidget(row);
  row->hide();
  spare_.push_back(row);
}

void FriendColumnWidget::SetRowTexts(const views::FriendRowTexts& texts) {
  // Kept for rows added later, which take them in AddRow.
  texts_ = texts;
  for (FriendRowWidget* row : shown_) row->SetTexts(texts);
}

// The unit can change with the window, so spacing and fixed heights are worked out again. Spare
// rows are left out, as AddRow sets their height.
void FriendColumnWidget::resizeEvent(QResizeEvent*) {
  scroll_->setGeometry(rect());
  column_->setSpacing(U(this, kit::ui::kSpaceS));
  for (FriendRowWidget* row : shown_) row->setFixedHeight(U(this, kRowHeight));
}

FriendsWidget::FriendsWidget(QWidget* parent) : QWidget(parent) {
  requests_card_ = new kit::ui::Card(this);
  friends_card_ = new kit::ui::Card(this);
  requests_title_ = new TextLabel({}, TextStyle::Heading, requests_card_);
  friends_title_ = new TextLabel({}, TextStyle::Heading, friends_card_);
  requests_ = new FriendColumnWidget(requests_card_);
  friends_ = new FriendColumnWidget(friends_card_);
  // Made after the columns so that the notices stack above them; both fill the same area of a
  // card.
  requests_empty_ = new TextLabel({}, TextStyle::Body, requests_card_);
  friends_empty_ = new TextLabel({}, TextStyle::Body, friends_card_);
  for (TextLabel* empty : {requests_empty_, friends_empty_}) {
    empty->SetRole(TextRole::Muted);
    empty->SetAlignment(Qt::AlignCenter);
    empty->SetWordWrap(true);
    empty->hide();
  }
  edit_ = new GameButton(ButtonKind::White, {}, friends_card_);
  back_ = new GameButton(ButtonKind::White, {}, this);
  add_ = new GameButton(ButtonKind::White, {}, this);
  play_ = new GameButton(ButtonKind::Green, {}, this);
  edit_->setObjectName("FriendsEdit");
  back_->setObjectName("FriendsBack");
  add_->setObjectName("FriendsAdd");
  play_->setObjectName("FriendsPlay");
  spinner_ = new kit::ui::Spinner(this);
  spinner_->hide();
  // As in the row, the delegate is read at the click, so it may be set, changed or cleared after
  // the connections are made.
  auto press = [this](void (views::IFriendsViewDelegate::*pressed)()) {
    return [this, pressed] {
      if (delegate_ != nullptr) (delegate_->*pressed)();
    };
  };
  connect(edit_, &QPushButton::clicked, this,
          press(&views::IFriendsViewDelegate::OnEditFriendsPressed));
  connect(add_, &QPushButton::clicked, this,
          press(&views::IFriendsViewDelegate::OnAddFriendsPressed));
  connect(back_, &QPushButton::clicked, this, press(&views::IFriendsViewDelegate::OnBackPressed));
  connect(play_, &QPushButton::clicked, this, press(&views::IFriendsViewDelegate::OnPlayPressed));
}

void FriendsWidget::SetTexts(const views::FriendsTexts& texts) {
  requests_title_->SetText(Q(texts.requests));
  friends_title_->SetText(Q(texts.friends));
  requests_empty_->SetText(Q(texts.no_requests));
  friends_empty_->SetText(Q(texts.no_friends));
  add_->setText(Q(texts.add_friends));
  edit_->setText(Q(texts.edit_friends));
  play_->setText(Q(texts.play));
  back_->setText(Q(texts.back));
}

void FriendsWidget::ShowRequestsEmpty(bool show) {
  requests_empty_->setVisible(show);
}
void FriendsWidget::ShowFriendsEmpty(bool show) {
  friends_empty_->setVisible(show);
}
void FriendsWidget::ShowLoading(bool show) {
  // Taken from the palette on each call, so a theme set after construction still reaches the
  // spinner.
  spinner_->SetColour(kit::ui::PaletteOf(this).accent);
  spinner_->setVisible(show);
  spinner_->raise();
}
// isVisibleTo asks whether the notice would show if this widget did, so the answer holds before
// the screen itself is shown.
bool FriendsWidget::RequestsEmptyShown() const {
  return requests_empty_->isVisibleTo(this);
}
bool FriendsWidget::FriendsEmptyShown() const {
  return friends_empty_->isVisibleTo(this);
}
bool FriendsWidget::LoadingShown() const {
  return spinner_->isVisibleTo(this);
}

void FriendsWidget::resizeEvent(QResizeEvent*) {
  // A centred area clear of the bars and of the phones' cut-outs at the sides.
  const int side = U(this, 72);
  const int top = U(this, kTopBarRoom);
  const int gap = U(this, kit::ui::kSpaceL);
  const int button_h = U(this, kit::ui::kTouchMin + 8);
  // The margins hold on narrow windows and the cap on wide ones. At a unit of 1 and a width of
  // 1600, 1456 is cut to 1400 and the area starts at 100.
  const int area_w = std::min(width() - 2 * side, U(this, 1400));
  const int left = (width() - area_w) / 2;
  const int bottom = height() - U(this, kBottomRoom);
  // Stacked from the bottom up: the bar's room, the buttons, a gap, then the cards. On a very low
  // window the cards shrink to nothing rather than getting a negative height.
  const int cards_h = std::max(0, bottom - button_h - gap - top);
  // The requests get 45 percent: of 1400 pixels left after the gap, 630 go to them and 770 to the
  // friends.
  const int requests_w = (area_w - gap) * 9 / 20;
  requests_card_->setGeometry(left, top, requests_w, cards_h);
  friends_card_->setGeometry(left + requests_w + gap, top, area_w - requests_w - gap, cards_h);
  for (kit::ui::Card* card : {requests_card_, friends_card_}) {
    const QMargins m = card->ContentMargins();
    const QRect inner = card->rect().marginsRemoved(m).adjusted(
        U(this, kit::ui::kSpaceM), U(this, kit::ui::kSpaceM), -U(this, kit::ui::kSpaceM),
        -U(this, kit::ui::kSpaceM));
    const int title_h = U(this, 56);
    const bool is_friends = card == friends_card_;
    TextLabel* title = is_friends ? friends_title_ : requests_title_;
    FriendColumnWidget* column = is_friends ? friends_ : requests_;
    TextLabel* empty = is_friends ? friends_empty_ : requests_empty_;
    // Only the friends card has the edit button; its title gives up that width so the two don't
    // overlap.
    const int edit_w = is_friends ? std::max(U(this, 160), edit_->sizeHint().width()) : 0;
    title->setGeometry(inner.left(), inner.top(), inner.width() - edit_w, title_h);
    if (is_friends) {
      edit_->setGeometry(inner.right() - edit_w, inner.top() - U(this, 6), edit_w,
                         U(this, kit::ui::kTouchMin));
    }
    const QRect list(inner.left(), inner.top() + title_h + U(this, kit::ui::kSpaceS), inner.width(),
                     inner.height() - title_h - U(this, kit::ui::kSpaceS));
    column->setGeometry(list);
    empty->setGeometry(list.adjusted(U(this, kit::ui::kSpaceL), 0, -U(this, kit::ui::kSpaceL), 0));
  }
  // As wide as the longer label asks (the Russian play label is long), clear of the back button.
  const int back_w = U(this, 180);
  // Play and add share one width. At the cap the back button, the two of them and two gaps just
  // fill the area. The labels are measured here, so the texts need to be set before the layout.
  const int button_w =
      std::min(std::max({U(this, 260), play_->sizeHint().width(), add_->sizeHint().width()}),
               (area_w - back_w - 2 * gap) / 2);
  const int buttons_y = bottom - button_h;
  back_->setGeometry(left, buttons_y, back_w, button_h);
  play_->setGeometry(left + area_w - button_w, buttons_y, button_w, button_h);
  add_->setGeometry(left + area_w - 2 * button_w - gap, buttons_y, button_w, button_h);
  const int s = U(this, 64);
  // Over the friends card's notice, which sits in the middle.
  spinner_->setGeometry(friends_card_->geometry().center().x() - s / 2,
                        friends_card_->geometry().center().y() - 2 * s, s, s);
}

// The rows and the notice are given the same area, so the presenter shows the notice only for a
// column without rows.
FriendsPopupWidget::FriendsPopupWidget(QWidget* parent) : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName("FriendsPopupClose");
  rows_ = new FriendColumnWidget(card_);
  empty_ = new TextLabel({}, TextStyle::Body, card_);
  empty_->SetRole(TextRole::Muted);
  empty_->SetAlignment(Qt::AlignCenter);
  empty_->hide();
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
}

void FriendsPopupWidget::SetTexts(const views::FriendsPopupTexts& texts) {
  title_->SetText(Q(texts.title));
  empty_->SetText(Q(texts.empty));
}

void FriendsPopupWidget::ShowEmpty(bool show) {
  empty_->setVisible(show);
}

bool FriendsPopupWidget::EmptyShown() const {
  return empty_->isVisibleTo(this);
}

// Black at 150 of 255 over the whole widget, about 59 percent; the card is a child and is drawn on
// top of it.
void FriendsPopupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 150));
}

// A press the card's children don't take can travel up to this widget, so the position is checked
// against the card. The event stays accepted either way and goes no further up to a parent.
void FriendsPopupWidget::mousePressEvent(QMouseEvent* event) {
  if (!card_->geometry().contains(event->position().toPoint()) && delegate_ != nullptr) {
    delegate_->OnClosePressed();
  }
}

void FriendsPopupWidget::resizeEvent(QResizeEvent*) {
  // Margins on small windows, a fixed size on large ones: at a unit of 1, 1280 by 720 gives a card
  // of 820 by 600 at (230, 60).
  const int w = std::min(width() - U(this, 160), U(this, 820));
  const int h = std::min(height() - U(this, 80), U(this, 600));
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  const QRect inner = card_->rect().marginsRemoved(card_->ContentMargins());
  const int pad = U(this, kit::ui::kSpaceL);
  const int title_h = U(this, 64);
  const int close = U(this, kit::ui::kTouchMin);
  // Gives up the close button's width on both sides, so the title stays centred on the card as
  // well as clear of the button.
  title_->setGeometry(inner.left() + close, inner.top() + pad / 2, inner.width() - 2 * close,
                      title_h);
  close_->setGeometry(inner.right() - close - pad / 2, inner.top() + pad / 2, close, close);
  const QRect list(inner.left() + pad, inner.top() + title_h + pad, inner.width() - 2 * pad,
                   inner.height() - title_h - 2 * pad);
  rows_->setGeometry(list);
  empty_->setGeometry(list);
}

}  // namespace friends::ui
