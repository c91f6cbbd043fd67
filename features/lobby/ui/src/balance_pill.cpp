/*
 * Draws one currency's balance and keeps its amount readable while it changes. SetValue hands the
 * number to the kit's balance view, which reports text back through SetBalanceText, where Amount
 * formats it for the label. Sizes follow the widget: resizeEvent recomputes margins, button and
 * icon from the current unit and height.
 */
#include "balance_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/utils/number_text.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby_units.h"

namespace lobby::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::Currency;

// Widening to long long before abs keeps the lowest int from overflowing. The sign doesn't affect
// the choice: 999999 is grouped, while 1000000 and -1000000 take the short form.
QString Amount(int value) {
  // Millions and more in short form, so the pill never clips: 1.3B, 25M.
  if (std::abs(static_cast<long long>(value)) >= 1000000) {
    return QString::fromStdString(core::utils::KMBMaker(value));
  }
  // Grouped below, as the balances read at a glance: 250 000.
  return QString::fromStdString(
      core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(value));
}

}  // namespace

// view_ holds this object as its text sink, and amount_ is still unset until the body runs.
BalancePill::BalancePill(engine::TweenManager& tweens, Currency currency, QWidget* parent)
    : QWidget(parent),
      view_(std::make_unique<kit::BalanceView>(tweens, static_cast<kit::IBalanceTexts&>(*this))) {
  auto* row = new QHBoxLayout(this);
  row_ = row;
  icon_ = new kit::ui::IconView(
      currency == Currency::Coins ? ":/kit/icons/coin.svg" : ":/kit/icons/ticket.svg", 40, this);
  amount_ = new TextLabel("0", TextStyle::Heading, this);
  amount_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  plus_ = new GameButton(ButtonKind::Green, "", this);
  plus_->SetIconPath(":/lobby/plus.svg");
  row->addWidget(icon_);
  // Only the amount stretches, so spare width goes to it and its right-aligned digits stay beside
  // the button.
  row->addWidget(amount_, 1);
  row->addWidget(plus_);
}

BalancePill::~BalancePill() = default;

void BalancePill::SetValue(int value, bool animate) {
  view_->SetBalance(value, animate);
}

QString BalancePill::Text() const {
  return amount_->Text();
}

QWidget* BalancePill::Icon() const {
  return icon_;
}

void BalancePill::resizeEvent(QResizeEvent*) {
  row_->setContentsMargins(U(this, 6), U(this, 4), U(this, 4), U(this, 4));
  row_->setSpacing(U(this, 8));
  const int side = height() - U(this, 8);
  // The 8 units removed match the top and bottom margins of 4 each, so the square button fills the
  // row.
  plus_->setFixedSize(side, side);
  // The layout keeps a size hint it read once; the icon follows the unit like the text.
  const int icon = std::min(U(this, 40), side);
  icon_->setFixedSize(icon, icon);
}

void BalancePill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  QColor back = palette.surface_sunken;
  back.setAlpha(235);
  p.setPen(QPen(palette.outline, std::max(1, U(this, 1.5))));
  p.setBrush(back);
  const double r = height() / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
}

void BalancePill::SetBalanceText(const std::string& text) {
  // The text must start with a plain number, since stoll throws otherwise.
  amount_->SetText(Amount(static_cast<int>(std::stoll(text))));
}

}  // namespace lobby::ui
