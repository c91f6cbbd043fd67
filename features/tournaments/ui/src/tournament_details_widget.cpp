/*
 * Builds the screen of one tournament: a card with its facts and the player's own place, a card
 * with the prize table, and a bottom bar with the stake, the play button and a list of boosts that
 * folds out. Setters push texts and data into child widgets, and clicks on back, leaderboard and
 * play go out through delegate_ when one is set. Prize rows and boost entries pass through pools,
 * so their widgets are reused rather than deleted. Relayout works out the geometry from the
 * current size, the unit and the number of rows and entries.
 */
#include "tournaments/ui/tournament_details_widget.h"

#include <QAbstractButton>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "tournaments/ui/details_parts.h"
#include "tournaments/ui/rewards_block_widget.h"

namespace tournaments::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;

namespace {

// Rounds a length to whole pixels at the widget's current unit: 14 units at a unit of 1.25 is
// 17.5, which gives 18. Lengths are rounded one by one, so a sum of them can differ slightly from
// the rounded total.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TournamentDetailsWidget::TournamentDetailsWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  back_ = new GameButton(ButtonKind::White, "", this);
  back_->SetIconPath(":/kit/icons/leave.svg");
  back_->setObjectName("DetailsBack");
  leaderboard_ = new GameButton(ButtonKind::White, "", this);
  leaderboard_->SetIconPath(":/kit/icons/trophy.svg");
  leaderboard_->setObjectName("DetailsLeaderboard");
  title_ = new TextLabel("", TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignCenter);
  // The delegate is looked up at click time, so it may be set after construction; until then a
  // click does nothing.
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBackPressed();
  });
  connect(leaderboard_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnLeaderboardPressed();
  });

  info_card_ = new kit::ui::Card(this);
  // A caption and its value share an index, and SetTexts and SetDetails must keep the same order:
  // 0 mode, 1 players, 2 final score, 3 participants.
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    captions_[i] = new TextLabel("", TextStyle::Body, info_card_);
    captions_[i]->SetRole(kit::ui::TextRole::Muted);
    values_[i] = new TextLabel("", TextStyle::Label, info_card_);
    values_[i]->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  my_heading_ = new TextLabel("", TextStyle::Heading, info_card_);
  avatar_ = new kit::ui::AvatarView(info_card_, kit::BuiltInAvatar::kSquare);
  mine_ = new RewardsBlockWidget(info_card_);
  mine_->SetOwn(true);

  table_card_ = new kit::ui::Card(this);
  prizes_heading_ = new TextLabel("", TextStyle::Heading, table_card_);
  prizes_heading_->SetAlignment(Qt::AlignCenter);

  stake_ = new StakeWidget(this);
  play_ = new kit::ui::RequestButton(tweens_, ButtonKind::Green, "", this);
  play_->setObjectName("DetailsPlay");
  connect(play_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnPlayPressed();
  });
  boost_ = new GameButton(ButtonKind::White, "", this);
  boost_->setObjectName("DetailsBoost");
  // This click stays inside the widget: it flips list_open_ and does not reach the delegate.
  connect(boost_, &QAbstractButton::clicked, this, [this] { SetBoostListOpen(!list_open_); });
  boost_list_ = new kit::ui::Card(this);
  boost_list_->hide();
}

TournamentDetailsWidget::~TournamentDetailsWidget() = default;

void TournamentDetailsWidget::SetTexts(const views::DetailsTexts& texts) {
  captions_[0]->SetText(Q(texts.mode));
  captions_[1]->SetText(Q(texts.players));
  captions_[2]->SetText(Q(texts.final_score));
  captions_[3]->SetText(Q(texts.participants));
  prizes_heading_->SetText(Q(texts.prizes));
  my_heading_->SetText(Q(texts.my_position));
  no_reward_ = Q(texts.no_reward);
  mine_->SetNoRewardText(no_reward_);
  for (auto* row : rows_) row->SetNoRewardText(no_reward_);
  play_->setText(Q(texts.play));
  leaderboard_->setToolTip(Q(texts.leaderboard));
}

void TournamentDetailsWidget::SetDetails(const views::DetailsData& details) {
  title_->SetText(Q(details.name));
  values_[0]->SetText(Q(details.game_mode));
  values_[1]->SetText(Q(details.players));
  values_[2]->SetText(Q(details.final_score));
  values_[3]->SetText(Q(details.participants));
}

