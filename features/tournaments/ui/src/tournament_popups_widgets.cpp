/*
 * Draws two popups, the leaderboard and the end of a tournament, together with the rows, podium
 * places and medals they consist of. Each popup dims its whole area and centres a card whose size
 * is capped, and a Relayout places the card's children again on resize. Data goes from the setters
 * to the child widgets, which keep a copy and repaint, while button clicks go to delegate_ when
 * one is set. Leaderboard rows are pooled between fillings. Medals, rows and podium rings take
 * their colours from one function, keyed by a place index that starts at 0.
 */
#include "tournaments/ui/tournament_popups_widgets.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/ui/widgets/toggle_switch.h"
#include "tournaments/ui/rewards_block_widget.h"

namespace tournaments::ui {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

namespace {

int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Gold, silver, bronze, and the plain colour of every other place.
QColor PlaceColour(int index, const kit::ui::Palette& palette) {
  // The index starts at 0, so 0 is the first place. The three medal colours are fixed and only the
  // default follows the palette.
  switch (index) {
    case 0:
      return QColor(0xE8, 0xB4, 0x2C);
    case 1:
      return QColor(0xA9, 0xB4, 0xC2);
    case 2:
      return QColor(0xC8, 0x7F, 0x4A);
    default:
      return palette.surface_sunken;
  }
}

// A medal: a disc of the place's colour with its number.
void PaintMedal(QPainter& p, const QRectF& box, int index, double u) {
  // The white theme's palette is passed just to satisfy PlaceColour; for indexes 0 to 2 the colour
  // does not depend on it.
  const QColor colour = PlaceColour(index, kit::ui::PaletteFor(kit::ui::Theme::White));
  // The pen is centred on the edge of the disc, so half of its width, one unit, falls outside the
  // box. Callers have to leave that much room around it.
  p.setPen(QPen(colour.darker(150), 2 * u));
  p.setBrush(colour.lighter(115));
  p.drawEllipse(box);
  p.setPen(QColor(0x2A, 0x22, 0x10));
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  // The number is the index plus one: index 0 paints 1.
  p.drawText(box, Qt::AlignCenter, QString::number(index + 1));
}

// A medal over the corner of a podium avatar.
class Medal final : public QWidget {
 public:
  Medal(int index, QWidget* parent) : QWidget(parent), index_(index) {
    // The medal lies over the avatar, so mouse events are let through to what is beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = kit::ui::UnitOf(this);
    // The inset of one unit makes room for the outer half of the rim. A 38 pixel medal at a unit
    // of 1 gets a 36 pixel disc, and its rim just reaches the widget's edge.
    PaintMedal(p, QRectF(rect()).adjusted(u, u, -u, -u), index_, u);
  }

