/*
 * Builds the free rewards popup: a card over a dimmed screen with balances, a ladder of rungs, a
 * line that is either a call to action or a countdown, and two bonus rows. Callers push texts and
 * states in through setters, and the widgets report clicks to their delegates when one is set.
 * Rungs are pooled: ParkRungs hides them all, then AddRung brings them back in order and builds
 * more only when the pool runs out. The popup's Layout sets the outer rectangles, and each rung or
 * row arranges its own inside on resize. Icon positions are given in stage coordinates, taken from
 * the same rectangles the painting uses.
 */
#include "rewards/ui/free_rewards_popup_widget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/balance_widget.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace rewards::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::TextLabel;
using kit::ui::TextStyle;

// The card's largest size in reference units; a smaller window shrinks it in Layout.
constexpr double kCardW = 1180;
constexpr double kCardH = 660;
constexpr const char* kDefaultIcon = ":/kit/icons/coin.svg";

int U(const QWidget* w, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(w));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The kit's icon named by the address's last part; the two default pictures by their
// currencies. Nothing when the client has no such picture.
QString KitIcon(const std::string& address) {
  const QString name = Q(address).section('/', -1);
  if (name == "coins_default") return ":/kit/icons/coins.svg";
  if (name == "tickets_default") return ":/kit/icons/tickets.svg";
  const QString path = ":/kit/icons/" + name + ".svg";
  return !name.isEmpty() && QFile::exists(path) ? path : QString();
}

// Colour icons are drawn straight from the vector file. Grey ones need their pixels changed, so
// they go through an image at device resolution first.
void PaintIcon(QPainter& p, const QString& path, const QRectF& rect, bool grey, double ratio) {
  if (!grey) {
    QSvgRenderer(path).render(&p, rect);
    return;
  }
  // At least one pixel, because a painter cannot work on an empty image when the widget has no
  // size yet.
  const int side = std::max(1, static_cast<int>(rect.width() * ratio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // Closed by the block's end before the pixels are edited below.
    QPainter ip(&image);
    QSvgRenderer(path).render(&ip, QRectF(0, 0, side, side));
  }
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      // Works on premultiplied colours without dividing by alpha: the weighted mean stays at or
      // below the alpha, as the format demands.
      const int g = qGray(line[x]);
      line[x] = qRgba(g, g, g, qAlpha(line[x]));
    }
  }
  p.drawImage(rect, image);
}

// Reference units, y up from the centre, as the stage counts.
engine::Vec3 StagePoint(const QWidget* from, QPoint point) {
  const QWidget* stage = from->window();
  const QPoint at = from->mapTo(stage, point);
  const double unit = kit::ui::UnitOf(from);
  return {static_cast<float>((at.x() - stage->width() / 2.0) / unit),
          static_cast<float>((stage->height() / 2.0 - at.y()) / unit), 0.0f};
}

}  // namespace

RungWidget::RungWidget(QWidget* parent) : QWidget(parent), icon_path_(kDefaultIcon) {
  position_ = new TextLabel({}, TextStyle::Label, this);
  position_->SetAlignment(Qt::AlignCenter);
  position_->SetRole(kit::ui::TextRole::OnColour);
  value_ = new TextLabel({}, TextStyle::Heading, this);
  value_->SetAlignment(Qt::AlignCenter);
  collected_ = new TextLabel({}, TextStyle::Label, this);
  collected_->SetAlignment(Qt::AlignCenter);
  collected_->SetRole(kit::ui::TextRole::Gain);
  collect_ = new kit::ui::GameButton(ButtonKind::Green, {}, this);
  more_info_ = new kit::ui::GameButton(ButtonKind::White, {}, this);
  connect(collect_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCollect();
  });
  connect(more_info_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnMoreInfo();
  });
  // Puts the children into a defined state before the first real look arrives, and so must follow
  // their creation.
  SetLook({});
}

