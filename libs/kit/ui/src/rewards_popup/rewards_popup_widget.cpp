/*
 * Shows won rewards on a card over a dimmed background with a golden halo behind it. Setup fills
 * one panel per reward and lays them out in a grid, then ResetView and ShowRewards drive the
 * scale-in, and the close button reports to the delegate. For the card, the halo and the grid,
 * Relayout sets just a resting rectangle; a ScaledGeometry combines it with the current scale.
 * That way a resize in the middle of the animation keeps the scale, and the animation keeps the
 * new layout.
 */
#include "kit/ui/rewards_popup/rewards_popup_widget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "core/scenes/stage_elements.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

class DimLayer final : public QWidget {
 public:
  // Lets the mouse through, so that this layer takes no clicks itself.
  explicit DimLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150)); }
};

// A soft golden halo with rays, behind the card.
class GlowLayer final : public QWidget {
 public:
  explicit GlowLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect().center();
    const double r = std::min(width(), height()) / 2.0;
    QColor gold = PaletteOf(this).accent;
    QRadialGradient halo(c, r);
    gold.setAlpha(150);
    halo.setColorAt(0.0, gold);
    gold.setAlpha(0);
    halo.setColorAt(1.0, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r, r);
    QRadialGradient fade(c, r);
    gold.setAlpha(70);
    fade.setColorAt(0.0, gold);
    gold.setAlpha(0);
    fade.setColorAt(1.0, gold);
    p.setBrush(fade);
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6.0;
      // Half of a ray's angle, about 7 degrees. The twelve rays stand 30 degrees apart and are
      // about 14 wide, which leaves gaps of about 16.
      const double w = M_PI / 26.0;
      QPolygonF ray;
      ray << c << c + QPointF(std::cos(a - w) * r, std::sin(a - w) * r)
          << c + QPointF(std::cos(a + w) * r, std::sin(a + w) * r);
      p.drawPolygon(ray);
    }
  }
};

}  // namespace

// Scales a widget about the centre of where it rests, by moving and resizing it.
class RewardsPopupWidget::ScaledGeometry final : public core::IStageTransform {
 public:
  explicit ScaledGeometry(QWidget& widget) : widget_(&widget) {}
  void SetHome(QRect home) {
    home_ = home;
    Apply();
  }
  // The home rectangle alone decides the place, so the position reads as zero and writes to it are
  // ignored.
  engine::Vec3 LocalPosition() const override { return {}; }
  void SetLocalPosition(engine::Vec3) override {}
  engine::Vec3 LocalScale() const override { return scale_; }
  void SetLocalScale(engine::Vec3 scale) override {
    scale_ = scale;
    Apply();
  }

 private:
  void Apply() {
    if (!widget_) return;
    // A widget cannot have a negative size, so a scale below zero counts as zero.
    const double sx = std::max(0.0f, scale_.x);
    const double sy = std::max(0.0f, scale_.y);
    const QSize size(static_cast<int>(std::lround(home_.width() * sx)),
                     static_cast<int>(std::lround(home_.height() * sy)));
    // A home of 400 by 300 at scale 0.5 becomes 200 by 150 about the same centre.
    widget_->setGeometry(QRect(home_.center() - QPoint(size.width() / 2, size.height() / 2), size));
    // A size that rounds to nothing hides the widget, and the first larger scale shows it again.
    // The scale thus controls visibility, and a show or hide made elsewhere lasts until the next
    // Apply.
    widget_->setVisible(size.width() > 0 && size.height() > 0);
  }

  // The scale-in shares this object, so it may outlive the widget; Apply then does nothing.
  QPointer<QWidget> widget_;
  QRect home_;
  engine::Vec3 scale_{1.0f, 1.0f, 1.0f};
};

QString RewardAssetPath(const std::string& asset) {
  const QString path = QStringLiteral(":/kit/icons/%1.svg").arg(QString::fromStdString(asset));
  // A name with a separator, dot or colon could point outside the icon folder, so it gets the
  // star, as do an empty name and one with no icon.
  const bool plain = !asset.empty() && asset.find_first_of("/\\.:") == std::string::npos;
  return plain && QFile::exists(path) ? path : QStringLiteral(":/kit/icons/star.svg");
}

RewardsPopupWidget::RewardsPopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  dim_ = new DimLayer(this);
  glow_ = new GlowLayer(this);
  card_ = new Card(this);
  card_->setObjectName("RewardsCard");
  tiles_area_ = new QWidget(card_);
  close_ = new CloseButton(card_);
  close_->setObjectName("RewardsCloseButton");
  PinToCardCorner(*close_, *card_);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClosePressed();
  });
  card_scale_ = std::make_shared<ScaledGeometry>(*card_);
  glow_scale_ = std::make_shared<ScaledGeometry>(*glow_);
  tiles_scale_ = std::make_shared<ScaledGeometry>(*tiles_area_);
  scale_in_ = std::make_unique<core::rewards_popup::RewardsScaleIn>(tweens, card_scale_,
                                                                    glow_scale_, tiles_scale_);
}