 private:
  int index_;
};

// The temporary painter ends with the statement, before the children paint themselves over the
// dimmed area. An alpha of 150 out of 255 lets the screen below show through.
void PaintDim(QWidget* w) {
  QPainter(w).fillRect(w->rect(), QColor(0, 0, 0, 150));
}

}  // namespace

LeaderboardRowWidget::LeaderboardRowWidget(QWidget* parent) : QWidget(parent) {
  avatar_ = new kit::ui::AvatarView(this, kit::BuiltInAvatar::kSquare);
}

// Keeps a copy of the row for paintEvent, which draws the place, name and score itself; only the
// avatar is a child widget. update() asks for that repaint.
void LeaderboardRowWidget::SetRow(const views::LeaderboardRow& row) {
  row_ = row;
  avatar_->SetName(Q(row.name));
  avatar_->Load(row.avatar_url, false);
  update();
}

void LeaderboardRowWidget::resizeEvent(QResizeEvent*) {
  // In a 64 unit row the avatar is 50 units high with 7 above and below. It starts at 76, clear of
  // the place column, which ends at 65.
  const int side = height() - U(this, 14);
  avatar_->setGeometry(U(this, 76), (height() - side) / 2, side, side);
}

void LeaderboardRowWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const QRectF box = QRectF(rect()).adjusted(u, u, -u, -u);
  // Places 0 to 2 get a medal and a dark text that suits the fixed medal colours; the others use
  // the text colour of the theme, as their background does.
  const bool podium = row_.place_index < 3;
  p.setPen(QPen(palette.outline, u));
  p.setBrush(PlaceColour(row_.place_index, palette));
  p.drawRoundedRect(box, 12 * u, 12 * u);
  const QColor text = podium ? QColor(0x2A, 0x22, 0x10) : palette.text;
  const QRectF place(box.left() + 12 * u, box.top(), 52 * u, box.height());
  if (podium) {
    // The medal keeps 6 units free above and below, up to a diameter of 44. In a 64 unit row the
    // box is 62 high, which would allow 50, so the cap of 44 applies.
    const double d = std::min(place.height() - 12 * u, 44 * u);
    PaintMedal(p, QRectF(place.center().x() - d / 2, place.center().y() - d / 2, d, d),
               row_.place_index, u);
  } else {
    p.setPen(text);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
    // Below the podium the label is the text from the row data, not a number worked out from
    // place_index.
    p.drawText(place, Qt::AlignCenter, Q(row_.place));
  }
  p.setPen(text);
  const double name_x = avatar_->geometry().right() + 14 * u;
  const double score_w = 140 * u;
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  // The name gets what is left between the avatar and the 140 units kept for the score. The font
  // must be set before this point, because elidedText measures with the painter's current font.
  const QRectF name(name_x, box.top(), box.right() - score_w - name_x, box.height());
  p.drawText(
      name, Qt::AlignVCenter | Qt::AlignLeft,
      p.fontMetrics().elidedText(Q(row_.name), Qt::ElideRight, static_cast<int>(name.width())));
  p.drawText(QRectF(box.right() - score_w, box.top(), score_w - 16 * u, box.height()),
             Qt::AlignVCenter | Qt::AlignRight, Q(row_.score));
}

TournamentLeaderboardWidget::TournamentLeaderboardWidget(QWidget* parent) : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel("", TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  back_ = new kit::ui::CloseButton(card_);
  back_->setObjectName("LeaderboardBack");
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBackPressed();
  });
  scroll_ = new QScrollArea(card_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Hiding the scroll bars does not stop scrolling: the vertical bar still holds the position and
  // the wheel still moves it.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(
      "QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }");
  scroll_->viewport()->setAutoFillBackground(false);
  // Created without a parent because setWidget takes ownership of it.
  content_ = new QWidget();
  scroll_->setWidget(content_);
  // This has to follow setWidget, which turns the background fill on.
  content_->setAutoFillBackground(false);
}

TournamentLeaderboardWidget::~TournamentLeaderboardWidget() = default;

void TournamentLeaderboardWidget::SetTitle(const std::string& title) {
  title_->SetText(Q(title));
}

// Rows appear in the order they are added; nothing sorts them by place. A reused row needs no
// clearing first, since SetRow replaces its data.
void TournamentLeaderboardWidget::AddItem(const views::LeaderboardRow& row) {
  LeaderboardRowWidget* widget = nullptr;
  if (pool_.empty()) {
    widget = new LeaderboardRowWidget(content_);
  } else {
    widget = pool_.back();
    pool_.pop_back();
  }
  widget->SetRow(row);
  widget->show();
  rows_.push_back(widget);
  Relayout();
}

void TournamentLeaderboardWidget::ClearItems() {
  for (auto* row : rows_) {
    row->hide();
    pool_.push_back(row);
  }
  rows_.clear();
  Relayout();
}

void TournamentLeaderboardWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void TournamentLeaderboardWidget::Relayout() {
  // The card keeps 40 units free on each side until it reaches 760: at a unit of 1, a width of 700
  // gives 620 and a width of 1000 gives 760.
  const int w = std::min(width() - U(this, 80), U(this, 760));
  const int h = height() - U(this, 60);
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  const QRect in = card_->rect().marginsRemoved(card_->ContentMargins());
  const int close = U(this, 56);
  back_->setGeometry(in.right() - close, in.top(), close, close);
  // The title is inset by the button's width on the left as well, so it stays centred on the card
  // and clear of the close button.
  title_->setGeometry(in.left() + close, in.top(), in.width() - 2 * close, close);
  const int top = in.top() + close + U(this, kit::ui::kSpaceM);
  scroll_->setGeometry(in.left(), top, in.width(), in.bottom() - top);
  const int row_h = U(this, 64);
  const int gap = U(this, kit::ui::kSpaceS);
  int y = 0;
  for (auto* row : rows_) {
    row->setGeometry(0, y, in.width(), row_h);
    y += row_h + gap;
  }
  // The scroll area does not resize its content, so the size set here decides how far the list
  // scrolls. An empty list still gets a height of 1.
  content_->resize(in.width(), std::max(y, 1));
}

void TournamentLeaderboardWidget::paintEvent(QPaintEvent*) {
  PaintDim(this);
}

// place_index starts at 0 and selects both the ring colour and the medal's colour and number.
PodiumPlaceWidget::PodiumPlaceWidget(int place_index, QWidget* parent)
    : QWidget(parent), place_index_(place_index) {
  avatar_ = new kit::ui::AvatarView(this, kit::BuiltInAvatar::kSquare);
  avatar_->SetRingColour(PlaceColour(place_index, kit::ui::PaletteFor(kit::ui::Theme::White)));
  medal_ = new Medal(place_index_, this);
}

void PodiumPlaceWidget::SetSlot(const views::LeaderSlot& slot) {
  slot_ = slot;
  avatar_->SetName(Q(slot.name));
  avatar_->Load(slot.avatar_url, false);
  update();
}

void PodiumPlaceWidget::resizeEvent(QResizeEvent*) {
  // Holds back 20 units of width and 90 of height, the latter for the name and score that
  // paintEvent draws below. A place of 200 by 250 at a unit of 1 gets an avatar of 160.
  const int side = std::min(width() - U(this, 20), height() - U(this, 90));
  avatar_->setGeometry((width() - side) / 2, U(this, 8), side, side);
  const int d = U(this, 38);
  // About two thirds of the medal lie over the avatar and the rest sticks out to the right: of 38
  // pixels, 25 overlap. It also starts 8 units above the avatar's top.
  medal_->setGeometry(avatar_->geometry().right() - d * 2 / 3, 0, d, d);
  medal_->raise();
}

void PodiumPlaceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const QRect a = avatar_->geometry();
  p.setPen(palette.text);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  // The texts are placed from the avatar's bottom edge, so they move with it when its size
  // changes.
  const QRectF name(0, a.bottom() + 6 * u, width(), 30 * u);
  p.drawText(name, Qt::AlignCenter,
             p.fontMetrics().elidedText(Q(slot_.name), Qt::ElideRight, width()));
  p.setPen(palette.text_muted);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, u));
  p.drawText(QRectF(0, name.bottom(), width(), 28 * u), Qt::AlignCenter, Q(slot_.score));
}

TournamentEndPopupWidget::TournamentEndPopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel("", TextStyle::Caption, card_);
  title_->SetAlignment(Qt::AlignCenter);
  title_->SetRole(kit::ui::TextRole::Muted);
  name_ = new TextLabel("", TextStyle::Title, card_);
  name_->SetAlignment(Qt::AlignCenter);
  back_ = new kit::ui::CloseButton(card_);
  back_->setObjectName("EndPopupBack");
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBackPressed();
  });
  // The position in podium_ is also the place index, which SetLeaders and Relayout rely on.
  for (int i = 0; i < 3; ++i)
    podium_[static_cast<std::size_t>(i)] = new PodiumPlaceWidget(i, card_);
  result_heading_ = new TextLabel("", TextStyle::Heading, card_);
  mine_ = new RewardsBlockWidget(card_);
  mine_->SetOwn(true);
  claim_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, "", card_);
  claim_->setObjectName("EndPopupClaim");
  connect(claim_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClaimPressed();
  });
  share_ = new kit::ui::ToggleSwitch(card_);
  // Stays hidden until SetSwitcherActive(true).
  share_->hide();
}