void RungWidget::SetTexts(const views::FreeRewardsTexts& texts) {
  collect_->setText(Q(texts.collect));
  collected_->SetText(Q(texts.collected));
  more_info_->setText(Q(texts.more_info));
}

// The number makes each rung's buttons findable by object name. AddRung passes the rung's place in
// the pool, which does not change when the rung is reused.
void RungWidget::SetIndex(int index) {
  collect_->setObjectName(QString(kCollectRungName) + QString::number(index));
  more_info_->setObjectName(QString(kRungMoreInfoName) + QString::number(index));
}

void RungWidget::SetPosition(const std::string& text) {
  // The plain text is kept even while the badge reads VIP, so that SetLook can put it back when
  // the rung stops being a VIP one.
  position_text_ = Q(text);
  position_->SetText(look_.vip ? QStringLiteral("VIP") : position_text_);
}

void RungWidget::SetValue(const std::string& text) {
  value_->SetText(Q(text));
}

// Tries the address, then the fallback, then the built-in coin, so there is always a path to
// paint.
void RungWidget::SetPreviewImage(const std::string& address, const std::string& fallback) {
  QString path = KitIcon(address);
  if (path.isEmpty()) path = KitIcon(fallback);
  icon_path_ = path.isEmpty() ? QString(kDefaultIcon) : path;
  update();
}

// Applies the whole look at once, so nothing of the previous one survives on a reused rung. A
// button that is shown but not ready turns white and takes no clicks.
void RungWidget::SetLook(const views::RungLook& look) {
  look_ = look;
  collected_->setVisible(look.collected_mark);
  collect_->setVisible(look.button_shown);
  collect_->setEnabled(look.button_ready);
  collect_->SetKind(look.button_ready ? ButtonKind::Green : ButtonKind::White);
  more_info_->setVisible(look.more_info);
  more_info_->setEnabled(look.more_info);
  // The VIP badge in place of the common position.
  position_->SetText(look.vip ? QStringLiteral("VIP") : position_text_);
  update();
}

// Uses the rectangle the icon is painted in, so the point follows the picture at any size. The
// rung has to be laid out first.
engine::Vec3 RungWidget::IconPosition() const {
  return StagePoint(this, IconRect().center().toPoint());
}

QRectF RungWidget::IconRect() const {
  // The tighter of the two limits wins, which leaves room for the value and the button below. A
  // rung of 200 by 400 at a unit of 1 gives min(120, 136) = 120, placed at x 40 and y 52, just
  // under the badge.
  const double side = std::min(width() * 0.6, height() * 0.34);
  return {(width() - side) / 2.0, 52 * kit::ui::UnitOf(this), side, side};
}

void RungWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  QPainterPath face;
  face.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16 * u, 16 * u);
  p.fillPath(face, palette.surface_sunken);
  // The position badge: gold for VIP rungs, the accent's green otherwise.
  const QRectF badge(width() / 2.0 - 34 * u, 8 * u, 68 * u, 34 * u);
  QPainterPath pill;
  pill.addRoundedRect(badge, 17 * u, 17 * u);
  p.fillPath(pill, look_.vip ? palette.accent : palette.green.face);
  PaintIcon(p, icon_path_, IconRect(), look_.grey, devicePixelRatioF());
}

void RungWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void RungWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  position_->setGeometry(static_cast<int>(width() / 2.0 - 34 * u), static_cast<int>(8 * u),
                         static_cast<int>(68 * u), static_cast<int>(34 * u));
  const QRectF icon = IconRect();
  // Taken from the label's size hint, so the line is as high as its font needs.
  const int text_h = value_->sizeHint().height();
  value_->setGeometry(0, static_cast<int>(icon.bottom() + 6 * u), width(), text_h);
  const int pad = U(this, 8);
  // On a low rung the button is held to a fifth of the height: 120 pixels allow at most 24.
  const int bh = std::min(U(this, kit::ui::kTouchMin), height() / 5);
  const QRect bottom(pad, height() - pad - bh, width() - 2 * pad, bh);
  // The two buttons and the collected mark share this rectangle, and the look is expected to show
  // one of them at a time.
  collect_->setGeometry(bottom);
  more_info_->setGeometry(bottom);
  collected_->setGeometry(bottom);
}

