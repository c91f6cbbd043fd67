#pragma once
// Reward tiles in the kit's look: a raised, rounded tile with the reward's picture and, on a
// currency tile, the amount on a plate that contrasts with its text colour (a dark plate under
// light text, a light one under dark text). Tiles go under a TileParentWidget: a row that lines
// them up in order, or a hidden parking place. The templates make each tile with a handle that
// owns its widget. Main thread.

#include <QColor>
#include <QHBoxLayout>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "kit/assets/remote_asset_loader.h"
#include "kit/reward_containers/reward_container_pool.h"

namespace kit::ui {

// Where tiles go: appended after the tiles already there.
class TileParentWidget final : public QWidget, public core::reward_containers::ITileParent {
 public:
  explicit TileParentWidget(QWidget* parent = nullptr);
  void Adopt(QWidget& tile);
  QHBoxLayout& Row() const { return *row_; }

 private:
  QHBoxLayout* row_;
};

class RewardTileWidget final : public QWidget {
 public:
  RewardTileWidget(bool currency, QWidget* parent = nullptr);

  bool Currency() const { return currency_; }
  void SetPicture(const QImage& picture);
  bool HasPicture() const { return !picture_.isNull(); }
  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetTextColour(const QColor& colour);
  const QColor& TextColour() const { return text_colour_; }
  // The tile's scale about its centre, as the row's animations set it (1 at rest).
  void SetScale(double scale);
  double Scale() const { return scale_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool currency_;
  QImage picture_;
  QString text_;
  QColor text_colour_;
  double scale_ = 1.0;
};

// The two tile templates; tiles load their pictures through `assets` (built-ins first).
core::reward_containers::RewardContainerGetter MakeRewardTileTemplates(
    std::shared_ptr<IRemoteAssetSystem> assets, std::shared_ptr<const IImageCodec> codec,
    std::shared_ptr<const BuiltInAssets> built_in);

// The widget of a tile the templates made; null for another kind.
RewardTileWidget* TileWidgetOf(core::reward_containers::IRewardContainer& tile);

}  // namespace kit::ui
