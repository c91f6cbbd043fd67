/*
 * Lists rewards as rows of an icon and an amount above a button that runs the callback given at
 * construction. SetRewards stores the rows and resizes the widget to sizeHint, whose height
 * follows the row count; resizeEvent then pins the button to the bottom edge while paintEvent lays
 * the rows out from the top. The widget hides itself when built, so its owner decides when it
 * appears.
 */
#include "collections/ui/rewards_popover.h"

#include <QPainter>
#include <QSvgRenderer>

#include "core/localization/localization_manager.h"
#include "inventory_units.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"

namespace collections::ui {
namespace {

constexpr double kLine = 44;  // units
constexpr double kPad = 12;
constexpr double kWidth = 220;
constexpr double kButton = 52;  // the details button's height

// The kit's icon of a reward's kind (its type's number).
QString IconOf(int reward_type) {
  // Types 5 and 16 share an icon, and an unlisted number falls back to the star, so each row has
  // an icon path.
  switch (reward_type) {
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

}  // namespace

RewardsPopover::RewardsPopover(std::function<void()> details, QWidget* parent) : QWidget(parent) {
  setObjectName("InventoryRewardsPopover");
  details_ = new kit::ui::GameButton(
      kit::ui::ButtonKind::Green,
      QString::fromStdString(core::LocalizationManager::GetTranslation("chest_info/details")),
      this);
  details_->setObjectName(kChestDetailsButtonName);
  // The callback is moved into the connection and lives as long as it does. An empty one is
  // allowed and makes the click do nothing.
  QObject::connect(details_, &QPushButton::clicked, this, [details = std::move(details)] {
    if (details) details();
  });
  hide();
}

void RewardsPopover::resizeEvent(QResizeEvent*) {
  const double u = kit::ui::UnitOf(this);
  details_->setGeometry(static_cast<int>(kPad * u), height() - static_cast<int>((kButton + 8) * u),
                        width() - static_cast<int>(2 * kPad * u), static_cast<int>(kButton * u));
}

void RewardsPopover::SetRewards(const std::vector<views::RewardLineViewData>& rewards) {
  rewards_ = rewards;
  // With an unchanged row count the size stays the same and the resize alone brings no repaint,
  // hence the explicit update().
  resize(sizeHint());
  update();
}

QSize RewardsPopover::sizeHint() const {
  // An empty list is sized as one row, which gives 24 + 44 + 52 + 4 = 124 units instead of a
  // collapsed box.
  const auto lines = static_cast<double>(std::max<std::size_t>(rewards_.size(), 1));
  return {U(this, kWidth), U(this, 2 * kPad + lines * kLine + kButton + 4)};
}

void RewardsPopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const QRectF face = QRectF(rect()).adjusted(4 * u, 2 * u, -4 * u, -6 * u);
  kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusS * u, 6 * u, 3 * u, palette.shadow);
  p.setPen(QPen(palette.accent, 2 * u));
  p.setBrush(palette.surface);
  p.drawRoundedRect(face, kit::ui::kRadiusS * u, kit::ui::kRadiusS * u);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  p.setPen(palette.text);
  for (std::size_t i = 0; i < rewards_.size(); ++i) {
    // Rows start 10 units below the face's top and are 44 units apart, so the third begins at 10 +
    // 2 * 44 = 98 units.
    const double top = face.top() + (kPad - 2 + i * kLine) * u;
    const QRectF icon(face.left() + kPad * u, top + 4 * u, (kLine - 8) * u, (kLine - 8) * u);
    QSvgRenderer(IconOf(rewards_[i].reward_type)).render(&p, icon);
    const QRectF text(icon.right() + kPad * u, top, face.right() - icon.right() - 2 * kPad * u,
                      kLine * u);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(rewards_[i].amount));
  }
}

}  // namespace collections::ui