BonusRowWidget::BonusRowWidget(engine::TweenManager& tweens, int index, QWidget* parent)
    : QWidget(parent), icon_path_(":/kit/icons/coins.svg") {
  title_ = new TextLabel({}, TextStyle::Heading, this);
  value_ = new TextLabel({}, TextStyle::Heading, this);
  value_->SetRole(kit::ui::TextRole::Accent);
  collect_ = new kit::ui::RequestButton(tweens, ButtonKind::Green, {}, this);
  collect_->setObjectName(QString(kCollectBonusName) + QString::number(index));
  // Caption and time sit in one box, so a single call hides or shows the whole countdown.
  timer_box_ = new QWidget(this);
  timer_caption_ = new TextLabel({}, TextStyle::Caption, timer_box_);
  timer_caption_->SetRole(kit::ui::TextRole::Muted);
  timer_caption_->SetAlignment(Qt::AlignCenter);
  timer_ = new TextLabel({}, TextStyle::Heading, timer_box_);
  timer_->SetAlignment(Qt::AlignCenter);
  info_ = new kit::ui::GameButton(ButtonKind::White, "?", this);
  info_->setObjectName(QString(kBonusVipInfoName) + QString::number(index));
  // Hidden explicitly, since Qt would otherwise show these children together with the row. Until
  // SetReady is called the row therefore offers its collect button.
  info_->hide();
  timer_box_->hide();
  connect(collect_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCollect();
  });
  connect(info_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnVipInfo();
  });
}

void BonusRowWidget::SetTexts(const QString& title, const views::FreeRewardsTexts& texts) {
  title_->SetText(title);
  collect_->setText(Q(texts.collect));
  timer_caption_->SetText(Q(texts.bonus_next_in));
  // The new caption may need a wider countdown box, which changes the room left for the title.
  Layout();
}

// Button and countdown exclude each other. Layout runs again because their widths can differ, and
// the texts get what remains.
void BonusRowWidget::SetReady(bool ready) {
  collect_->setVisible(ready);
  timer_box_->setVisible(!ready);
  Layout();
}

void BonusRowWidget::SetRequesting(bool waiting) {
  collect_->Animation().SetState(waiting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                         : kit::RequestAnimatedButton::ButtonStates::Idle);
}

void BonusRowWidget::SetVipLook(bool vip) {
  vip_ = vip;
  update();
}

void BonusRowWidget::SetPreviewImage(const std::string& address) {
  const QString path = KitIcon(address);
  icon_path_ = path.isEmpty() ? QString(kDefaultIcon) : path;
  update();
}

void BonusRowWidget::SetValue(const std::string& text) {
  value_->SetText(Q(text));
}

void BonusRowWidget::SetTimerText(const std::string& text) {
  timer_->SetText(Q(text));
}

void BonusRowWidget::SetVipInfoShown(bool shown) {
  info_->setVisible(shown);
  Layout();
}

engine::Vec3 BonusRowWidget::PreviewPosition() const {
  return StagePoint(this, IconRect().center().toPoint());
}

bool BonusRowWidget::CollectShown() const {
  // Asks whether the child would be visible if the row were, so the answer holds while the popup
  // is closed. The two checks below work the same way.
  return collect_->isVisibleTo(this);
}
bool BonusRowWidget::TimerShown() const {
  return timer_box_->isVisibleTo(this);
}
bool BonusRowWidget::InfoShown() const {
  return info_->isVisibleTo(this);
}
bool BonusRowWidget::Requesting() const {
  // Reads the button's enabled flag, which in Qt is also off while a parent is disabled.
  return !collect_->isEnabled();
}

