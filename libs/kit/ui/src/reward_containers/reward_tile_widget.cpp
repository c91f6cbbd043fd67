/*
 * Builds and paints reward tiles: a rounded card with a glow and a picture, plus an amount on a
 * plate for currency. MakeRewardTileTemplates returns two factories, which make a widget, wrap it
 * in a TileHandle, move it under the given parent and give the handle to a container along with a
 * new sprite provider. The container drives the widget through that handle, and the widget's
 * setters store a value and ask for a repaint. Either the handle or the Qt parent may delete the
 * widget first.
 */
#include "kit/ui/reward_containers/reward_tile_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {

using core::reward_containers::ICurrencyTileObject;
using core::reward_containers::ITileParent;

namespace {
constexpr double kTileWidth = 118;  // units
constexpr double kTileHeight = 132;

// Owns a tile's widget for the logic; a widget its parent deleted first leaves it inert.
class TileHandle final : public ICurrencyTileObject {
 public:
  explicit TileHandle(RewardTileWidget* widget) : widget_(widget) {}
  // The pointer is null if the Qt parent has already deleted the widget, and deleting null does
  // nothing, so no double delete can happen.
  ~TileHandle() override { delete widget_; }
  RewardTileWidget* Widget() const { return widget_; }

  void SetActive(bool active) override {
    if (widget_) widget_->setVisible(active);
  }
  // Reads the tile's own hidden flag, not isVisible, so an active tile still counts as active
  // while its window or parent is not shown.
  bool IsActive() const override { return widget_ && !widget_->isHidden(); }
  void SetLocalScale(engine::Vec3 scale) override {
    scale_ = scale;
    // The widget scales evenly by x alone; the full vector is kept just so that LocalScale can
    // return it.
    if (widget_) widget_->SetScale(scale.x);
  }
  engine::Vec3 LocalScale() const override { return scale_; }
  void MoveUnder(ITileParent& parent) override {
    // A parent that is not a TileParentWidget leaves the tile where it was.
    auto* target = dynamic_cast<TileParentWidget*>(&parent);
    if (widget_ && target) target->Adopt(*widget_);
  }
  void ShowPicture(kit::TexturePtr picture) override {
    if (widget_) widget_->SetPicture(picture ? ToImage(*picture) : QImage());
  }
  void SetText(const std::string& text) override {
    if (widget_) widget_->SetText(QString::fromStdString(text));
  }
  void SetTextColour(core::reward_containers::TileColour c) override {
    if (widget_) widget_->SetTextColour(QColor::fromRgbF(c.r, c.g, c.b, c.a));
  }

 private:
  QPointer<RewardTileWidget> widget_;
  engine::Vec3 scale_{1, 1, 1};
};

std::unique_ptr<TileHandle> MakeTile(ITileParent& parent, bool currency) {
  auto handle = std::make_unique<TileHandle>(new RewardTileWidget(currency));
  handle->MoveUnder(parent);
  return handle;
}

}  // namespace

TileParentWidget::TileParentWidget(QWidget* parent) : QWidget(parent) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setAlignment(Qt::AlignCenter);
}

void TileParentWidget::Adopt(QWidget& tile) {
  // Has to be read before setParent, which hides the tile and would make every tile look hidden. A
  // tile that was never shown also counts as hidden here, so a new one stays out of sight until
  // SetActive(true).
  const bool hidden = tile.isHidden();
  if (auto* previous = dynamic_cast<TileParentWidget*>(tile.parentWidget())) {
    previous->row_->removeWidget(&tile);
  }
  tile.setParent(this);  // hides it: Qt's rule for a new parent
  row_->addWidget(&tile);
  tile.setVisible(!hidden);
}

RewardTileWidget::RewardTileWidget(bool currency, QWidget* parent)
    : QWidget(parent), currency_(currency), text_colour_(255, 255, 255) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize RewardTileWidget::sizeHint() const {
  const double unit = UnitOf(this);
  // The size follows the look's unit, and fractions are cut off: a unit of 1.5 gives 177 by 198
  // pixels.
  return QSize(static_cast<int>(kTileWidth * unit), static_cast<int>(kTileHeight * unit));
}

void RewardTileWidget::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void RewardTileWidget::SetText(const QString& text) {
  text_ = text;
  update();
}

void RewardTileWidget::SetTextColour(const QColor& colour) {
  text_colour_ = colour;
  update();
}

void RewardTileWidget::SetScale(double scale) {
  scale_ = scale;
  update();
}

