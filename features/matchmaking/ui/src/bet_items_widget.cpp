/*
 * Builds the bet cards and places them by hand, without Qt layouts. The row creates a card on
 * request, gives it the current delegate and a callback into the row's own placement, and returns
 * it as a view; the presenter then fills it and picks its entry part. Clicks leave through the
 * delegate with the card's index. Sizes are written in units and turned into pixels through Px().
 * Placement depends on which widgets are hidden, so visibility has to be set before a Layout()
 * call.
 */
#include "matchmaking/ui/bet_items_widget.h"

#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace matchmaking::ui {
namespace {

using kit::ui::TextStyle;

// Rounds to the nearest pixel: 30 units at 1.25 give 37.5, so 38. This holds for non-negative
// sizes only, since the cast cuts toward zero (-2.0 would give -1); callers therefore negate the
// result, not the argument.
int Px(double units, double unit) {
  return static_cast<int>(units * unit + 0.5);
}

// Any state other than Requesting shows as Idle.
kit::RequestAnimatedButton::ButtonStates ToKit(views::RequestButtonState state) {
  return state == views::RequestButtonState::Requesting
             ? kit::RequestAnimatedButton::ButtonStates::Requesting
             : kit::RequestAnimatedButton::ButtonStates::Idle;
}

bool Has(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The most cards a row shows side by side, and the widest a card grows (units).
constexpr double kCardMaxWidth = 236;
constexpr double kCardGap = kit::ui::kSpaceM;
// Cards grow no taller than this (units); a taller window centres the row.
constexpr double kCardMaxHeight = 470;

}  // namespace

// Matches parts of the lowercased address, and the first hit wins, so the order of the tests
// matters: "Ticket_Pack" gets the ticket, not the pack. An address that matches nothing, an empty
// one included, gets the coin.
QString RewardIconFor(const std::string& asset) {
  std::string name = asset;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(name, "ticket")) return ":/kit/icons/ticket.svg";
  if (Has(name, "xp") || Has(name, "exp") || Has(name, "star")) return ":/kit/icons/star.svg";
  if (Has(name, "chest")) return ":/kit/icons/chest.svg";
  if (Has(name, "pack") || Has(name, "card")) return ":/kit/icons/pack.svg";
  return ":/kit/icons/coin.svg";
}

RewardChip::RewardChip(bool large, QWidget* parent) : QWidget(parent), large_(large) {
  icon_ = new kit::ui::IconView(":/kit/icons/coin.svg", large ? 40 : 30, this);
  value_ = new kit::ui::TextLabel({}, large ? TextStyle::Heading : TextStyle::Body, this);
  value_->SetAlignment(large ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop);
}

void RewardChip::Show(const views::BetRewardViewData& reward) {
  icon_->SetPath(RewardIconFor(reward.asset));
  value_->SetText(QString::fromStdString(reward.value));
}

QString RewardChip::Value() const {
  return value_->Text();
}

// The heights, 48 and 60 units, equal the line and cell heights in BetCardWidget::Layout(), which
// sets chip geometry directly and does not ask for this hint.
QSize RewardChip::sizeHint() const {
  const double unit = kit::ui::UnitOf(this);
  return large_ ? QSize(Px(180, unit), Px(48, unit)) : QSize(Px(52, unit), Px(60, unit));
}

// A large chip puts the amount beside the icon, a small one below it. At one pixel per unit, a 48
// high large chip has its 40 icon at y 4; a 60 high small chip has its 30 icon on top and the text
// from 32 down.
void RewardChip::resizeEvent(QResizeEvent*) {
  const double unit = kit::ui::UnitOf(this);
  if (large_) {
    const int side = Px(40, unit);
    icon_->setGeometry(0, (height() - side) / 2, side, side);
    const int x = side + Px(kit::ui::kSpaceS, unit);
    value_->setGeometry(x, 0, width() - x, height());
  } else {
    const int side = Px(30, unit);
    icon_->setGeometry((width() - side) / 2, 0, side, side);
    value_->setGeometry(0, side + Px(2, unit), width(), height() - side - Px(2, unit));
  }
}