QRectF BonusRowWidget::IconRect() const {
  // Depends on the height alone, so the icon keeps its size when the row gets wider. Layout starts
  // the texts from its right edge.
  const double side = height() * 0.62;
  return {U(this, 16) * 1.0, (height() - side) / 2.0, side, side};
}

void BonusRowWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  QPainterPath face;
  face.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16 * u, 16 * u);
  p.fillPath(face, palette.surface_sunken);
  // The VIP row's gold edge.
  if (vip_) {
    p.setPen(QPen(palette.accent, 3 * u));
    // Half of the pen's width falls outside the path, so the visible edge is partly cut by the
    // widget's border.
    p.drawPath(face);
  }
  PaintIcon(p, icon_path_, IconRect(), false, devicePixelRatioF());
}

void BonusRowWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Places the texts between the icon and the right-hand control. A row of 540 by 92 at a unit of 1,
// without the info button, has its icon end at 73, its texts start at 85 and a button 180 wide
// from 348 to 528, which leaves 251 for the texts.
void BonusRowWidget::Layout() {
  const QRectF icon = IconRect();
  const int pad = U(this, 12);
  const int left = static_cast<int>(icon.right()) + pad;
  const int bw = std::min(U(this, 190), width() / 3);
  const int bh = std::min(U(this, kit::ui::kTouchMin), height() - 2 * pad);
  const int info_side = bh;
  const int right = width() - pad;
  // The texts take the info button's room when it is hidden.
  const int info_room = info_->isHidden() ? 0 : info_side + pad;
  // The countdown takes the room its caption needs, up to nearly half the row.
  const int box_w = timer_box_->isHidden()
                        ? bw
                        : std::clamp(timer_caption_->sizeHint().width(), bw, width() * 9 / 20);
  const int text_w = std::max(0, right - box_w - pad - info_room - left);
  const int th = title_->sizeHint().height();
  title_->setGeometry(left, height() / 2 - th, text_w, th);
  value_->setGeometry(left, height() / 2, text_w, value_->sizeHint().height());
  const QRect button(right - bw, (height() - bh) / 2, bw, bh);
  collect_->setGeometry(button);
  // Ten units taller than the button at each end, to hold the caption above the time.
  timer_box_->setGeometry(right - box_w, button.top() - U(this, 10), box_w, bh + U(this, 20));
  const int ch = timer_caption_->sizeHint().height();
  timer_caption_->setGeometry(0, 0, timer_box_->width(), ch);
  timer_->setGeometry(0, ch, timer_box_->width(), timer_box_->height() - ch);
  info_->setGeometry(button.left() - pad - info_side, button.top(), info_side, info_side);
}

FreeRewardsPopupWidget::FreeRewardsPopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kCloseFreeRewardsName);
  kit::ui::PinToCardCorner(*close_, *card_);
  coins_ = new kit::ui::BalanceWidget(tweens, ":/kit/icons/coin.svg", card_);
  tickets_ = new kit::ui::BalanceWidget(tweens, ":/kit/icons/ticket.svg", card_);
  // The popup's balances only show the amounts.
  coins_->TopUpButton().hide();
  tickets_->TopUpButton().hide();
  ladder_ = new QWidget(card_);
  call_to_action_ = new TextLabel({}, TextStyle::Heading, card_);
  call_to_action_->SetAlignment(Qt::AlignCenter);
  call_to_action_->SetRole(kit::ui::TextRole::Accent);
  bottom_timer_ = new QWidget(card_);
  timer_caption_ = new TextLabel({}, TextStyle::Label, bottom_timer_);
  timer_caption_->SetRole(kit::ui::TextRole::Muted);
  timer_caption_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  timer_ = new TextLabel({}, TextStyle::Heading, bottom_timer_);
  timer_->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bottom_timer_->hide();
  // Row 0 is the common bonus and row 1 the VIP one, as SetTexts titles them; the index also goes
  // into their buttons' object names.
  for (int i = 0; i < 2; ++i) {
    rows_[static_cast<std::size_t>(i)] = new BonusRowWidget(tweens, i, card_);
  }
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClose();
  });
}

