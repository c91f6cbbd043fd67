/*
 * Paints the strip in three columns: rank in 26% of the width, score in 20%, rewards in the rest.
 * The setters only store their value and ask for a repaint, so they can be called in any order.
 */
#include "tournaments/ui/rewards_block_widget.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace tournaments::ui {

using views::RankBackground;

// Types without a case of their own get the star, so there is a path for every number. The stake
// chip takes its icons from here too.
QString RewardIconPath(int type) {
  switch (type) {
    case 0:
      return ":/kit/icons/coin.svg";
    case 1:
      return ":/kit/icons/ticket.svg";
    case 3:
      return ":/kit/icons/chest.svg";
    case 5:
    case 16:
      return ":/kit/icons/pack.svg";
    case 7:
      return ":/kit/icons/trophy.svg";
    default:
      return ":/kit/icons/star.svg";
  }
}

namespace {

QColor RankColour(RankBackground rank, const kit::ui::Palette& palette) {
  switch (rank) {
    case RankBackground::Gold:
      return QColor(0xE8, 0xB4, 0x2C);
    case RankBackground::Silver:
      return QColor(0xA9, 0xB4, 0xC2);
    case RankBackground::Bronze:
      return QColor(0xC8, 0x7F, 0x4A);
    default:
      return palette.surface_sunken;
  }
}

}  // namespace

RewardsBlockWidget::RewardsBlockWidget(QWidget* parent) : QWidget(parent) {}

void RewardsBlockWidget::SetData(const views::RankRewards& data) {
  data_ = data;
  update();
}

void RewardsBlockWidget::SetNoRewardText(const QString& text) {
  no_reward_ = text;
  update();
}

void RewardsBlockWidget::SetOwn(bool own) {
  own_ = own;
  update();
}

void RewardsBlockWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  // The outline is centred on the box's edge, so without this inset its outer half would be cut
  // off by the widget's bounds.
  const QRectF box = QRectF(rect()).adjusted(u, u, -u, -u);
  // The own strip wins over the place: even with a gold background it keeps the theme's fill and
  // text colours.
  const bool coloured = !own_ && data_.background != RankBackground::Default;
  QColor fill = own_ ? palette.surface : RankColour(data_.background, palette);
  p.setPen(QPen(palette.outline, u));
  p.setBrush(fill);
  p.drawRoundedRect(box, 12 * u, 12 * u);
  // Dark text on the metal colours in both themes; the theme's text elsewhere.
  const QColor text = coloured ? QColor(0x2A, 0x22, 0x10) : palette.text;
  const QColor muted = coloured ? QColor(0x3E, 0x33, 0x1C) : palette.text_muted;

  const double pad = 14 * u;
  const double rank_w = box.width() * 0.26;
  const double score_w = box.width() * 0.2;
  QRectF rank_box(box.left() + pad, box.top(), rank_w - pad, box.height());
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  p.setPen(text);
  // A rank too long for its column ends in an ellipsis instead of running into the score.
  p.drawText(rank_box, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(QString::fromStdString(data_.rank), Qt::ElideRight,
                                        static_cast<int>(rank_box.width())));
  QRectF score_box(box.left() + rank_w, box.top(), score_w, box.height());
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, u));
  p.setPen(muted);
  p.drawText(score_box, Qt::AlignCenter, QString::fromStdString(data_.score));

  QRectF rewards(box.left() + rank_w + score_w, box.top(), box.width() - rank_w - score_w - pad,
                 box.height());
  if (data_.rewards.empty()) {
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(
        rewards, Qt::AlignVCenter | Qt::AlignRight,
        p.fontMetrics().elidedText(no_reward_, Qt::ElideRight, static_cast<int>(rewards.width())));
    return;
  }
  // The icon follows the strip's height up to a cap: at unit 1, a box 60 high would give 37.2, so
  // 34 is used.
  const double icon = std::min(box.height() * 0.62, 34 * u);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  double x = rewards.right();
  // Goes from the last reward to the first, moving left from the right edge, so the list still
  // reads left to right. At unit 1 with 34 pixel icons, a right edge of 500 and a value 40 wide,
  // the text starts at 460, its icon at 422, and the next value ends at 408.
  for (auto it = data_.rewards.rbegin(); it != data_.rewards.rend(); ++it) {
    const QString value = QString::fromStdString(it->value);
    const double tw = p.fontMetrics().horizontalAdvance(value);
    x -= tw;
    // Checked before anything of the entry is drawn, so a value never appears without its icon.
    // When room runs out, this reward and those before it in the list are left out.
    if (x - icon < rewards.left()) break;
    p.setPen(text);
    p.drawText(QRectF(x, box.top(), tw, box.height()), Qt::AlignVCenter | Qt::AlignLeft, value);
    x -= icon + 4 * u;
    QSvgRenderer svg(RewardIconPath(it->type));
    svg.render(&p, QRectF(x, box.center().y() - icon / 2, icon, icon));
    x -= 14 * u;
  }
}

}  // namespace tournaments::ui