// Moves the rows in use to row_pool_, hidden and emptied. No Relayout is needed here, since hidden
// rows draw nothing and the next AddRewardsRow lays out the table again.
void TournamentDetailsWidget::ClearRewardsTable() {
  for (auto* row : rows_) {
    row->hide();
    row->SetData({});
    row_pool_.push_back(row);
  }
  rows_.clear();
}

// Takes the row that was pooled last, or creates one owned by table_card_ when the pool is empty.
// Rows stand top down in the order they were added, and each call lays them out again because
// their height depends on their number.
void TournamentDetailsWidget::AddRewardsRow(const views::RankRewards& data) {
  RewardsBlockWidget* row = nullptr;
  if (row_pool_.empty()) {
    row = new RewardsBlockWidget(table_card_);
  } else {
    row = row_pool_.back();
    row_pool_.pop_back();
  }
  // SetTexts reaches only the rows in use, so a pooled row may still carry an earlier text.
  row->SetNoRewardText(no_reward_);
  row->SetData(data);
  // A reused row was hidden by ClearRewardsTable, and a child created under a visible parent also
  // stays hidden until it is shown.
  row->show();
  rows_.push_back(row);
  Relayout();
}

void TournamentDetailsWidget::SetMyRewards(const views::RankRewards& mine) {
  mine_->SetData(mine);
}

void TournamentDetailsWidget::SetMyAvatar(const std::string& url) {
  avatar_->Load(url, true);
}

void TournamentDetailsWidget::SetBet(const views::BetData& bet) {
  stake_->SetBet(bet);
}

// Nothing here ends the requesting state by itself, so a caller that passes true has to pass false
// once the request is over, whether it succeeded or failed.
void TournamentDetailsWidget::SetPlayRequesting(bool requesting) {
  play_->Animation().SetState(requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                         : kit::RequestAnimatedButton::ButtonStates::Idle);
}

// Entries get an empty text and callback before they are pooled. list_open_ keeps its value, so a
// list that was open shows again as soon as AddBooster adds an entry.
void TournamentDetailsWidget::ClearBoosters() {
  for (auto* entry : entries_) {
    entry->hide();
    entry->Fill("", {});
    entry_pool_.push_back(entry);
  }
  entries_.clear();
  Relayout();
}

// The returned entry belongs to boost_list_. After ClearBoosters the same widget can be handed out
// for another boost, so a caller must not go on using the reference past that call.
views::IBoostEntry& TournamentDetailsWidget::AddBooster(const std::string& description,
                                                        std::function<void()> on_pressed) {
  BoostEntryWidget* entry = nullptr;
  if (entry_pool_.empty()) {
    entry = new BoostEntryWidget(tweens_, boost_list_);
  } else {
    entry = entry_pool_.back();
    entry_pool_.pop_back();
  }
  entry->Fill(Q(description), std::move(on_pressed));
  entry->show();
  entries_.push_back(entry);
  Relayout();
  return *entry;
}

// entries_ is in the order of adding while the screen shows the reverse, so the copy is reversed
// to match what Relayout draws.
std::vector<BoostEntryWidget*> TournamentDetailsWidget::BoostEntriesTopDown() const {
  return {entries_.rbegin(), entries_.rend()};
}

// The index counts in the order of AddBooster, not from the top of the screen: with three entries,
// 0 marks the bottom one. An index outside the list, such as -1, leaves none selected.
void TournamentDetailsWidget::SetSelectedBooster(int index) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    entries_[i]->SetSelected(static_cast<int>(i) == index);
}

void TournamentDetailsWidget::SetBoosterValue(const std::string& text) {
  boost_->setText(Q(text));
  boost_->setVisible(!entries_.empty());
}

void TournamentDetailsWidget::SetBoostListOpen(bool open) {
  list_open_ = open;
  Relayout();
}

void TournamentDetailsWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void TournamentDetailsWidget::Relayout() {
  const int margin = U(this, kit::ui::kSpaceXl);
  const int button = U(this, 72);
  back_->setGeometry(margin, margin, button, button);
  leaderboard_->setGeometry(width() - margin - button, margin, button, button);
  // Equal insets on both sides keep the title centred in the window and clear of the two buttons.
  title_->setGeometry(margin + button, margin, width() - 2 * (margin + button), button);

  const int top = margin + button + U(this, kit::ui::kSpaceL);
  const int bottom_bar = U(this, 96);
  const int gap = U(this, kit::ui::kSpaceL);
  // The info card gets two fifths of what the margins and the gap leave, and the table gets the
  // rest.
  const int left_w = (width() - 2 * margin - gap) * 2 / 5;
  const int body_h = height() - top - margin;
  info_card_->setGeometry(margin, top, left_w, body_h);
  const QMargins in = info_card_->ContentMargins();
  const QRect inner = info_card_->rect().marginsRemoved(in);
  const int line = U(this, 40);
  int y = inner.top();
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    captions_[i]->setGeometry(inner.left(), y, inner.width() / 2, line);
    values_[i]->setGeometry(inner.left() + inner.width() / 2, y, inner.width() / 2, line);
    y += line;
  }
  y += U(this, kit::ui::kSpaceM);
  my_heading_->setGeometry(inner.left(), y, inner.width(), line);
  y += line + U(this, kit::ui::kSpaceS);
  // 64 units are held back below the avatar for the player's reward row, so on a short card the
  // avatar shrinks first. With 130 pixels left at a unit of 1 it gets 66 instead of 96, and the
  // bound of 0 keeps its size from going negative.
  const int avatar = std::min(U(this, 96), std::max(0, inner.bottom() - y - U(this, 64)));
  avatar_->setGeometry(inner.left() + (inner.width() - avatar) / 2, y, avatar, avatar);
  y += avatar + U(this, kit::ui::kSpaceS);
  mine_->setGeometry(inner.left(), y, inner.width(), std::min(U(this, 60), inner.bottom() - y));

  const int right_x = margin + left_w + gap;
  const int right_w = width() - margin - right_x;
  table_card_->setGeometry(right_x, top, right_w, body_h - bottom_bar - gap);
  const QRect table = table_card_->rect().marginsRemoved(table_card_->ContentMargins());
  prizes_heading_->setGeometry(table.left(), table.top(), table.width(), line);
  int row_y = table.top() + line + U(this, kit::ui::kSpaceS);
  const int rows = static_cast<int>(rows_.size());
  const int room = table.bottom() - row_y;
  // Rows are 60 units high while they fit, then share the room evenly: at a unit of 1, 300 pixels
  // give three rows 60 each but six rows 50 each. The test for zero rows avoids a division by
  // zero.
  const int row_h = rows > 0 ? std::min(U(this, 60), room / rows) : 0;
  for (auto* row : rows_) {
    row->setGeometry(table.left(), row_y, table.width(), row_h);
    row_y += row_h;
  }

  const int bar_y = height() - margin - bottom_bar;
  const int play_w = U(this, 260);
  const int boost_w = U(this, 150);
  play_->setGeometry(width() - margin - play_w, bar_y + U(this, 24), play_w,
                     bottom_bar - U(this, 24));
  stake_->setGeometry(width() - margin - play_w + U(this, 30), bar_y - U(this, 14),
                      play_w - U(this, 60), U(this, 40));
  // The stake overlaps the top of the play button: at a unit of 1 it spans bar_y - 14 to bar_y +
  // 26, while the button starts at bar_y + 24. Raising it keeps the button from covering that
  // strip.
  stake_->raise();
  boost_->setGeometry(width() - margin - play_w - gap - boost_w, bar_y + U(this, 24), boost_w,
                      bottom_bar - U(this, 24));
  boost_->setVisible(!entries_.empty());

  // The list folds out above the boost button, the last boost on top.
  const int entry_h = U(this, 64);
  const QMargins lm = boost_list_->ContentMargins();
  const int list_h = static_cast<int>(entries_.size()) * (entry_h + U(this, kit::ui::kSpaceS)) +
                     lm.top() + lm.bottom();
  // As wide as its widest label needs (a Russian one is longer), never past the play button.
  int list_w = boost_w + U(this, 80);
  for (const auto* entry : entries_) {
    list_w = std::max(list_w, entry->sizeHint().width() + lm.left() + lm.right());
  }
  // The list's right edge is pinned to that of the boost button and it grows to the left, so this
  // cap stops it at the left margin.
  list_w = std::min(list_w, boost_->x() + boost_w - margin);
  boost_list_->setGeometry(boost_->x() + boost_w - list_w, boost_->y() - list_h - U(this, 4),
                           list_w, list_h);
  int ey = lm.top();
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    (*it)->setGeometry(lm.left(), ey, list_w - lm.left() - lm.right(), entry_h);
    ey += entry_h + U(this, kit::ui::kSpaceS);
  }
  // An open but empty list stays hidden. The list is raised after stake_, so it covers whatever it
  // folds out over.
  boost_list_->setVisible(list_open_ && !entries_.empty());
  boost_list_->raise();
}

void TournamentDetailsWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  kit::ui::PaintBackdrop(p, rect(), kit::ui::PaletteOf(this));
}

}  // namespace tournaments::ui