FreeRewardsPopupWidget::~FreeRewardsPopupWidget() = default;

void FreeRewardsPopupWidget::SetTexts(const views::FreeRewardsTexts& texts) {
  // Kept for rungs built later by AddRung. Existing ones, parked or shown, are translated in the
  // loop below.
  texts_ = texts;
  title_->SetText(Q(texts.title));
  call_to_action_->SetText(Q(texts.call_to_action));
  timer_caption_->SetText(Q(texts.next_in));
  rows_[0]->SetTexts(Q(texts.bonus_title), texts);
  rows_[1]->SetTexts(Q(texts.vip_bonus_title), texts);
  for (RungWidget* rung : rungs_) rung->SetTexts(texts);
  Layout();
}

void FreeRewardsPopupWidget::SetBalance(views::PopupBalance balance, int value, bool animate) {
  // Anything other than Tickets goes to the coins, here and in BalanceIconPosition.
  auto* widget = balance == views::PopupBalance::Tickets ? tickets_ : coins_;
  widget->View().SetBalance(value, animate);
}

engine::Vec3 FreeRewardsPopupWidget::BalanceIconPosition(views::PopupBalance balance) const {
  const auto* widget = balance == views::PopupBalance::Tickets ? tickets_ : coins_;
  // The icon sits at the pill's left end.
  return StagePoint(widget, QPoint(widget->height() / 2, widget->height() / 2));
}

// The two share one line of the card, so exactly one of them is on.
void FreeRewardsPopupWidget::SetTimerActivity(bool running) {
  bottom_timer_->setVisible(running);
  call_to_action_->setVisible(!running);
}

void FreeRewardsPopupWidget::ShowTimer(const std::string& text) {
  timer_->SetText(Q(text));
}

// The first shown_ entries of the pool are in use and the rest are parked. After five rungs and a
// ParkRungs, three calls reuse entries 0 to 2, and entries 3 and 4 stay hidden. A reused rung
// still has its old value, picture and look until the caller sets them.
views::IRungView& FreeRewardsPopupWidget::AddRung() {
  if (shown_ == static_cast<int>(rungs_.size())) {
    auto* rung = new RungWidget(ladder_);
    rung->SetIndex(shown_);
    rung->SetTexts(texts_);
    rungs_.push_back(rung);
  }
  RungWidget* rung = rungs_[static_cast<std::size_t>(shown_++)];
  rung->SetDelegate(nullptr);
  rung->show();
  // Every rung's width and place depend on how many there are, so one more moves them all.
  Layout();
  return *rung;
}

// No layout is needed here, since everything in the ladder is hidden and the next AddRung lays it
// out again. References handed out earlier stay valid because the rungs are not deleted.
void FreeRewardsPopupWidget::ParkRungs() {
  for (RungWidget* rung : rungs_) {
    rung->SetDelegate(nullptr);
    rung->hide();
  }
  shown_ = 0;
}

views::IBonusRowView& FreeRewardsPopupWidget::BonusRow(int index) {
  // An index outside the pair is pulled to the nearest row, so 5 gives the VIP row and the
  // reference is always to a real one.
  return *rows_[static_cast<std::size_t>(std::clamp(index, 0, 1))];
}

bool FreeRewardsPopupWidget::TimerShown() const {
  return bottom_timer_->isVisibleTo(this);
}

bool FreeRewardsPopupWidget::CallToActionShown() const {
  return call_to_action_->isVisibleTo(this);
}

QString FreeRewardsPopupWidget::TimerText() const {
  return timer_->Text();
}

