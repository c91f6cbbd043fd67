/*
 * Draws the stake chip by hand and turns a boost entry's flags into the button's colour, icon and
 * animation state. The chip measures its amounts first and then draws them as one centred group.
 */
#include "tournaments/ui/details_parts.h"

#include <QAbstractButton>
#include <QPainter>
#include <QSvgRenderer>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "tournaments/ui/rewards_block_widget.h"

namespace tournaments::ui {

StakeWidget::StakeWidget(QWidget* parent) : QWidget(parent) {
  // Presses pass through the chip to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StakeWidget::SetBet(const views::BetData& bet) {
  bet_ = bet;
  update();
}

void StakeWidget::paintEvent(QPaintEvent*) {
  // With neither amount nor text, not even the chip is drawn. Past this check a bet without text
  // has a main amount, which the dereference below relies on.
  if (!bet_.main && !bet_.text) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  p.setPen(QPen(palette.outline, u));
  p.setBrush(palette.surface);
  const QRectF box = QRectF(rect()).adjusted(u, u, -u, -u);
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  p.setPen(palette.text);
  if (bet_.text) {
    p.drawText(box, Qt::AlignCenter, QString::fromStdString(*bet_.text));
    return;
  }
  const double icon = box.height() * 0.7;
  std::vector<const views::BetAmount*> amounts{&*bet_.main};
  if (bet_.additional) amounts.push_back(&*bet_.additional);
  // The width counts gaps only between amounts. At unit 1 with 28 pixel icons and texts 30 and 20
  // wide it is 62 + 52 + 16 = 130, so drawing starts 65 left of the centre. The steps in the
  // drawing loop must match this sum.
  double total = 0;
  for (const auto* a : amounts)
    total += icon + 4 * u + p.fontMetrics().horizontalAdvance(QString::fromStdString(a->amount));
  total += (amounts.size() - 1) * 16 * u;
  double x = box.center().x() - total / 2;
  for (const auto* a : amounts) {
    QSvgRenderer(RewardIconPath(a->type))
        .render(&p, QRectF(x, box.center().y() - icon / 2, icon, icon));
    x += icon + 4 * u;
    const QString text = QString::fromStdString(a->amount);
    const double w = p.fontMetrics().horizontalAdvance(text);
    p.drawText(QRectF(x, box.top(), w + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += w + 16 * u;
  }
}

BoostEntryWidget::BoostEntryWidget(engine::TweenManager& tweens, QWidget* parent)
    : RequestButton(tweens, kit::ui::ButtonKind::White, "", parent) {
  // Connected once for the entry's lifetime; the action is looked up at each click, so Fill can
  // swap it without reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (on_pressed_) on_pressed_();
  });
}

void BoostEntryWidget::Fill(const QString& description, std::function<void()> on_pressed) {
  QString text = description;
  // Line breaks become spaces, which keeps the button's text on one line.
  text.replace('\n', ' ');
  setText(text);
  on_pressed_ = std::move(on_pressed);
  SetWaiting(false);
  SetSelected(false);
  SetVideoIconShown(false);
}

void BoostEntryWidget::SetSelected(bool selected) {
  selected_ = selected;
  SetKind(selected ? kit::ui::ButtonKind::Green : kit::ui::ButtonKind::White);
}

void BoostEntryWidget::SetVideoIconShown(bool shown) {
  video_ = shown;
  SetIconPath(shown ? ":/kit/icons/video.svg" : QString());
}

void BoostEntryWidget::SetWaiting(bool waiting) {
  waiting_ = waiting;
  Animation().SetState(waiting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                               : kit::RequestAnimatedButton::ButtonStates::Idle);
}

}  // namespace tournaments::ui
