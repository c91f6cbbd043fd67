/*
 * Connects the view calls to a card-opening logic object and sends presses and shown cards back to
 * the delegate. Attach builds that object over the area and the provider; until it gets a
 * provider, logic_ is null and the calls skip it. Visibility of the counter is held in
 * counter_shown_ and applied by Relayout, so a change of the flag needs a Relayout after it.
 */
#include "tournaments/ui/cards_opening_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/text_label.h"

namespace tournaments::ui {

using kit::ui::TextLabel;
using kit::ui::TextStyle;

namespace {

// Rounds to the nearest pixel: 22 units at 1.25 pixels each are 27.5 and give 28.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

}  // namespace

CardsOpeningWidget::CardsOpeningWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  area_ = new kit::ui::CardOpeningAreaWidget({}, this);
  counter_icon_ = new kit::ui::IconView(":/kit/icons/pack.svg", 44, this);
  counter_ = new TextLabel("", TextStyle::Title, this);
  counter_icon_->hide();
  counter_->hide();
  bottom_ = new TextLabel("", TextStyle::Heading, this);
  bottom_->SetAlignment(Qt::AlignCenter);
  loader_ = new kit::ui::Spinner(this);
  loader_->hide();
}

CardsOpeningWidget::~CardsOpeningWidget() {
  // The subscription's callback captures this, so it ends before the logic; the area is a child
  // widget, which QWidget deletes only later.
  shown_.Dispose();
  logic_.reset();
}

void CardsOpeningWidget::Attach(std::shared_ptr<core::cards::CardsProvider> provider,
                                core::ISoundPlayer* sounds) {
  // The old logic was built on a reference to the old provider, so it must go before provider_ is
  // replaced. A null provider leaves the widget detached.
  shown_.Dispose();
  logic_.reset();
  provider_ = std::move(provider);
  if (!provider_) return;
  core::cards::CardOpeningAreaSettings settings;
  area_->ApplySlotLimits(settings.slots);
  logic_ =
      std::make_unique<core::cards::CardOpeningArea>(tweens_, *area_, *provider_, sounds, settings);
  // delegate_ is read when a card is shown, so SetDelegate may come before or after Attach.
  shown_ = logic_->OnCardShown().Subscribe([this](const engine::Unit&) {
    if (delegate_) delegate_->OnPrizeCardShown();
  });
}

void CardsOpeningWidget::AddPrize(std::shared_ptr<core::cards::ICardFromPack> card) {
  if (logic_) logic_->AddCard(std::move(card));
}

void CardsOpeningWidget::ResetPrizes() {
  if (!logic_) return;
  logic_->ClearCards();
  logic_->Reset();
  area_->ShowSlots({});
}

void CardsOpeningWidget::PrepareView() {
  if (logic_) logic_->SetupSlots();
  ShowLoader(false);
  counter_shown_ = true;
  Relayout();
}

void CardsOpeningWidget::AnimatePrizeCard(int index) {
  // A negative index is dropped before either branch, so it reports no shown card.
  if (index < 0) return;
  if (logic_) {
    logic_->Animate(index);
  } else if (delegate_) {
    delegate_->OnPrizeCardShown();  // nothing to draw the card with: its turn ends at once
  }
}

void CardsOpeningWidget::SetCardsCounter(const std::string& text) {
  counter_->SetText(QString::fromStdString(text));
}

QString CardsOpeningWidget::CounterText() const {
  return counter_->Text();
}

void CardsOpeningWidget::SetEndState(const std::string& bottom_text) {
  bottom_->SetText(QString::fromStdString(bottom_text));
  counter_shown_ = false;
  Relayout();
}

void CardsOpeningWidget::SkipCurrentSequence() {
  if (logic_) logic_->CompleteCurrent();
}

// Unlike ResetPrizes, this does not call ClearCards, and it leaves the counter as it was.
void CardsOpeningWidget::ResetView() {
  bottom_->SetText("");
  if (logic_) logic_->Reset();
  area_->ShowSlots({});
}

void CardsOpeningWidget::ShowLoader(bool shown) {
  loader_->setVisible(shown);
}

void CardsOpeningWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press, even outside it, so dragging off the
  // screen before letting go cancels the press.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      delegate_ != nullptr)
    delegate_->OnButtonPressed();
}

void CardsOpeningWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void CardsOpeningWidget::Relayout() {
  const int top = U(this, 84);
  const int bottom = U(this, 72);
  // With a unit of one pixel and a height of 800, the area runs from 84 to 728 and the bottom text
  // from 728 to 784.
  area_->setGeometry(0, top, width(), height() - top - bottom);
  const int icon = U(this, 44);
  counter_icon_->setGeometry(width() / 2 - icon - U(this, 4), U(this, 22), icon, icon);
  counter_->setGeometry(width() / 2 + U(this, 4), U(this, 18), U(this, 120), U(this, 52));
  counter_icon_->setVisible(counter_shown_);
  counter_->setVisible(counter_shown_);
  bottom_->setGeometry(0, height() - bottom, width(), bottom - U(this, 16));
  const int spin = U(this, 64);
  loader_->setGeometry((width() - spin) / 2, (height() - spin) / 2, spin, spin);
}

void CardsOpeningWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  kit::ui::PaintBackdrop(p, rect(), kit::ui::PaletteOf(this));
}

}  // namespace tournaments::ui
