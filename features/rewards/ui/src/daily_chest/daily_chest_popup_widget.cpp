/*
 * Shows the daily chest popup: a progress panel, a row of chest columns and a confirm button on a
 * card, with a small hint card that opens beside a column. The column widgets are made once;
 * SetRows fills and shows as many as there are rows, and ShowHint rebuilds the hint's lines.
 * Presses go to the delegate, with the column's index for hint and claim, while close, confirm and
 * a press outside the card all give OnClosePressed. hint_row_ ties the hint to its column and is
 * negative after HideHint, which makes LayoutHint do nothing.
 */
#include "rewards/ui/daily_chest/daily_chest_popup_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"
#include "rewards/ui/daily_chest/chest_progress_widget.h"

namespace rewards::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

constexpr double kCardW = 820;
constexpr double kCardH = 560;

int U(const QWidget* w, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(w));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Coins and tickets by their icons; other items by their names.
QString HintIcon(int reward_type) {
  if (reward_type == 0) return ":/kit/icons/coin.svg";
  if (reward_type == 1) return ":/kit/icons/ticket.svg";
  return ":/kit/icons/pack.svg";
}

}  // namespace

DailyChestPopupWidget::DailyChestPopupWidget(QWidget* parent) : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kCloseDailyChestName);
  kit::ui::PinToCardCorner(*close_, *card_);
  progress_ = new ChestProgressWidget(card_);
  for (int i = 0; i < kColumns; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    c.panel = new kit::ui::Panel(card_);
    // The column's index also picks its chest picture, so column 0 is bronze, 1 silver and 2 gold.
    c.logo = new kit::ui::IconView(ChestLogoPath(i), 64, c.panel);
    c.score = new TextLabel({}, TextStyle::Label, c.panel);
    c.score->SetAlignment(Qt::AlignCenter);
    c.claimed = new TextLabel({}, TextStyle::Caption, c.panel);
    c.claimed->SetRole(kit::ui::TextRole::Gain);
    c.claimed->SetAlignment(Qt::AlignCenter);
    c.hint = new kit::ui::GameButton(kit::ui::ButtonKind::White, "?", c.panel);
    c.hint->setObjectName(QString(kChestHintName) + QString::number(i));
    c.claim = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, c.panel);
    c.claim->hide();
    // The index is captured by value, as the lambda is called long after the loop has ended.
    connect(c.hint, &QPushButton::clicked, this, [this, i] {
      if (delegate_ != nullptr) delegate_->OnHintPressed(i);
    });
    connect(c.claim, &QPushButton::clicked, this, [this, i] {
      if (delegate_ != nullptr) delegate_->OnClaimPressed(i);
    });
  }
  confirm_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  confirm_->setObjectName(kConfirmDailyChestName);
  // The casts give the list a single element type, so one loop can connect both buttons to the
  // same call.
  for (QPushButton* button :
       {static_cast<QPushButton*>(close_), static_cast<QPushButton*>(confirm_)}) {
    connect(button, &QPushButton::clicked, this, [this] {
      if (delegate_ != nullptr) delegate_->OnClosePressed();
    });
  }
  // A child of the card and not of a column's panel, so it can reach past the column's edges
  // without being cut off.
  hint_ = new kit::ui::Card(card_);
  hint_title_ = new TextLabel({}, TextStyle::Label, hint_);
  hint_->hide();
}

void DailyChestPopupWidget::SetTexts(const views::DailyChestPopupTexts& texts) {
  title_->SetText(Q(texts.title));
  confirm_->setText(Q(texts.confirm));
  hint_title_->SetText(Q(texts.hint_title));
  for (Column& c : columns_) {
    c.claim->setText(Q(texts.claim));
    c.claimed->SetText(Q(texts.claimed));
  }
  Layout();
}

views::IChestProgressPanel& DailyChestPopupWidget::Progress() {
  return *progress_;
}

