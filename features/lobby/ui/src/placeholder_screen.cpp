/*
 * Shows a card with a title, a notice and a back button over a shaded background. The layout
 * arranges the texts and the button inside the card, while resizeEvent places the card itself,
 * since the screen has no layout of its own. A press on the button runs the callback given at
 * construction.
 */
#include "lobby/ui/placeholder_screen.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby_units.h"

namespace lobby::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;

PlaceholderScreen::PlaceholderScreen(const Texts& texts, std::function<void()> on_back) {
  card_ = new kit::ui::Card(this);
  auto* layout = new QVBoxLayout(card_);
  title_ = new TextLabel(texts.title, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  text_ = new TextLabel(texts.notice, TextStyle::Body, card_);
  text_->SetAlignment(Qt::AlignCenter);
  text_->SetWordWrap(true);
  text_->SetRole(kit::ui::TextRole::Muted);
  back_ = new GameButton(ButtonKind::Green, texts.back, card_);
  back_->setObjectName("PlaceholderBack");
  layout->addWidget(title_);
  // The stretch of 1 hands the spare height to the notice, which keeps the title at the top and
  // the button at the bottom.
  layout->addWidget(text_, 1);
  layout->addWidget(back_, 0, Qt::AlignHCenter);
  connect(back_, &QAbstractButton::clicked, this, [on_back = std::move(on_back)] {
    // An empty std::function throws when called, so a screen made without a callback ignores the
    // press.
    if (on_back) on_back();
  });
}

void PlaceholderScreen::resizeEvent(QResizeEvent*) {
  const QSize size(U(this, 560), U(this, 320));
  // A screen smaller than the card gives a negative offset, so the card overhangs both sides
  // equally: 400 wide with a 560 card puts x at -80.
  card_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                     size.height());
  // The cast holds because the constructor creates card_ as a Card. The margins are read again on
  // each resize, not fixed at construction.
  card_->layout()->setContentsMargins(static_cast<kit::ui::Card*>(card_)->ContentMargins());
  back_->setMinimumWidth(U(this, 300));
}

void PlaceholderScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
  shade.setColorAt(0, palette.background_top);
  shade.setColorAt(1, palette.background_bottom);
  p.fillRect(rect(), shade);
}

}  // namespace lobby::ui