void RewardTileWidget::paintEvent(QPaintEvent*) {
  if (scale_ <= 0) return;
  const double unit = UnitOf(this);
  const Palette& palette = PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre = QRectF(rect()).center();
  // Moves the centre to the origin, scales, and moves back, so the tile grows and shrinks about
  // its middle. Just the painting changes: the widget keeps its size, so its neighbours in the row
  // do not shift, and a scale above 1 can be cut off at the widget's edge.
  p.translate(centre);
  p.scale(scale_, scale_);
  p.translate(-centre);

  // The margins leave room for the shadow, more of it below. At unit 1 a tile of 118 by 132 has a
  // body of 106 by 120.
  const QRectF tile = QRectF(rect()).adjusted(6 * unit, 4 * unit, -6 * unit, -8 * unit);
  const double radius = kRadiusM * unit;
  PaintSoftShadow(p, tile, radius, 6 * unit, 3 * unit, palette.shadow);
  p.setPen(Qt::NoPen);
  // The same shape drawn 3 units lower shows under the body as a darker lip.
  p.setBrush(Shade(palette.surface_sunken, -0.12));
  p.drawRoundedRect(tile.translated(0, 3 * unit), radius, radius);
  QLinearGradient body(tile.topLeft(), tile.bottomLeft());
  body.setColorAt(0, Shade(palette.surface, 0.08));
  body.setColorAt(1, palette.surface_sunken);
  p.setBrush(body);
  p.drawRoundedRect(tile, radius, radius);
  p.setPen(QPen(palette.outline, std::max(1.0, unit)));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  // A warm glow behind the picture.
  const double plate_h = currency_ ? 32 * unit : 0;
  // On a currency tile the picture area ends where the plate begins. At unit 1 the body is 120
  // high, so the area runs from 6 to 80 below its top and the plate from 80 to 112.
  const QRectF art = currency_ ? QRectF(tile.left(), tile.top() + 6 * unit, tile.width(),
                                        tile.height() - plate_h - 14 * unit)
                               : tile.adjusted(10 * unit, 10 * unit, -10 * unit, -10 * unit);
  QRadialGradient glow(art.center(), art.height() * 0.55);
  QColor gold = palette.accent;
  gold.setAlpha(ThemeOf(this) == Theme::Black ? 70 : 90);
  glow.setColorAt(0, gold);
  // The outer stop is the same colour at zero alpha, so the glow fades out without changing its
  // hue.
  gold.setAlpha(0);
  glow.setColorAt(1, gold);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(art.center(), art.height() * 0.55, art.height() * 0.55);
  if (!picture_.isNull()) {
    // The picture takes at most 86 percent of the area and keeps its proportions: 200 by 100 in an
    // area of 106 by 74 is drawn at about 91 by 46.
    const QSizeF fitted = QSizeF(picture_.size()).scaled(art.size() * 0.86, Qt::KeepAspectRatio);
    p.drawImage(QRectF(art.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                picture_);
  }
  if (!currency_) return;
  // The amount on a plate that contrasts with the text.
  const QRectF plate(tile.left() + 10 * unit, tile.bottom() - plate_h - 8 * unit,
                     tile.width() - 20 * unit, plate_h);
  // Light text gets a dark plate and dark text a light one, so the amount stays readable in
  // whatever colour the logic sets.
  const bool light_text = text_colour_.lightnessF() > 0.5;
  p.setBrush(light_text ? QColor(0x1f, 0x26, 0x2b, 235) : QColor(0xf7, 0xf4, 0xec, 240));
  p.setPen(QPen(light_text ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 40), unit));
  p.drawRoundedRect(plate, plate_h / 2, plate_h / 2);
  p.setFont(LookFont(21 * unit, true));
  p.setPen(text_colour_);
  p.drawText(plate, Qt::AlignCenter, text_);
}

core::reward_containers::RewardContainerGetter MakeRewardTileTemplates(
    std::shared_ptr<IRemoteAssetSystem> assets, std::shared_ptr<const IImageCodec> codec,
    std::shared_ptr<const BuiltInAssets> built_in) {
  using core::reward_containers::CurrencyRewardContainer;
  using core::reward_containers::ItemRewardContainer;
  // Captures the shared pointers by value, so the templates keep the asset system, codec and
  // built-in assets alive for as long as they exist. Each tile gets a provider of its own.
  auto loader = [assets, codec, built_in] {
    return std::make_unique<RemoteSpriteProvider>(assets, codec, built_in);
  };
  core::reward_containers::RewardContainerGetter getter;
  getter.currency_container_template = [loader](ITileParent& parent) {
    return std::make_shared<CurrencyRewardContainer>(MakeTile(parent, true), loader());
  };
  getter.item_container_template = [loader](ITileParent& parent) {
    return std::make_shared<ItemRewardContainer>(MakeTile(parent, false), loader());
  };
  return getter;
}

RewardTileWidget* TileWidgetOf(core::reward_containers::IRewardContainer& tile) {
  // Null for a tile object of another kind, and also when the handle's widget has already been
  // deleted, so callers must check the result.
  auto* handle = dynamic_cast<TileHandle*>(&tile.GetTileObject());
  return handle ? handle->Widget() : nullptr;
}

}  // namespace kit::ui