void FreeRewardsPopupWidget::mousePressEvent(QMouseEvent* event) {
  // Presses that a child leaves unhandled arrive here too, so the card's rectangle is checked and
  // only the dimmed area around it closes the popup. Both are in this widget's coordinates.
  if (!card_->geometry().contains(event->position().toPoint()) && delegate_ != nullptr) {
    delegate_->OnClose();
  }
}

void FreeRewardsPopupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 120));
}

void FreeRewardsPopupWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Lays out the title line from the top and the bonus rows and countdown line from the bottom; the
// ladder takes the space between.
void FreeRewardsPopupWidget::Layout() {
  // At least 20 units stay free on each side. A window of 1280 by 720 at a unit of 1 gives the
  // full 1180 by 660 card at (50, 30).
  const int cw = std::min(width() - U(this, 40), U(this, kCardW));
  const int ch = std::min(height() - U(this, 40), U(this, kCardH));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int inner_x = static_cast<int>(face.left()) + pad;
  const int inner_w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  const int title_h = title_->sizeHint().height();
  // The balances on the left of the title line, clear of the close button on the right.
  const int balance_w = std::min(U(this, 190), inner_w / 5);
  const int balance_h = std::max(coins_->sizeHint().height(), U(this, 44));
  coins_->setGeometry(inner_x, y, balance_w, balance_h);
  tickets_->setGeometry(inner_x + balance_w + U(this, 8), y, balance_w, balance_h);
  // The 16 units are the gap between the two balances and an equal one before the title.
  const int title_left = inner_x + 2 * balance_w + U(this, 16);
  const int close_room = U(this, 64);
  title_->setGeometry(title_left, y, inner_x + inner_w - close_room - title_left,
                      std::max(title_h, balance_h));
  y += std::max(title_h, balance_h) + U(this, kit::ui::kSpaceL);

  const int bottom = static_cast<int>(face.bottom()) - pad;
  const int row_h = U(this, 92);
  const int gap = U(this, kit::ui::kSpaceM);
  const int row_w = (inner_w - gap) / 2;
  for (int i = 0; i < 2; ++i) {
    rows_[static_cast<std::size_t>(i)]->setGeometry(inner_x + i * (row_w + gap), bottom - row_h,
                                                    row_w, row_h);
  }
  const int line_h = U(this, 44);
  const int line_y = bottom - row_h - U(this, kit::ui::kSpaceM) - line_h;
  call_to_action_->setGeometry(inner_x, line_y, inner_w, line_h);
  bottom_timer_->setGeometry(inner_x, line_y, inner_w, line_h);
  timer_caption_->setGeometry(0, 0, inner_w / 2 - U(this, 6), line_h);
  timer_->setGeometry(inner_w / 2 + U(this, 6), 0, inner_w / 2 - U(this, 6), line_h);

  // The ladder keeps at least 120 units even when the card is too low to leave that much.
  const int ladder_h = std::max(U(this, 120), line_y - U(this, kit::ui::kSpaceS) - y);
  ladder_->setGeometry(inner_x, y, inner_w, ladder_h);
  // Counting at least one keeps the division below from dividing by zero while all the rungs are
  // parked.
  const int count = std::max(1, shown_);
  // Rungs share the width but do not grow past 200 units, and the group is then centred. With 1100
  // inside and a gap of 20, seven rungs get 140 each and fill the width, while three get 200 each,
  // 640 in all, and start at 230.
  const int rung_w = std::min(U(this, 200), (inner_w - gap * (count - 1)) / count);
  const int total = count * rung_w + (count - 1) * gap;
  int x = (inner_w - total) / 2;
  for (int i = 0; i < shown_; ++i) {
    rungs_[static_cast<std::size_t>(i)]->setGeometry(x, 0, rung_w, ladder_h);
    x += rung_w + gap;
  }
}

}  // namespace rewards::ui