void DailyChestPopupWidget::SetRows(const std::vector<views::ChestRowViewData>& rows) {
  // Rows beyond the number of columns are dropped; with fewer rows the columns left over are
  // hidden.
  rows_shown_ = std::min(static_cast<int>(rows.size()), kColumns);
  for (int i = 0; i < kColumns; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    const bool shown = i < rows_shown_;
    c.panel->setVisible(shown);
    c.claim->hide();
    // New rows also end the waiting state that SetClaimRequesting may have left on the button.
    c.claim->setEnabled(true);
    // Must come before the reads below, since a hidden column has no entry in rows.
    if (!shown) continue;
    c.score->SetText(Q(rows[static_cast<std::size_t>(i)].score));
    c.claimed->setVisible(rows[static_cast<std::size_t>(i)].claimed);
  }
  Layout();
}

void DailyChestPopupWidget::SetClaimRequesting(int row, bool requesting) {
  if (row < 0 || row >= kColumns) return;
  columns_[static_cast<std::size_t>(row)].claim->setEnabled(!requesting);
}

void DailyChestPopupWidget::ShowHint(int row, const std::vector<views::ChestHintLine>& lines) {
  // The old lines are deleted before the lists are cleared, and the lists must not keep them, as
  // LayoutHint goes through both. Label and icon are added in pairs, so the same index in the two
  // lists is one line of the hint.
  for (auto* label : hint_lines_) delete label;
  for (auto* icon : hint_icons_) delete icon;
  hint_lines_.clear();
  hint_icons_.clear();
  for (const views::ChestHintLine& line : lines) {
    // For types 0 and 1 the icon says what the reward is, so the amount is enough. Others share
    // one picture and need the name too: "Key" with "3" reads "Key 3".
    const bool known = line.reward_type == 0 || line.reward_type == 1;
    auto* label = new TextLabel(known ? Q(line.amount) : Q(line.name + " " + line.amount),
                                TextStyle::Body, hint_);
    hint_lines_.push_back(label);
    auto* icon = new kit::ui::IconView(HintIcon(line.reward_type), 28, hint_);
    hint_icons_.push_back(icon);
    // Qt keeps a child hidden when it is added to a parent that is already visible, as happens
    // when one hint follows another, so both need an explicit show.
    label->show();
    icon->show();
  }
  // Set before LayoutHint, which finds the column through it and would otherwise use the one
  // before or return at once.
  hint_row_ = row;
  hint_->show();
  hint_->raise();
  LayoutHint();
}

void DailyChestPopupWidget::HideHint() {
  hint_->hide();
  hint_row_ = -1;
}

QWidget& DailyChestPopupWidget::HintPopover() const {
  return *hint_;
}

QString DailyChestPopupWidget::ColumnScore(int column) const {
  return columns_[static_cast<std::size_t>(column)].score->Text();
}

bool DailyChestPopupWidget::ColumnClaimed(int column) const {
  // Asks for the label's own flag and not for isVisible, which would be false whenever the popup
  // itself isn't on screen.
  return !columns_[static_cast<std::size_t>(column)].claimed->isHidden();
}

void DailyChestPopupWidget::mousePressEvent(QMouseEvent* event) {
  if (!card_->geometry().contains(event->position().toPoint()) && delegate_ != nullptr) {
    delegate_->OnClosePressed();
  }
}

void DailyChestPopupWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Title and progress panel are placed from the top and the confirm button from the bottom; the
// columns get the height between them.
void DailyChestPopupWidget::Layout() {
  const int cw = std::min(width() - U(this, 40), U(this, kCardW));
  const int ch = std::min(height() - U(this, 40), U(this, kCardH));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int inner_x = static_cast<int>(face.left()) + pad;
  const int inner_w = static_cast<int>(face.width()) - 2 * pad;
  int y = static_cast<int>(face.top()) + pad;
  const int title_h = title_->sizeHint().height();
  // Clear of the close button in the corner.
  const int close_room = U(this, 64);
  // The room is taken off on both sides, though the button is in one corner, so the title stays
  // centred on the card.
  title_->setGeometry(inner_x + close_room, y, inner_w - 2 * close_room, title_h);
  y += title_h + U(this, kit::ui::kSpaceL);
  const int bar_h = U(this, 96);
  progress_->setGeometry(inner_x + U(this, 40), y, inner_w - U(this, 80), bar_h);
  y += bar_h + U(this, kit::ui::kSpaceL);

  const int bh = U(this, kit::ui::kTouchMin);
  const int bottom = static_cast<int>(face.bottom()) - pad;
  const int bw = U(this, 260);
  confirm_->setGeometry(static_cast<int>(face.center().x()) - bw / 2, bottom - bh, bw, bh);

  const int gap = U(this, kit::ui::kSpaceM);
  // Gaps lie only between columns, one fewer than there are columns.
  const int col_w = (inner_w - gap * (kColumns - 1)) / kColumns;
  // The columns take what is left above the confirm button, but are never lower than 120 units.
  const int col_h = std::max(U(this, 120), bottom - bh - U(this, kit::ui::kSpaceL) - y);
  for (int i = 0; i < kColumns; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    c.panel->setGeometry(inner_x + i * (col_w + gap), y, col_w, col_h);
    // In a low column the picture shrinks to a third of its height: 120 pixels give 40, which
    // leaves room for the score.
    const int side = std::min(U(this, 64), col_h / 3);
    const int inner = U(this, kit::ui::kSpaceS);
    c.logo->setGeometry((col_w - side) / 2, inner, side, side);
    const int text_h = c.score->sizeHint().height();
    c.score->setGeometry(inner, inner + side, col_w - 2 * inner, text_h);
    const int hint_side = U(this, kit::ui::kTouchMin);
    c.hint->setGeometry(col_w - inner - hint_side, inner, hint_side, hint_side);
    const int row_y = inner + side + text_h;
    c.claimed->setGeometry(inner, row_y, col_w - 2 * inner, col_h - row_y - inner);
    c.claim->setGeometry(inner, col_h - inner - bh, col_w - 2 * inner, bh);
  }
  // Comes last because the hint is placed from its column's panel, which has only now got its new
  // geometry.
  LayoutHint();
}

void DailyChestPopupWidget::LayoutHint() {
  if (hint_row_ < 0 || hint_row_ >= kColumns) return;
  const QWidget* panel = columns_[static_cast<std::size_t>(hint_row_)].panel;
  const QMargins m = hint_->ContentMargins();
  const int line_h = U(this, 34);
  const int rows = static_cast<int>(hint_lines_.size());
  // The hint is as wide as its widest line or its title. A line needs 36 units before its text, 28
  // for the icon and 8 for the space after it.
  int content = hint_title_->sizeHint().width();
  for (const auto* line : hint_lines_)
    content = std::max(content, U(this, 36) + line->sizeHint().width());
  const int w = std::max(U(this, 200), content + m.left() + m.right());
  const int title_h = hint_title_->sizeHint().height();
  const int h = m.top() + title_h + rows * line_h + m.bottom();
  // Beside its own column (so the column's score stays readable), kept inside the card.
  int x = panel->geometry().right() - U(this, 20);
  // Flips to the column's left side when the right has no room, with the same overlap of 20 units.
  // At one pixel per unit, with a card 820 wide, a hint of 200 and a panel from 560 to 780, x is
  // first 760; 960 is past the card, so it becomes 380.
  if (x + w > card_->width()) x = panel->geometry().left() - w + U(this, 20);
  int y = panel->geometry().top() + U(this, 10);
  // std::clamp needs an upper bound no smaller than the lower one, hence the inner max. A hint
  // larger than the card starts at the card's edge.
  x = std::clamp(x, 0, std::max(0, card_->width() - w));
  y = std::clamp(y, 0, std::max(0, card_->height() - h));
  hint_->setGeometry(x, y, w, h);
  hint_title_->setGeometry(m.left(), m.top(), w - m.left() - m.right(), title_h);
  for (int i = 0; i < rows; ++i) {
    const int ly = m.top() + title_h + i * line_h;
    // Three units down centre the 28-unit icon in its 34-unit line.
    hint_icons_[static_cast<std::size_t>(i)]->setGeometry(m.left(), ly + U(this, 3), U(this, 28),
                                                          U(this, 28));
    hint_lines_[static_cast<std::size_t>(i)]->setGeometry(
        m.left() + U(this, 36), ly, w - m.left() - m.right() - U(this, 36), line_h);
  }
}

void DailyChestPopupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black at a little under half opacity; the card is a child widget, so it is painted on top and
  // isn't dimmed.
  p.fillRect(rect(), QColor(0, 0, 0, 120));
}

}  // namespace rewards::ui
