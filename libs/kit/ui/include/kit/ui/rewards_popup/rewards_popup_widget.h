#pragma once
// The rewards popup in the kit's look: a dimmed screen, a golden glow, a card with one tile
// per reward (its picture and amount, up to four in a row, more in rows of three) and the close
// button. It implements the popup's passive view; its scale-in grows the card, the glow (to
// half size) and the tiles about their centres on the kit's scale-in timing. Main thread.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "kit/rewards_popup/rewards_popup.h"

namespace engine {
class TweenManager;
}  // namespace engine

namespace kit::ui {

class Card;
class CloseButton;
class IconView;
class Panel;
class TextLabel;

// The picture of a reward's asset address: our icon of that name when the kit has one, else
// the star.
QString RewardAssetPath(const std::string& asset);

class RewardsPopupWidget final : public QWidget, public core::rewards_popup::IRewardsView {
 public:
  explicit RewardsPopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~RewardsPopupWidget() override;

  QWidget& Dim() const { return *dim_; }
  Card& CardWidget() const { return *card_; }
  CloseButton& CloseWidget() const { return *close_; }
  // Every tile made so far, shown or not.
  const std::vector<Panel*>& Tiles() const { return tiles_; }

  void SetDelegate(core::rewards_popup::IRewardsViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void Setup(const std::vector<core::rewards_popup::RewardTile>& tiles) override;
  void ResetView() override;
  engine::Task<void> ShowRewards() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Tile {
    Panel* panel;
    IconView* icon;
    TextLabel* amount;
  };
  class ScaledGeometry;

  void Relayout();
  int ShownTiles() const;

  core::rewards_popup::IRewardsViewDelegate* delegate_ = nullptr;
  QWidget* dim_;
  QWidget* glow_;
  Card* card_;
  QWidget* tiles_area_;
  CloseButton* close_;
  std::vector<Panel*> tiles_;
  std::vector<Tile> parts_;
  std::shared_ptr<ScaledGeometry> card_scale_, glow_scale_, tiles_scale_;
  std::unique_ptr<core::rewards_popup::RewardsScaleIn> scale_in_;
};

}  // namespace kit::ui