BetCardWidget::BetCardWidget(engine::TweenManager& tweens, int index, QWidget* parent)
    : kit::ui::Card(parent), index_(index) {
  setObjectName(QString("BetCard%1").arg(index));
  title_ = new kit::ui::TextLabel({}, TextStyle::Heading, this);
  title_->SetAlignment(Qt::AlignCenter);
  logo_ = new kit::ui::IconView(":/matchmaking/icons/bet_logo.svg", 44, this);
  logo_->hide();
  prizes_ = new kit::ui::Panel(this);
  coins_ = new RewardChip(true, prizes_);
  xp_ = new RewardChip(true, prizes_);
  chance_caption_ = new kit::ui::TextLabel({}, TextStyle::Caption, this);
  chance_caption_->SetRole(kit::ui::TextRole::Muted);
  chance_caption_->SetAlignment(Qt::AlignCenter);
  play_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, {}, this);
  play_->setObjectName(QString("BetPlay%1").arg(index));
  play_->SetIconPath(":/kit/icons/coin.svg");
  watch_ad_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::White, {}, this);
  watch_ad_->setObjectName(QString("BetWatchAd%1").arg(index));
  watch_ad_->SetIconPath(":/matchmaking/icons/advert.svg");
  counter_ = new kit::ui::TextLabel({}, TextStyle::Body, this);
  counter_->SetAlignment(Qt::AlignCenter);
  counter_->SetRole(kit::ui::TextRole::Muted);
  counter_->SetWordWrap(true);
  // The delegate is read at the moment of the click, so it can be replaced without reconnecting,
  // and a click with none set does nothing.
  connect(play_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBetPlayPressed(index_);
  });
  connect(watch_ad_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBetWatchAdPressed(index_);
  });
  // Puts the three entry widgets, which share one place on the card, into a consistent state from
  // the start.
  SetEntry(views::BetCardEntry::Fee);
}

// Visibility changes before the callback runs, because the row's Layout() leaves out hidden cards.
void BetCardWidget::SetActive(bool active) {
  setVisible(active);
  if (active_changed_) active_changed_();
}

// Can be called again with new data. A missing coin or experience prize hides its chip, and the
// closing Layout() must come after these visibility changes because it counts the chips that are
// not hidden.
void BetCardWidget::Show(const views::BetCardViewData& data) {
  title_->SetText(QString::fromStdString(data.title));
  has_logo_ = !data.logo_asset.empty();
  logo_->setVisible(has_logo_);
  coins_->setVisible(data.coins.has_value());
  if (data.coins) coins_->Show(*data.coins);
  xp_->setVisible(data.xp.has_value());
  if (data.xp) xp_->Show(*data.xp);
  chance_count_ = static_cast<int>(data.chance_to_win.size());
  // Chips are reused and the list only grows. After five prizes and then two, three chips stay
  // hidden; six prizes later add just one more. A chip created while the card is on screen starts
  // hidden, so the loop below shows it explicitly.
  while (static_cast<int>(chance_.size()) < chance_count_)
    chance_.push_back(new RewardChip(false, this));
  for (int i = 0; i < static_cast<int>(chance_.size()); ++i) {
    const bool shown = i < chance_count_;
    chance_[static_cast<std::size_t>(i)]->setVisible(shown);
    if (shown)
      chance_[static_cast<std::size_t>(i)]->Show(data.chance_to_win[static_cast<std::size_t>(i)]);
  }
  chance_caption_->setVisible(chance_count_ > 0);
  play_->setText(QString::fromStdString(data.fee_text));
  chance_caption_->SetText(QString::fromStdString(data.chance_caption));
  watch_ad_->setText(QString::fromStdString(data.watch_ad_text));
  Layout();
}

// isHidden() looks at the chip's own flag, so the count is right even while the card or the screen
// is not shown.
int BetCardWidget::ChanceToWinShown() const {
  return static_cast<int>(std::count_if(chance_.begin(), chance_.end(),
                                        [](const RewardChip* chip) { return !chip->isHidden(); }));
}

// Leaves exactly one of the three unhidden: the play button for a fee, otherwise the watch button
// or the countdown, depending on watch_button_shown_.
void BetCardWidget::SetEntry(views::BetCardEntry entry) {
  entry_ = entry;
  const bool advert = entry == views::BetCardEntry::Advert;
  play_->setVisible(!advert);
  watch_ad_->setVisible(advert && watch_button_shown_);
  counter_->setVisible(advert && !watch_button_shown_);
}

// The flag is remembered even while the card shows its fee, and takes effect when the entry later
// becomes Advert.
void BetCardWidget::SetEnterForAdButtonActive(bool active) {
  watch_button_shown_ = active;
  SetEntry(entry_);
}

void BetCardWidget::SetAdCounterText(const std::string& text) {
  counter_->SetText(QString::fromStdString(text));
}

void BetCardWidget::SetPlayButtonState(views::RequestButtonState state) {
  play_->Animation().SetState(ToKit(state));
}

void BetCardWidget::SetWatchAdButtonState(views::RequestButtonState state) {
  watch_ad_->Animation().SetState(ToKit(state));
}

void BetCardWidget::resizeEvent(QResizeEvent* event) {
  kit::ui::Card::resizeEvent(event);
  Layout();
}