TournamentEndPopupWidget::~TournamentEndPopupWidget() = default;

void TournamentEndPopupWidget::SetTexts(const views::EndPopupTexts& texts) {
  title_->SetText(Q(texts.title));
  result_heading_->SetText(Q(texts.your_result));
  mine_->SetNoRewardText(Q(texts.no_reward));
  claim_->setText(Q(texts.claim));
}

void TournamentEndPopupWidget::SetTournamentName(const std::string& name) {
  name_->SetText(Q(name));
}

// The leaders must come ordered by place, since the first slot goes to the gold podium, the second
// to silver and the third to bronze.
void TournamentEndPopupWidget::SetLeaders(const std::array<views::LeaderSlot, 3>& leaders) {
  for (std::size_t i = 0; i < leaders.size(); ++i) podium_[i]->SetSlot(leaders[i]);
}

void TournamentEndPopupWidget::SetMyRankAndRewards(const views::RankRewards& mine) {
  mine_->SetData(mine);
}

void TournamentEndPopupWidget::SetClaimRequesting(bool requesting) {
  claim_->Animation().SetState(requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                          : kit::RequestAnimatedButton::ButtonStates::Idle);
  // The popup cannot be left through its back button while a claim runs. The caller has to pass
  // false after a failure too, or the button stays disabled.
  back_->setEnabled(!requesting);
}

void TournamentEndPopupWidget::SetSwitcherActive(bool active) {
  // Changes only whether the switch is visible, not whether it is on.
  share_->setVisible(active);
}

void TournamentEndPopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void TournamentEndPopupWidget::Relayout() {
  const int w = std::min(width() - U(this, 80), U(this, 820));
  const int h = std::min(height() - U(this, 40), U(this, 660));
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  const QRect in = card_->rect().marginsRemoved(card_->ContentMargins());
  const int close = U(this, 56);
  back_->setGeometry(in.right() - close, in.top(), close, close);
  title_->setGeometry(in.left() + close, in.top(), in.width() - 2 * close, U(this, 24));
  name_->setGeometry(in.left() + close, in.top() + U(this, 22), in.width() - 2 * close,
                     U(this, 44));
  int y = in.top() + close + U(this, kit::ui::kSpaceL);
  const int claim_h = U(this, 72);
  const int mine_h = U(this, 60);
  const int heading_h = U(this, 36);
  // The podium takes the height left over by the fixed parts. Three spaces are subtracted but only
  // two are used between the blocks below, so the third stays free under the claim button.
  const int podium_h =
      in.bottom() - y - claim_h - mine_h - heading_h - 3 * U(this, kit::ui::kSpaceM);
  const int place_w = std::min(in.width() / 3, U(this, 200));
  const int lift = U(this, 24);
  // Silver on the left, gold in the middle (raised), bronze on the right.
  const int cx = in.center().x();
  podium_[0]->setGeometry(cx - place_w / 2, y, place_w, podium_h);
  // The side places start lower by lift and are shorter by the same amount, so the three bottoms
  // line up. With a height of 260 and a width of 200 at a unit of 1, gold gets an avatar of 170
  // and the others 146.
  podium_[1]->setGeometry(cx - place_w / 2 - place_w, y + lift, place_w, podium_h - lift);
  podium_[2]->setGeometry(cx + place_w / 2, y + lift, place_w, podium_h - lift);
  y += podium_h + U(this, kit::ui::kSpaceM);
  result_heading_->setGeometry(in.left(), y, in.width(), heading_h);
  y += heading_h;
  mine_->setGeometry(in.left(), y, in.width(), mine_h);
  y += mine_h + U(this, kit::ui::kSpaceM);
  const int claim_w = U(this, 280);
  claim_->setGeometry(cx - claim_w / 2, y, claim_w, claim_h);
  // With 16 units above and a height of 40, the switch is centred on the 72 unit claim button.
  share_->setGeometry(in.left(), y + U(this, 16), U(this, 80), U(this, 40));
}

void TournamentEndPopupWidget::paintEvent(QPaintEvent*) {
  PaintDim(this);
}

}  // namespace tournaments::ui
