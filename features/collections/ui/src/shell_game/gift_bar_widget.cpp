/*
 * Shows a star count between a gift icon and a button, and switches its look when enough stars are
 * in. SetStars decides this once and keeps the result in play_look_, which sets the button's
 * colour and caption and later the gift's opacity in paintEvent. A press is passed to the delegate
 * in either look, so the delegate tells the two meanings apart.
 */
#include "collections/ui/shell_game/gift_bar_widget.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/animated_button.h"

namespace collections::ui {
namespace {

constexpr double kWidth = 420;
constexpr double kHeight = 88;

// The caption with its first letter capitalised, as the bar shows it.
QString Capitalised(QString text) {
  // Indexing an empty string is not allowed, so it is returned unchanged.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

GiftBarWidget::GiftBarWidget(engine::TweenManager& tweens, GiftBarTexts texts, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
  setObjectName("GiftBar");
  button_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, Capitalised(texts_.play),
                                       this);
  button_->setObjectName(kGiftBarButtonName);
  connect(button_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnGiftBarPressed();
  });
  stars_ = new kit::ui::TextLabel(QString::fromUtf8("0/0"), kit::ui::TextStyle::Heading, this);
  stars_->SetRole(kit::ui::TextRole::Accent);
  stars_->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

const QString& GiftBarWidget::StarsText() const {
  return stars_->Text();
}

void GiftBarWidget::SetStars(int current, int total) {
  stars_->SetText(QString("%1/%2").arg(current).arg(total));
  // Reaching the total is enough: 5/5 and 0/0 give the play look, while 4/5 gives the information
  // look.
  play_look_ = current >= total;
  button_->SetKind(play_look_ ? kit::ui::ButtonKind::Green : kit::ui::ButtonKind::White);
  button_->setText(Capitalised(play_look_ ? texts_.play : texts_.more_info));
  // The label and button are children of their own; this repaint is for the gift, which is painted
  // here.
  update();
}

// Just the button's animation state changes; its kind and caption stay as SetStars left them.
void GiftBarWidget::SetRequesting(bool requesting) {
  button_->Animation().SetState(requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                           : kit::RequestAnimatedButton::ButtonStates::Idle);
}

QSize GiftBarWidget::sizeHint() const {
  const double u = kit::ui::UnitOf(this);
  return {static_cast<int>(kWidth * u), static_cast<int>(kHeight * u)};
}

void GiftBarWidget::resizeEvent(QResizeEvent*) {
  const double u = kit::ui::UnitOf(this);
  const int pad = static_cast<int>(12 * u);
  // A narrow place keeps room for the stars beside the gift.
  const int button_w = static_cast<int>(std::min(170 * u, width() * 0.42));
  // At 420 units wide the button gets its full 170 units, since 42% would be 176; at 300 units it
  // shrinks to 126.
  button_->setGeometry(width() - button_w - pad, pad, button_w, height() - 2 * pad);
  // The gift's square ends 8 units short of the bar's height, so this start leaves a gap of 14
  // units beside it.
  const int text_x = static_cast<int>(height() + 6 * u);
  stars_->setGeometry(text_x, 0, width() - text_x - button_w - 2 * pad, height());
}

void GiftBarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.surface);
  painter.drawRoundedRect(QRectF(rect()), 22 * u, 22 * u);
  // The gift the stars lead to, dimmed until they are in.
  painter.setOpacity(play_look_ ? 1.0 : 0.6);
  QSvgRenderer gift(QString(":/kit/icons/chest.svg"));
  const double side = height() - 20 * u;
  gift.render(&painter, QRectF(12 * u, 10 * u, side, side));
}

}  // namespace collections::ui