// Works downward from the title to the chance row, while the entry part is anchored to the bottom
// edge.
void BetCardWidget::Layout() {
  const double unit = kit::ui::UnitOf(this);
  const QRect inner = rect().marginsRemoved(ContentMargins());
  const int gap = Px(kit::ui::kSpaceM, unit);
  int y = inner.top();
  const int title_h = Px(34, unit);
  title_->setGeometry(inner.left(), y, inner.width(), title_h);
  const int logo = Px(44, unit);
  // The logo overhangs the face's top right corner by 6 units each way.
  logo_->setGeometry(static_cast<int>(Face().right()) - logo + Px(6, unit),
                     static_cast<int>(Face().top()) - Px(6, unit), logo, logo);
  logo_->raise();
  y += title_h + gap;

  // The main prizes, one line each, centred as a block on the sunken panel.
  const int line = Px(48, unit);
  // isHidden() is needed rather than isVisible(): the chips sit in a panel that is hidden when
  // there are no prizes, and chips in a hidden panel are never visible, so the panel could not
  // come back.
  const int lines = (coins_->isHidden() ? 0 : 1) + (xp_->isHidden() ? 0 : 1);
  const int panel_pad = Px(kit::ui::kSpaceS, unit);
  // Room for one line is kept even without prizes, so the chance row stands at the same height
  // with none as with one.
  const int panel_h = std::max(1, lines) * line + 2 * panel_pad;
  prizes_->setGeometry(inner.left(), y, inner.width(), panel_h);
  prizes_->setVisible(lines > 0);
  const int chip_w = inner.width() - 2 * panel_pad;
  int line_y = panel_pad;
  for (RewardChip* chip : {coins_, xp_}) {
    if (chip->isHidden()) continue;
    // Coordinates are relative to the panel, not the card.
    chip->setGeometry((inner.width() - chip_w) / 2, line_y, chip_w, line);
    line_y += line;
  }
  y += panel_h + gap;

  const int caption_h = Px(22, unit);
  chance_caption_->setGeometry(inner.left(), y, inner.width(), caption_h);
  y += caption_h + Px(kit::ui::kSpaceXs, unit);
  if (chance_count_ > 0) {
    // Up to four chips share a row. With six chips and 200 pixels a cell is 50 wide, and chip 5
    // lands in the second row, second column. The check for a positive count also keeps the
    // division from hitting zero.
    const int per_row = std::min(chance_count_, 4);
    const int cell = inner.width() / per_row;
    const int cell_h = Px(60, unit);
    for (int i = 0; i < chance_count_; ++i) {
      chance_[static_cast<std::size_t>(i)]->setGeometry(inner.left() + (i % per_row) * cell,
                                                        y + (i / per_row) * cell_h, cell, cell_h);
    }
  }

  const int button_h = Px(std::max(kit::ui::kTouchMin, 64.0), unit);
  // The + 1 is there because QRect::bottom() is the last row inside: with bottom 399 and a 64 high
  // button the top is 336, and the button ends exactly at 399.
  const QRect entry(inner.left(), inner.bottom() - button_h + 1, inner.width(), button_h);
  play_->setGeometry(entry);
  watch_ad_->setGeometry(entry);
  // The countdown starts 20 units higher than the buttons, which gives its wrapped text more room.
  counter_->setGeometry(entry.adjusted(0, -Px(20, unit), 0, 0));
}

BetItemsWidget::BetItemsWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  setObjectName("BetItems");
}

// Kept for cards added later as well as passed to those that exist.
void BetItemsWidget::SetDelegate(views::IBetItemsViewDelegate* delegate) {
  delegate_ = delegate;
  for (BetCardWidget* card : cards_) card->SetDelegate(delegate);
}

// The index is the number of cards made before this one. The returned reference stays valid as
// more are added, since the list holds pointers and its growth moves no card.
views::IBetCardView& BetItemsWidget::AddCard() {
  auto* card = new BetCardWidget(tweens_, static_cast<int>(cards_.size()), this);
  card->SetDelegate(delegate_);
  card->SetOnActiveChanged([this] { Layout(); });
  cards_.push_back(card);
  // A child added to a parent already on screen stays hidden until shown, and Layout() would skip
  // it.
  card->show();
  Layout();
  return *card;
}

void BetItemsWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Spreads the unhidden cards evenly and centres them, so a hidden card leaves no hole.
void BetItemsWidget::Layout() {
  std::vector<BetCardWidget*> shown;
  for (BetCardWidget* card : cards_) {
    if (!card->isHidden()) shown.push_back(card);
  }
  if (shown.empty()) return;
  const double unit = kit::ui::UnitOf(this);
  const int gap = Px(kCardGap, unit);
  const int count = static_cast<int>(shown.size());
  // Cards share the width left after the gaps, up to the cap. If the gap were 10, three cards in
  // 1000 pixels at one pixel per unit could be 326 wide, are capped at 236, take 728 together and
  // start at x 136.
  const int width_each =
      std::min(Px(kCardMaxWidth, unit), (width() - gap * (count - 1)) / std::max(1, count));
  const int total = width_each * count + gap * (count - 1);
  int x = (width() - total) / 2;
  // At the same scale a 600 high row gives 470 high cards at y 65, while a 400 high row is filled
  // completely.
  const int card_h = std::min(height(), Px(kCardMaxHeight, unit));
  const int y = (height() - card_h) / 2;
  for (BetCardWidget* card : shown) {
    card->setGeometry(x, y, width_each, card_h);
    x += width_each + gap;
  }
}

}  // namespace matchmaking::ui
