/*
 * Shows a currency balance as a pill with an icon, the amount and a round button, plus a
 * short-lived text for changes. The widget only displays: view_ drives it through the
 * IBalanceTexts setters, sending texts and colours back to the two labels. A new text of either
 * kind moves the change label, because its place depends on both widths.
 */
#include "kit/ui/widgets/balance_widget.h"

#include <QPainter>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/theme/theme_elements.h"
#include "kit/ui/widgets/game_button.h"

namespace kit::ui {

namespace {

// The round green "+" beside the amount.
class PlusButton final : public GameButton {
 public:
  explicit PlusButton(QWidget* parent) : GameButton(ButtonKind::Green, "+", parent) {}
  // Asks for no more than the minimum size, so a layout has no reason to widen the button.
  QSize sizeHint() const override { return minimumSizeHint(); }
};

}  // namespace

BalanceWidget::BalanceWidget(engine::TweenManager& tweens, const QString& icon, QWidget* parent)
    : QWidget(parent),
      icon_(new IconView(icon, 40, this)),
      amount_(new TextLabel("0", TextStyle::Heading, this)),
      change_(new TextLabel("", TextStyle::Label, this)),
      top_up_(new PlusButton(this)) {
  amount_->SetAlignment(Qt::AlignCenter);
  change_->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The texts keep their roles' colours (so they follow the theme); the fades are opacities.
  change_->SetRole(TextRole::Gain);
  // Invisible until the view sends a colour with some alpha.
  change_->SetOpacity(0.0);
  // Created last, since it gets this widget as its output and the labels must exist by the time it
  // writes to them.
  view_ = std::make_unique<kit::BalanceView>(tweens, static_cast<kit::IBalanceTexts&>(*this));
}

BalanceWidget::~BalanceWidget() {
  // The view goes first, while the labels and this class's setters are still there for it to call.
  view_.reset();
}

QSize BalanceWidget::sizeHint() const {
  const double unit = UnitOf(this);
  return QSize(static_cast<int>(260 * unit), static_cast<int>(kTouchMin * unit));
}

void BalanceWidget::resizeEvent(QResizeEvent*) {
  const int h = height();
  const int icon = static_cast<int>(h * 0.8);
  icon_->setGeometry(0, (h - icon) / 2, icon, icon);
  // At 260 by 50 the icon takes x 0 to 40, the button the last 50, and the amount the 170 between
  // them.
  top_up_->setGeometry(width() - h, 0, h, h);
  amount_->setGeometry(icon, 0, width() - icon - h, h);
  // Has to follow the lines above, as it reads the new geometry of the amount and the button.
  PlaceChange();
}

// The change sits on the pill just right of the amount's text, clear of the top-up button.
void BalanceWidget::PlaceChange() {
  const QRect amount = amount_->geometry();
  // The label is wider than its centred text, so the text's own width is used, limited to the
  // label's when the amount is too long to fit.
  const int text = std::min(amount_->sizeHint().width(), amount.width());
  const int gap = static_cast<int>(8 * UnitOf(this));
  const int w = change_->sizeHint().width();
  // With the amount centred at 124, a text 60 wide and a gap of 8, the change starts at 162. If
  // the button is at 210 and the change is 70 wide, it starts at 140 instead, overlapping the
  // amount rather than the button.
  const int left = std::min(amount.center().x() + text / 2 + gap, top_up_->x() - w);
  change_->setGeometry(left, 0, w, height());
}

void BalanceWidget::paintEvent(QPaintEvent*) {
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pill is inset by 0.3 of the height at both ends, so the icon and the button overhang it,
  // and by 0.14 above and below.
  const QRectF pill(height() * 0.3, height() * 0.14, width() - height() * 0.6, height() * 0.72);
  painter.setPen(QPen(palette.outline, std::max(1.0, unit)));
  painter.setBrush(palette.surface_sunken);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

void BalanceWidget::SetBalanceText(const std::string& text) {
  amount_->SetText(QString::fromStdString(text));
  PlaceChange();
}

// Only the alpha reaches the label, as its opacity. The full colour is stored, while the red,
// green and blue on screen stay with the label's role. SetTemporalColor works the same way.
void BalanceWidget::SetBalanceColor(engine::Color color) {
  balance_colour_ = color;
  amount_->SetOpacity(color.a);
}

void BalanceWidget::SetTemporalText(const std::string& text) {
  change_->SetText(QString::fromStdString(text));
  PlaceChange();
}

void BalanceWidget::SetTemporalColor(engine::Color color) {
  temporal_colour_ = color;
  change_->SetOpacity(color.a);
}

}  // namespace kit::ui
