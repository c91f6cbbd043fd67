/*
 * Lays out and paints the cashback popup and passes its button presses to a delegate. Setup stores
 * the coin amounts and hands back the share of the row each sector takes, so the caller can work
 * out from a pointer position which sector is hit and light it with SetSectorSelected. The sweep
 * reports positions through a callback that stores pointer_ and asks the row to repaint. The row
 * holds no data itself: it reads amounts_, selected_ and pointer_ from its owner when it paints,
 * so a change to one of them needs row_->update().
 */
#include "results/ui/cashback_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

#include "core/utils/number_text.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace results::ui {
namespace {

using kit::ui::TextStyle;

// Upper limits in look units, scaled by UnitOf; Layout shrinks the card when the widget is too
// small for them.
constexpr double kCardW = 820;
constexpr double kCardH = 450;
// Includes the lane, so 190 - 44 = 146 units are left for the sectors.
constexpr double kRowH = 190;  // the pointer's lane and the sectors
constexpr double kLane = 44;   // the pointer's lane above the sectors

}  // namespace

// The sectors, tiled across the row, and the pointer above them.
class CashbackWidget::SectorRow final : public QWidget {
 public:
  explicit SectorRow(CashbackWidget& owner) : QWidget(&owner), owner_(owner) {}

  // Zero for an empty row, which avoids a division by zero before Setup has been called.
  double SectorWidth(int count) const { return count > 0 ? width() / double(count) : 0.0; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    const int n = static_cast<int>(owner_.amounts_.size());
    const double sector_w = SectorWidth(n);
    const double top = kLane * u;
    QSvgRenderer coin(QString(":/kit/icons/coin.svg"));
    for (int i = 0; i < n; ++i) {
      const bool lit = i == owner_.selected_;
      // The 5-unit margins leave 10 units between neighbours. Both kinds of tile have the same
      // height, but the lit one starts 8 units higher, so it looks lifted while the others reach
      // the row's bottom.
      QRectF tile(i * sector_w + 5 * u, top + (lit ? 0 : 8 * u), sector_w - 10 * u,
                  height() - top - 8 * u);
      const kit::ui::ButtonColours face =
          lit ? kit::ui::ButtonColours{kit::ui::Shade(palette.accent, 0.35), palette.accent,
                                       kit::ui::Shade(palette.accent, -0.35), QColor(Qt::white)}
              : kit::ui::ButtonColours{palette.surface_sunken, palette.surface_sunken,
                                       palette.outline, palette.text};
      if (lit)
        kit::ui::PaintSoftShadow(painter, tile, kit::ui::kRadiusM * u, 10 * u, 4 * u,
                                 palette.accent);
      const QRectF inner =
          kit::ui::PaintRaisedFace(painter, tile, kit::ui::kRadiusM * u, 6 * u, face, false);
      // Half the tile's inner width caps the coin on narrow sectors; on wide ones it stays at 56
      // units.
      const double icon = std::min(inner.width() * 0.5, 56 * u);
      coin.render(&painter,
                  QRectF(inner.center().x() - icon / 2, inner.top() + 16 * u, icon, icon));
      painter.setFont(kit::ui::LookFont(TextStyle::Title, u));
      const QRectF amount(inner.left(), inner.top() + 24 * u + icon, inner.width(), 44 * u);
      kit::ui::PaintLabel(painter, amount,
                          QString::fromStdString(
                              core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(
                                  owner_.amounts_[i])),
                          lit ? QColor(Qt::white) : palette.text, u, lit);
    }
    // The pointer: a gold arrow in its lane, pointing down at the row.
    const double x = std::clamp(double(owner_.pointer_), 0.0, 1.0) * width();
    // Drawn after the tiles so that it stays on top: the tip ends 6 units below the lane, over a
    // lit tile but 2 units short of an unlit one, and the shaft starts 4 units below the row's top
    // edge.
    const double w = 34 * u;
    QPainterPath arrow;
    arrow.moveTo(x, top + 6 * u);
    arrow.lineTo(x - w / 2, top - 22 * u);
    arrow.lineTo(x - w / 4, top - 22 * u);
    arrow.lineTo(x - w / 4, top - 40 * u);
    arrow.lineTo(x + w / 4, top - 40 * u);
    arrow.lineTo(x + w / 4, top - 22 * u);
    arrow.lineTo(x + w / 2, top - 22 * u);
    arrow.closeSubpath();
    painter.setPen(QPen(kit::ui::Shade(palette.accent, -0.45), 3 * u, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(palette.red.face);
    painter.drawPath(arrow);
  }

 private:
  CashbackWidget& owner_;
};

// look_ is declared before sweep_, so look_.sweep reads the member already filled; the look
// parameter has been moved from by then. Keep that order of declaration.
CashbackWidget::CashbackWidget(engine::TweenManager& tweens, CashbackLook look, QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      sweep_(
          tweens,
          [this](float x) {
            // The position is stored before the repaint is asked for, because the row reads
            // pointer_ when it paints.
            pointer_ = x;
            if (row_ != nullptr) row_->update();
          },
          look_.sweep),
      row_(nullptr) {
  card_ = new kit::ui::Card(this);
  title_ = new kit::ui::TextLabel(look_.title, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  hint_ = new kit::ui::TextLabel(look_.hint, TextStyle::Body, card_);
  hint_->SetRole(kit::ui::TextRole::Muted);
  hint_->SetAlignment(Qt::AlignCenter);
  hint_->SetWordWrap(true);
  row_ = new SectorRow(*this);
  // The constructor parents the row to the popup; moving it to the card puts its geometry in the
  // card's coordinates, as Layout expects.
  row_->setParent(card_);
  claim_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, look_.claim_text, card_);
  claim_->setObjectName(kClaimButtonName);
  cancel_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, look_.cancel_text, card_);
  cancel_->setObjectName(kCancelButtonName);
  // The delegate is looked up at the press, so it may be set or replaced after construction; with
  // none set, presses do nothing.
  connect(claim_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClaimPressed();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCancelPressed();
  });
}

std::vector<float> CashbackWidget::Setup(const std::vector<int>& amounts) {
  amounts_ = amounts;
  selected_ = -1;
  row_->update();
  // The sectors tile the row, so each takes the same share of it.
  const auto n = amounts.size();
  return std::vector<float>(n, n == 0 ? 0.0f : 1.0f / static_cast<float>(n));
}

// The index is not range-checked: painting compares it with real sector indices, so -1 or one past
// the end lights nothing.
void CashbackWidget::SetSectorSelected(int index) {
  selected_ = index;
  row_->update();
}

void CashbackWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void CashbackWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  // With a unit of 1 in a 1280 x 720 widget the card gets its full 820 x 450 and sits at (230,
  // 135).
  const int cw = static_cast<int>(std::min(width() - 40 * u, kCardW * u));
  const int ch = static_cast<int>(std::min(height() - 40 * u, kCardH * u));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const double pad = kit::ui::kSpaceXl * u;
  const int inner_x = static_cast<int>(face.left() + pad);
  const int inner_w = static_cast<int>(face.width() - 2 * pad);
  int y = static_cast<int>(face.top() + pad * 0.8);
  const int title_h = title_->sizeHint().height();
  title_->setGeometry(inner_x, y, inner_w, title_h);
  y += title_h + static_cast<int>(4 * u);
  // The hint wraps, so its height depends on the width it is given and must be asked for after
  // inner_w is known.
  const int hint_h = hint_->heightForWidth(inner_w);
  hint_->setGeometry(inner_x, y, inner_w, hint_h);
  y += hint_h + static_cast<int>(kit::ui::kSpaceS * u);
  row_->setGeometry(inner_x, y, inner_w, static_cast<int>(kRowH * u));
  const int bh = static_cast<int>(kit::ui::kTouchMin * 1.1 * u);
  const int bw = static_cast<int>(240 * u);
  const int gap = static_cast<int>(kit::ui::kSpaceXl * u);
  // The buttons are placed up from the face's bottom, while the title, hint and row flow down from
  // its top.
  const int by = static_cast<int>(face.bottom() - pad - bh);
  // Puts the middle of the gap between the two buttons on the face's centre line.
  const int bx = static_cast<int>(face.center().x() - bw - gap / 2.0);
  cancel_->setGeometry(bx, by, bw, bh);
  claim_->setGeometry(bx + bw + gap, by, bw, bh);
}

void CashbackWidget::paintEvent(QPaintEvent*) {
  // The results stay visible, dimmed, behind the popup.
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 120));
}

}  // namespace results::ui