RewardsPopupWidget::~RewardsPopupWidget() {
  scale_in_.reset();  // lets a waiting scale-in go before the widgets do
}

void RewardsPopupWidget::Setup(const std::vector<core::rewards_popup::RewardTile>& tiles) {
  // Panels are added when needed and never removed. After five rewards, a call with two reuses the
  // first two panels and hides the other three.
  while (parts_.size() < tiles.size()) {
    auto* panel = new Panel(tiles_area_);
    auto* layout = new QVBoxLayout(panel);
    auto* icon = new IconView({}, 84, panel);
    auto* amount = new TextLabel({}, TextStyle::Heading, panel);
    amount->SetAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 1, Qt::AlignCenter);
    layout->addWidget(amount);
    parts_.push_back({panel, icon, amount});
    tiles_.push_back(panel);
  }
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const bool shown = i < tiles.size();
    parts_[i].panel->setVisible(shown);
    if (!shown) continue;
    parts_[i].icon->SetPath(RewardAssetPath(tiles[i].asset));
    parts_[i].amount->SetText(QString::number(tiles[i].value));
  }
  // Must follow the loop above, because the grid is sized by the panels that are not hidden.
  Relayout();
}

void RewardsPopupWidget::ResetView() {
  scale_in_->Reset();
}

engine::Task<void> RewardsPopupWidget::ShowRewards() {
  return scale_in_->Play();
}

void RewardsPopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

int RewardsPopupWidget::ShownTiles() const {
  // Checks the panel's own flag. With isVisible the count would be zero while the popup is closed
  // or the grid is scaled down to nothing.
  return static_cast<int>(std::count_if(parts_.begin(), parts_.end(),
                                        [](const Tile& t) { return !t.panel->isHidden(); }));
}

void RewardsPopupWidget::Relayout() {
  // Without a size there is nothing to lay out yet; resizeEvent comes back here once there is one.
  if (width() <= 0 || height() <= 0) return;
  const double unit = UnitOf(this);
  dim_->setGeometry(rect());
  const int n = ShownTiles();
  // Up to four tiles share one row, and more are set in rows of three: five tiles give 3 columns
  // and (5 + 2) / 3 = 2 rows. With no tiles, the minimum of one column and one row keeps the card
  // from collapsing.
  const int columns = n <= 4 ? std::max(n, 1) : 3;
  const int rows = std::max(1, (n + columns - 1) / columns);
  const int tile_w = static_cast<int>(150 * unit);
  const int tile_h = static_cast<int>(160 * unit);
  const int gap = static_cast<int>(kSpaceL * unit);
  const QSize area(columns * tile_w + (columns - 1) * gap, rows * tile_h + (rows - 1) * gap);
  const QMargins margins = card_->ContentMargins();
  const int pad = static_cast<int>(kSpaceXl * unit);
  // The content is at least 360 units wide, so a single tile of 150 still gets a card of
  // reasonable width.
  const QSize card(std::max(area.width(), static_cast<int>(360 * unit)) + margins.left() +
                       margins.right() + 2 * pad,
                   area.height() + margins.top() + margins.bottom() + 2 * pad);
  const QRect card_home(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2), card);
  // A square with 2.2 times the card's longer side, so the halo reaches past the card on all
  // sides.
  const int glow_side = static_cast<int>(std::max(card.width(), card.height()) * 2.2);
  const QRect glow_home(card_home.center() - QPoint(glow_side / 2, glow_side / 2),
                        QSize(glow_side, glow_side));
  const QRect area_home(
      QPoint((card.width() - area.width()) / 2, (card.height() - area.height()) / 2), area);
  int index = 0;
  for (const Tile& tile : parts_) {
    if (tile.panel->isHidden()) continue;
    const int row = index / columns;
    // A last row that is not full is centred. With five tiles the second row holds min(3, 5 - 3) =
    // 2, and starts half a tile and half a gap in from the left.
    const int in_row = std::min(columns, n - row * columns);
    const int row_left = (area.width() - (in_row * tile_w + (in_row - 1) * gap)) / 2;
    const int col = index % columns;
    tile.panel->setGeometry(row_left + col * (tile_w + gap), row * (tile_h + gap), tile_w, tile_h);
    const int m = static_cast<int>(kSpaceM * unit);
    tile.panel->layout()->setContentsMargins(m, m, m, m);
    // Their size hints follow the window's unit, which changes with it.
    tile.icon->updateGeometry();
    tile.amount->updateGeometry();
    tile.panel->layout()->invalidate();
    ++index;
  }
  card_scale_->SetHome(card_home);
  glow_scale_->SetHome(glow_home);
  tiles_scale_->SetHome(area_home);
  // The order matters: each call puts its widget at the very bottom, so the dimming ends up under
  // the halo and both under the card.
  glow_->lower();
  dim_->lower();
  PlaceOnCardCorner(*close_, *card_);
}

}  // namespace kit::ui
